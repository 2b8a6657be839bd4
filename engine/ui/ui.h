#pragma once
// The widget toolkit: everything screens need from one include.
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics.h"
#include "engine/ui/gui.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Makes the widget types known by name to content files.
void RegisterUiTypes();

}  // namespace engine
