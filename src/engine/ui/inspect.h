#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"

// The interface as a player sees it, for scripts and tests.

namespace engine {

struct WidgetInfo {
  Ref<Object> object;
  int depth = 0;     ///< How far below its outermost canvas it is.
  std::string text;  ///< Without tags; empty when it shows none.
  Rect screenRect;
  bool pressable = false;  ///< It handles presses or drags, and is interactable.
  bool overflows = false;  ///< Its text does not fit its rectangle.
};

/// The objects on enabled canvases that are active, on the screen, and neither scaled nor faded to nothing, in
/// drawing order.
std::vector<WidgetInfo> VisibleWidgets();

/// A screen point at which a press reaches the object or something below it. Nothing when it is hidden or covered.
std::optional<Vec2> PressPoint(const Object& widget);

}  // namespace engine
