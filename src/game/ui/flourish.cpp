/*
 * Builds two presentation movements out of tweens: a pop-in, and a float in which the shadow's
 * scale changes along with the height.
 */
#include "game/ui/flourish.h"

namespace game::Flourish {

namespace {

constexpr float kSwingSeconds = 1.5f;
constexpr float kFirstDipAfter = 2;
constexpr float kFarShadow = 0.5f;

}  // namespace

void PopIn(const Ref<Object>& part, float at, float scale, float seconds) {
  part->SetLocalScale(kZero);
  Tween::Scale(part, scale, seconds).Ease(Ease::OutBack).Delay(at).RealTime();
}

Tween Float(const Ref<Widget>& trophy, const Ref<Object>& shadow, float at, float top, float dip) {
  const Tween rise = trophy->MoveToY(top, kSwingSeconds).Delay(at).RealTime();
  Tween::Scale(shadow, kFarShadow, kSwingSeconds).Delay(at).RealTime();
  for (const Tween& bob : {trophy->MoveToY(dip, kSwingSeconds), Tween::Scale(shadow, kNearShadow, kSwingSeconds)}) {
    // The bob waits until the rise is over: with `at` 1 the rise runs from 1 to 2.5 seconds and
    // the bob begins at 3.
    bob.Ease(Ease::InOutQuad).Delay(at + kFirstDipAfter).Loops(-1, Loop::Yoyo).RealTime();
  }
  return rise;
}

}  // namespace game::Flourish
