#pragma once

#include "game/core/prelude.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace game {

/// The punch machine that stands in the room.
class BoxMachine : public Component {
 public:
  /// Its counter.
  Ref<Text> Texter;
  /// The swing of its bag.
  Ref<Animation> BoxingAnimation;

  void Describe(Fields& fields) override;

  /// Runs the counter, in real seconds.
  void Animate(int from, int to, float time, float delayTime);
  void HitBox();
};

enum class BoxingAnimationEvent { Hit };

/// Sits beside a figure's Animator, and hears the events of its punch.
class BoxingAnimation : public View {
 public:
  void Describe(Fields& fields) override;

  void HitBox() { Dispatch(BoxingAnimationEvent::Hit); }
  void BackToBoxingIdle();
};

class BoxingAnimationMediator : public Mediator<BoxingAnimation> {
 public:
  void OnRegister() override;
};

}  // namespace game
