/*
 * Works out a widget's position and size from its anchors, pivot and parent. Sizes are computed
 * when asked for, so they follow the parent at once, but the position waits for Place. By
 * comparing the object's position with the one it last left, Place tells an outside move, which it
 * turns into a new anchored position, from a change of anchors or parent, which it answers by
 * moving the object.
 */
#include "engine/ui/widget.h"

#include "engine/assets/fields.h"

namespace engine {
namespace {

/// The nine places of Align, then the ways to stretch.
// clang-format off
enum class Anchor {
  // These nine must keep the order of Align, since SpanOf casts one to the other.
  TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight,
  Fill, FillTop, FillBottom, FillLeft, FillRight, FillX, FillY,
};
// clang-format on

Rect SpanOf(Anchor anchor) {
  switch (anchor) {
    case Anchor::Fill:
      return {{0, 0}, {1, 1}};
    case Anchor::FillTop:
      return {{0, 1}, {1, 1}};
    case Anchor::FillBottom:
      return {{0, 0}, {1, 0}};
    case Anchor::FillLeft:
      return {{0, 0}, {0, 1}};
    case Anchor::FillRight:
      return {{1, 0}, {1, 1}};
    case Anchor::FillX:
      return {{0, 0.5f}, {1, 0.5f}};
    case Anchor::FillY:
      return {{0.5f, 0}, {0.5f, 1}};
    default:
      const Vec2 point = AlignPoint(static_cast<Align>(anchor));
      return {point, point};
  }
}

}  // namespace

REGISTER_COMPONENT(Widget);

Vec2 AlignPoint(Align align) {
  const int index = static_cast<int>(align);
  // Right has index 5, so column 2 and row 1: (2, 1) / 2 = (1, 0.5).
  return Vec2(index % 3, 2 - index / 3) / 2.f;
}

void Widget::Describe(Fields& fields) {
  std::optional<Vec4> inset;
  fields("Inset", inset);
  // An inset alone means to fill the parent. The anchor then sets the defaults for the anchor and
  // pivot fields, so it has to be read before them.
  Anchor anchor = inset ? Anchor::Fill : Anchor::Center;
  fields("Anchor", anchor);
  const Rect span = SpanOf(anchor);
  _anchorMin = span.min;
  _anchorMax = span.max;
  _pivot = span.Center();
  fields("AnchorMin", _anchorMin);
  fields("AnchorMax", _anchorMax);
  fields("Pivot", _pivot);
  fields("Position", _anchored);
  fields("Size", _sizeDelta);

  const Vec4 margins = inset.value_or(Vec4(0));
  // The inset is given as left, top, right, bottom.
  const Vec2 low{margins[0], margins[3]};
  const Vec2 high{margins[2], margins[1]};
  for (const int axis : {0, 1}) {
    // An axis that does not stretch keeps its Size and ignores the inset. On one that does, the
    // margins replace Size.
    if (_anchorMin[axis] == _anchorMax[axis]) continue;
    _sizeDelta[axis] = -low[axis] - high[axis];
    // In a parent 100 wide, margins of 10 and 30 with a central pivot give a delta of -40 and an
    // offset of 10 - 20 = -10. The pivot lies at 40 and the widget, 60 wide, runs from 10 to 70.
    _anchored[axis] += low[axis] + _sizeDelta[axis] * _pivot[axis];
  }

  _placedAt = object->LocalPosition();
  // The object's own position counts as a further offset. Since it is also noted as placed, the
  // first Place does not take it for a move.
  _anchored += _placedAt;
}

void Widget::SetAnchors(Vec2 min, Vec2 max) {
  // Takes in any outside move while the old anchors still hold; afterwards it would be measured
  // from the new ones.
  Place();
  _anchorMin = min;
  _anchorMax = max;
  Place();
}

void Widget::SetPivot(Vec2 pivot) {
  Place();
  _pivot = pivot;
  Place();
}

Vec2 Widget::AnchoredPosition() const {
  const Vec2 position = object->LocalPosition();
  // Gives what Place would settle on, without moving anything.
  return position == _placedAt ? _anchored : position - AnchorPoint();
}

void Widget::SetAnchoredPosition(Vec2 position) {
  _anchored = position;
  // Marks the current position as known, or Place would take an earlier move for the newer wish
  // and overwrite the one just set.
  _placedAt = object->LocalPosition();
  Place();
}

void Widget::SetSizeDelta(Vec2 sizeDelta) { _sizeDelta = sizeDelta; }

Vec2 Widget::Size() const {
  // With anchors 0 and 1 in a parent 200 wide, a delta of -40 gives 160.
  return _anchorMin == _anchorMax ? _sizeDelta : _sizeDelta + ParentRect().Size() * (_anchorMax - _anchorMin);
}

void Widget::SetSize(Vec2 size) { _sizeDelta = size - ParentRect().Size() * (_anchorMax - _anchorMin); }

Rect Widget::LocalRect() const {
  const Vec2 size = Size();
  return {-size * _pivot, size * (1.f - _pivot)};
}

Tween Widget::MoveTo(Vec2 position, float seconds) {
  const Ref self(this);
  return Tween::To(
      object, [self] { return self->AnchoredPosition(); }, [self](Vec2 value) { self->SetAnchoredPosition(value); },
      position, seconds);
}

Tween Widget::MoveAlong(int axis, float to, float seconds) {
  const Ref self(this);
  const auto set = [self, axis](float value) {
    // The other axis is read afresh at each step, so tweens of x and y can run side by side.
    Vec2 position = self->AnchoredPosition();
    position[axis] = value;
    self->SetAnchoredPosition(position);
  };
  return Tween::To(
      object, [self, axis] { return self->AnchoredPosition()[axis]; }, set, to, seconds);
}

void Widget::Place() {
  const Vec3 position = object->LocalPosition();
  if (Vec2(position) != _placedAt) _anchored = Vec2(position) - AnchorPoint();
  _placedAt = AnchorPoint() + _anchored;
  if (Vec2(position) != _placedAt) object->SetLocalPosition({_placedAt, position.z});
}

Rect Widget::ParentRect() const {
  const Ref<Object> parent = object->Parent();
  return parent ? RectOf(*parent) : Rect{};
}

Vec2 Widget::AnchorPoint() const {
  const Rect parent = ParentRect();
  // The pivot also picks the point between the anchors: at 0.5 it is halfway.
  return parent.min + parent.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

Rect RectOf(const Object& object) {
  const Ref<Widget> widget = object.GetInParent<Widget>();
  return widget ? widget->LocalRect() : Rect{};
}

}  // namespace engine
