#pragma once

#include "engine/ui/inspect.h"
#include "tests/game/game_test.h"

namespace game {

/// Every text of the panel fits its place and keeps clear of the close button in the window's corner, and every button
/// is on the screen and in reach.
inline void ExpectPanelFits(std::string_view panel) {
  // In units of a screen 1080 high: a title that fills its place would otherwise touch the button.
  constexpr float kClearance = 8;
  const Ref<Object> root = drive::Driver::Named(panel).at(0);
  const Rect screen{Vec2(-1), Vec2(Screen::Size()) + 1.f};
  const float clearance = kClearance * static_cast<float>(Screen::Height()) / 1080;
  std::vector<WidgetInfo> widgets = VisibleWidgets();
  std::erase_if(widgets, [&](const WidgetInfo& widget) {
    return !widget.object->IsBelow(*root) || (widget.text.empty() && !widget.pressable);
  });
  for (const WidgetInfo& widget : widgets) {
    SCOPED_TRACE(widget.object->Path() + ": " + widget.text);
    EXPECT_FALSE(widget.overflows);
    EXPECT_TRUE(screen.Contains(widget.screenRect.min) && screen.Contains(widget.screenRect.max));
    EXPECT_TRUE(!widget.pressable || PressPoint(*widget.object)) << "it is covered";
    if (widget.text.empty()) continue;
    for (const WidgetInfo& button : widgets) {
      if (button.object->name != "Close" || widget.object->IsBelow(*button.object)) continue;
      const Rect& text = widget.screenRect;
      const Rect& other = button.screenRect;
      const bool near = text.min.x - clearance < other.max.x && other.min.x < text.max.x + clearance &&
                        text.min.y - clearance < other.max.y && other.min.y < text.max.y + clearance;
      EXPECT_FALSE(near) << "it crowds " << button.object->Path();
    }
  }
}

/// The widgets of that name below the panel keep clear of the groups of the top bar that are on the screen, which is
/// drawn over every panel. Gives how many it found.
inline int ExpectClearOfTopBar(std::string_view panel, std::string_view name) {
  const Ref<Object> root = drive::Driver::Named(panel).at(0);
  const Ref<Object> bar = drive::Driver::Named("TopBar").at(0);
  const std::vector<WidgetInfo> widgets = VisibleWidgets();
  int checked = 0;
  for (const WidgetInfo& widget : widgets) {
    if (widget.object->name != name || !widget.object->IsBelow(*root)) continue;
    ++checked;
    for (const WidgetInfo& group : widgets) {
      if (group.object->Parent() != bar) continue;
      const Rect& a = widget.screenRect;
      const Rect& b = group.screenRect;
      const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
      EXPECT_FALSE(overlap) << widget.object->Path() << " lies under the top bar's " << group.object->name;
    }
  }
  return checked;
}

}  // namespace game
