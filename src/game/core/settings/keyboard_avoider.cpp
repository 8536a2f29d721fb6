/*
 * Each frame works out how far the target must rise to clear the keyboard, and moves the shown
 * shift part of the way there. Every shift is added to the rest position, which is taken once, so
 * moves do not add up.
 */
#include "game/core/settings/keyboard_avoider.h"

#include "engine/ui/canvas.h"
#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(KeyboardAvoider);

void KeyboardAvoider::Describe(Fields& fields) {
  fields("Target", Target);
  fields("RestBottomFromCenter", RestBottomFromCenter);
  fields("RestTopFromCenter", RestTopFromCenter);
  fields("Padding", Padding);
  fields("SlideTime", SlideTime);
  fields("AssumedKeyboardShare", AssumedKeyboardShare);
}

void KeyboardAvoider::OnEnable() {
  if (!Target) Target = object->Get<Widget>();
  if (!_restPosition) _restPosition = Target->AnchoredPosition();
  ShowShift(0);
}

void KeyboardAvoider::OnUpdate() {
  const float wanted = RequiredShift();
  const float gap = wanted - _shownShift;
  // The speed falls with the gap, and the 1 keeps it from fading to nothing short of the goal.
  // With a gap of 150, 0.15 s and a frame of 0.01 s, the step is about 10.
  const float step = SlideTime > 0 ? Time::RealDelta() * (std::abs(gap) / SlideTime + 1) : std::abs(gap);
  ShowShift(std::abs(gap) <= step ? wanted : _shownShift + std::copysign(step, gap));
}

float KeyboardAvoider::KeyboardHeight() const {
  const std::optional<float> reported = Host().application->OnScreenKeyboardHeight();
  if (!reported) return 0;
  return *reported > 1 ? *reported : AssumedKeyboardShare * static_cast<float>(Screen::Height());
}

float KeyboardAvoider::RequiredShift() const {
  const float keyboard = KeyboardHeight() / Canvas::ScaleFactor();
  if (keyboard <= 0) return 0;
  const float halfScreen = Canvas::kHeight / 2;
  // On a canvas 1000 high, the default bottom edge rests 295 above the screen's bottom, so a
  // keyboard of 300 needs a shift of 29. The headroom keeps the top edge on the screen.
  const float needed = Padding + keyboard - (RestBottomFromCenter + halfScreen);
  const float headroom = std::max(0.f, halfScreen - RestTopFromCenter);
  return std::clamp(needed, 0.f, headroom);
}

void KeyboardAvoider::ShowShift(float shift) {
  _shownShift = shift;
  if (Target && _restPosition) Target->SetAnchoredPosition(*_restPosition + Vec2(0, shift));
}

}  // namespace game
