#pragma once

#include "engine/ui/inspect.h"
#include "tests/game/game_test.h"

namespace game {

/// Every text of the panel fits its place, and every button is on the screen and in reach.
inline void ExpectPanelFits(std::string_view panel) {
  const Ref<Object> root = drive::Driver::Named(panel).at(0);
  const Rect screen{Vec2(-1), Vec2(Screen::Size()) + 1.f};
  for (const WidgetInfo& widget : VisibleWidgets()) {
    if (!widget.object->IsBelow(*root) || (widget.text.empty() && !widget.pressable)) continue;
    SCOPED_TRACE(widget.object->Path() + ": " + widget.text);
    EXPECT_FALSE(widget.overflows);
    EXPECT_TRUE(screen.Contains(widget.screenRect.min) && screen.Contains(widget.screenRect.max));
    EXPECT_TRUE(!widget.pressable || PressPoint(*widget.object)) << "it is covered";
  }
}

}  // namespace game
