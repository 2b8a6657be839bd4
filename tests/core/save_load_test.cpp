// The save file through the whole game: a saved run restored in a fresh scene, damaged files.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
