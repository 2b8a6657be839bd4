#pragma once
// Everything game code needs from the scene layer.
#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/ref_field.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
