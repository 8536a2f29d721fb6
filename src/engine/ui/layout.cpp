/*
 * Arranges children in rows or columns, and sizes a widget to its text. StackLayout gathers
 * children into lines and lines into a total, may fit its own size to that, then moves each child
 * by its top left corner. It remembers its inputs and returns early while they are the same;
 * FitToText measures on every call.
 */
#include "engine/ui/layout.h"

#include <span>

#include "engine/assets/fields.h"

namespace engine {
namespace {

/// Children that stand in one row or column.
struct Line {
  std::span<const Ref<Widget>> widgets;
  Vec2 size{0};
};

/// Adds a box to a run of boxes along an axis.
void Append(Vec2& run, Vec2 size, int axis, float gap) {
  // Lengths add up along the axis, while the largest counts across it: a run of (100, 20) plus a
  // box of (30, 40) with gap 5 on axis 0 gives (135, 40).
  run[axis] += gap + size[axis];
  run[1 - axis] = std::max(run[1 - axis], size[1 - axis]);
}

void MoveTopLeftTo(Widget& widget, Vec2 corner) {
  widget.Place();
  const Rect rect = widget.LocalRect();
  const Vec2 now = Vec2(widget.object->LocalPosition()) + Vec2(rect.min.x, rect.max.y);
  // Shifts by the difference between the wanted and present corner, so the widget's anchors need
  // no change.
  widget.SetAnchoredPosition(widget.AnchoredPosition() + corner - now);
}

}  // namespace

REGISTER_COMPONENT(StackLayout);
REGISTER_COMPONENT(FitToText);

void StackLayout::Describe(Fields& fields) {
  fields("Direction", _direction);
  fields("WrapAfter", _wrapAfter);
  fields("Spacing", _spacing);
  fields("Padding", _padding);
  fields("Align", _align);
  fields("FitContent", _fitContent);
}

void StackLayout::Arrange() {
  std::vector<Ref<Widget>> widgets;
  // Own size first, then each child's size and id in order, so that adding, removing, swapping or
  // resizing a child is noticed, but moving one is not.
  std::vector<Vec3> inputs{{RectOf(*object).Size(), 0}};
  for (int i = 0; i < object->ChildCount(); ++i) {
    const Ref<Widget> widget = object->Child(i)->Get<Widget>();
    if (!widget || !widget->object->IsActiveSelf()) continue;
    widgets.push_back(widget);
    inputs.emplace_back(widget->Size(), widget->object->Id());
  }
  if (inputs == _arranged) return;
  _arranged = std::move(inputs);

  const int along = _direction == Direction::Row ? 0 : 1;
  const int across = 1 - along;
  std::vector<Line> lines;
  Vec2 total{0};
  // Seven children with a wrap after 3 make lines of 3, 3 and 1; with 0 all share one line. No
  // line is empty, so the loop ends.
  for (std::span<const Ref<Widget>> rest = widgets; !rest.empty(); rest = rest.subspan(lines.back().widgets.size())) {
    Line line{rest.first(_wrapAfter > 0 ? std::min<std::size_t>(_wrapAfter, rest.size()) : rest.size())};
    for (const Ref<Widget>& widget : line.widgets) {
      Append(line.size, widget->Size(), along, widget == line.widgets.front() ? 0 : _spacing[along]);
    }
    Append(total, line.size, across, lines.empty() ? 0 : _spacing[across]);
    lines.push_back(line);
  }

  if (const Ref<Widget> own = _fitContent ? object->Get<Widget>() : nullptr) {
    // Each axis is chosen separately: only where the anchors coincide does the content set the
    // size.
    own->SetSize(glm::mix(own->Size(), total + 2.f * _padding, glm::equal(own->AnchorMin(), own->AnchorMax())));
  }

  // From here on y counts down from the top.
  const Rect rect = RectOf(*object);
  const Vec2 align{AlignPoint(_align).x, 1 - AlignPoint(_align).y};
  // Shares out the spare room: a length of 100 with padding 10, content 40 and align 0.5 starts at
  // 10 + 40 * 0.5 = 30.
  const Vec2 start = _padding + (rect.Size() - 2.f * _padding - total) * align;
  Vec2 cursor = start;
  for (const Line& line : lines) {
    cursor[along] = start[along] + (total - line.size)[along] * align[along];
    for (const Ref<Widget>& widget : line.widgets) {
      Vec2 corner = cursor;
      corner[across] += (line.size - widget->Size())[across] * align[across];
      MoveTopLeftTo(*widget, {rect.min.x + corner.x, rect.max.y - corner.y});
      cursor[along] += widget->Size()[along] + _spacing[along];
    }
    cursor[across] += line.size[across] + _spacing[across];
  }
}

void FitToText::Describe(Fields& fields) {
  fields("Text", _text);
  fields("Padding", _padding);
  fields("MaxWidth", _maxWidth);
}

void FitToText::Arrange() {
  const Ref<Widget> widget = object->Get<Widget>();
  const Ref<Text> text = _text ? _text : object->GetInChildren<Text>();
  if (!widget || !text) return;
  const bool stretches = widget->AnchorMin().x != widget->AnchorMax().x;
  // A stretched widget keeps its width, so the text is measured in what the padding leaves: 180
  // for a width of 200 and padding 10.
  const Vec2 size = text->Measure(stretches ? widget->Size().x - 2 * _padding.x : _maxWidth) + 2.f * _padding;
  widget->SetSize({stretches ? widget->Size().x : size.x, size.y});
}

}  // namespace engine
