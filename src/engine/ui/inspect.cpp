/*
 * Answers what shows and where it can be pressed, from the same walk that drawing uses.
 * VisibleWidgets keeps the placements that meet their clip or the screen and adds text and
 * pressability; PressPoint tries points on a widget until the topmost hit belongs to it or to its
 * control.
 */
#include "engine/ui/inspect.h"

#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/placement.h"

namespace engine {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  // Rectangles that only share an edge count as overlapping.
  return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

bool IsPressable(const Object& object) {
  // A control decides alone: when it is disabled, handlers on the same object do not make it
  // pressable.
  if (const Ref<Control> control = object.Get<Control>()) return control->interactable && control->IsEnabled();
  return object.Get<IPressHandler>() || object.Get<IDragHandler>();
}

/// A label or an icon is pressed through the control that it is part of.
bool Reaches(const Object& hit, const Object& widget) {
  const Ref<Control> control = widget.GetInParent<Control>();
  return hit.IsBelow(widget) || (control && hit.GetInParent<Control>() == control);
}

}  // namespace

std::vector<WidgetInfo> VisibleWidgets() {
  std::vector<WidgetInfo> widgets;
  for (const Placement& place : PlaceVisible()) {
    const std::optional<Rect> area = place.ScreenRect();
    if (!area || !Overlap(*area, place.clip.value_or(Rect{Vec2(0), Screen::Size()}))) continue;
    WidgetInfo& info = widgets.emplace_back(WidgetInfo{place.object, place.depth, {}, *area});
    info.pressable = place.touchable && IsPressable(*place.object);
    if (const Ref<Text> text = place.object->Get<Text>(); text && text->IsEnabled()) {
      info.text = text->PlainText();
      info.overflows = text->Overflows();
    }
  }
  return widgets;
}

std::optional<Vec2> PressPoint(const Object& widget) {
  // The middle comes first and the edges last, so a partly covered widget can still be found among
  // 25 points.
  constexpr std::array kFractions{0.5f, 0.25f, 0.75f, 0.05f, 0.95f};
  const Rect area = ScreenRectOf(widget);
  const Rect screen{Vec2(0), Screen::Size()};
  for (const float y : kFractions) {
    for (const float x : kFractions) {
      const Vec2 point = glm::mix(area.min, area.max, Vec2(x, y));
      const std::vector<Ref<Object>> hits = screen.Contains(point) ? WidgetsAt(point) : std::vector<Ref<Object>>();
      if (widget.IsActive() && !hits.empty() && Reaches(*hits.front(), widget)) return point;
    }
  }
  return std::nullopt;
}

}  // namespace engine
