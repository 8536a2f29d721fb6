#pragma once

#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "game/core/prelude.h"

/// Lets code that was written for fingers run with a mouse.
namespace game::InputHelper {

/// This frame's fingers. The engine already lists the left mouse button among them, once, as finger 0.
inline std::vector<Touch> GetTouches() { return Input::Touches(); }

inline bool IsPointerOverUiObject() { return IsOverInterface(Input::PointerPosition()); }

}  // namespace game::InputHelper
