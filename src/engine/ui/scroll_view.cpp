/*
 * Scrolls by moving the content widget. The offset is not stored but worked out from where the
 * content stands, so moves made elsewhere are taken in. Drag, wheel and coasting all end in
 * SetOffset; OnLateUpdate measures the speed during a drag, and Coast spends it after the release.
 */
#include "engine/ui/scroll_view.h"

#include "engine/assets/fields.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Rates are per second, lengths in canvas units.
constexpr float kFriction = 3;
constexpr float kSpringBack = 14;
// Decay by a factor never reaches zero, so slower movement than this is stopped outright.
constexpr float kSlowest = 8;
constexpr float kWheelStep = 110;
constexpr float kShortestThumb = 0.1f;
/// How much of a drag past either end the content follows.
constexpr float kGive = 0.35f;

}  // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(Fields& fields) {
  fields.Require("Content", _content);
  fields("Thumb", _thumb);
  fields("Horizontal", _horizontal);
}

void ScrollView::OnLateUpdate() {
  const float seconds = Time::RealDelta();
  if (!_dragging) {
    Coast(seconds);
  } else if (seconds > 0) {
    // Half the old speed and half the new. A finger held still halves it each frame, 800 to 400 to
    // 200, so a pause before the release leaves little fling.
    _velocity = Lerp(_velocity, (Offset() - _lastOffset) / seconds, 0.5f);
  }
  _lastOffset = Offset();
  if (_thumb) ShowThumb();
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
  _dragging = true;
  _velocity = 0;
  // Taken from the press position, so the distance covered before the drag began is not lost.
  _grip = Offset() - Along(pointer.pressPosition);
}

void ScrollView::OnDrag(const Pointer& pointer) {
  const float wanted = _grip + Along(pointer.position);
  // Inside the range both ends of the Lerp are equal. With a range of 500, a wanted 600 gives 500
  // + 0.35 * 100 = 535.
  SetOffset(Lerp(std::clamp(wanted, 0.f, Range()), wanted, kGive));
}

Vec2 ScrollView::NormalizedPosition() const {
  const float travelled = InverseLerp(0, Range(), Offset());
  // The vertical offset counts from the top but the normalized position from the bottom, hence the
  // flip.
  return _horizontal ? Vec2(travelled, 1) : Vec2(0, 1 - travelled);
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  _velocity = 0;
  SetOffset(Lerp(0, Range(), _horizontal ? position.x : 1 - position.y));
}

void ScrollView::ScrollByWheel(float notches) {
  _velocity = 0;
  SetOffset(std::clamp(Offset() - notches * kWheelStep, 0.f, Range()));
}

float ScrollView::Offset() const {
  // Without this, the position read below could be older than the anchors or the parent's size.
  _content->Place();
  const Rect view = RectOf(*object);
  const Rect content = _content->LocalRect();
  const Vec3 position = _content->object->LocalPosition();
  return _horizontal ? view.min.x - position.x - content.min.x : position.y + content.max.y - view.max.y;
}

// Zero when the content fits, which pins every clamp to the start.
float ScrollView::Range() const { return std::max(0.f, (_content->Size() - RectOf(*object).Size())[Axis()]); }

void ScrollView::SetOffset(float offset) {
  const float change = offset - Offset();
  _content->SetAnchoredPosition(_content->AnchoredPosition() + (_horizontal ? Vec2(-change, 0) : Vec2(0, change)));
}

// Signed to grow in the same direction as the offset. A point that cannot be converted counts as
// the origin.
float ScrollView::Along(Vec2 screenPoint) const {
  const Vec2 point = ScreenToLocal(*object, screenPoint).value_or(Vec2(0));
  return _horizontal ? -point.x : point.y;
}

void ScrollView::Coast(float seconds) {
  const float offset = Offset() + _velocity * seconds;
  const float limited = std::clamp(offset, 0.f, Range());
  // Only the part past the end shrinks: 40 units over become about 32 after a sixtieth of a
  // second.
  const float beyond = (offset - limited) * std::exp(-kSpringBack * seconds);
  _velocity *= std::exp(-(offset == limited ? kFriction : 2 * kSpringBack) * seconds);
  if (std::abs(_velocity) < kSlowest) _velocity = 0;
  // The last unit is dropped, or the spring would never quite arrive.
  SetOffset(limited + (std::abs(beyond) < 1 ? 0 : beyond));
}

void ScrollView::ShowThumb() {
  const float range = Range();
  _thumb->object->SetActive(range > 0);
  if (range <= 0) return;
  // The visible share of the content: 400 of 1000 units leaves a range of 600 and a length of 0.4,
  // so the thumb's start runs from 0 to 0.6.
  const float length = std::max(kShortestThumb, 1 - range / _content->Size()[Axis()]);
  Vec2 min = _thumb->AnchorMin();
  Vec2 max = _thumb->AnchorMax();
  min[Axis()] = NormalizedPosition()[Axis()] * (1 - length);
  max[Axis()] = min[Axis()] + length;
  _thumb->SetAnchors(min, max);
}

}  // namespace engine
