/*
 * Moves one object with tweens, lets time pass and compares where it is, covering delays,
 * overlaps, killing, real time and end values. The completion counter adds up over a whole test,
 * so it also shows a callback that runs twice or not at all.
 */
#include "support/engine_test.h"

namespace engine {
namespace {

struct Tweening : EngineTest {
  float X() const { return object->Position().x; }

  Ref<Object> object = Object::Create("Mover");
  int completions = 0;
  const std::function<void()> count = [this] { ++completions; };
};

TEST(Easing, EveryEaseRunsFromZeroToOneWithoutAJump) {
  for (const Ease ease : EnumValues<Ease>()) {
    EXPECT_EQ(Evaluate(ease, 0), 0) << EnumName(ease);
    EXPECT_EQ(Evaluate(ease, 1), 1) << EnumName(ease);
    // Neighbouring samples are 0.001 apart and may differ by 0.05 at most.
    for (int i = 0; i < 1000; ++i) ASSERT_NEAR(Evaluate(ease, i * 0.001f), Evaluate(ease, (i + 1) * 0.001f), 0.05f);
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0);
}

TEST_F(Tweening, ReadsItsStartAfterTheDelayAndLandsExactlyWhileInactive) {
  object->SetActive(false);
  Tween::Move(object, {0.7f, 0, 0}, 1).Delay(1).OnComplete(count);
  Pass(0.5);
  // Falls within the delay, so the tween must start from here. Half a second into its run it
  // stands at 100.7 - 0.75 * 100 = 25.7.
  object->SetPosition({100.7f, 0, 0});
  Pass(1);
  EXPECT_NEAR(X(), 25.7f, 0.01f) << "out-quad covers three quarters in half the time";
  Pass(0.5);
  EXPECT_EQ(X(), 0.7f);
  Pass(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, TheNewestOfOverlappingTweensWritesLast) {
  Tween::Move(object, {10, 0, 0}, 2).OnComplete(count);
  Tween::Move(object, {-5, 0, 0}, 1);
  Pass(1);
  // Both tweens write x in the same frame. The older one keeps running underneath and shows again
  // once the newer has ended.
  EXPECT_EQ(X(), -5);
  Pass(1);
  EXPECT_EQ(X(), 10);
}

TEST_F(Tweening, KillingTakesDelayedTweensTooAndMayCompleteThem) {
  for (const bool complete : {false, true}) {
    Tween::Move(object, {3, 0, 0}, 1).Delay(1).OnComplete(count);
    Tween::KillAll(object, complete);
    // Completing jumps to the end value even though the delay never ran out. A plain kill leaves
    // the object where it was and calls nothing.
    EXPECT_EQ(X(), complete ? 3 : 0);
    Pass(3);
    EXPECT_EQ(completions, complete);
  }
}

TEST_F(Tweening, OnlyRealTimeTweensRunWhileTimeStandsStill) {
  Time::SetScale(0);
  Tween::Move(object, {3, 0, 0}, 0.1f);
  Tween::Scale(object, 2.f, 0.1f).RealTime();
  Pass(1);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(object->LocalScale(), Vec3(2));
}

TEST_F(Tweening, BackAndForthShakesAndFromEndWhereTheyBegan) {
  // Each case lasts one second in all, such as two loops of 0.5, and ends at zero, which is also
  // where the next one has to begin.
  const std::function<void()> cases[] = {
      [&] {
        Tween::Move(object, {4, 0, 0}, 0.5f).Loops(2, Loop::Yoyo);
      },
      [&] { Tween::ShakePosition(object, 1, kOne); },
      [&] {
        Tween::Move(object, {4, 0, 0}, 1).From();
      },
      [&] { Tween::Jump(object, kZero, 2, 1, 1); },
  };
  for (const auto& start : cases) {
    start();
    Pass(0.4);
    EXPECT_NE(object->Position(), kZero);
    Pass(0.6);
    EXPECT_EQ(object->Position(), kZero);
    EXPECT_FALSE(Tween::IsTweening(object));
  }
}

}  // namespace
}  // namespace engine
