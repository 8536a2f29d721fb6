#pragma once

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace engine {

/// Moves the enabled animators, and the animations that play, on by a frame.
class AnimationClock {
 public:
  AnimationClock() {
    Engine::Current().At(Phase::Animation, [this] {
      Advance(animators);
      Advance(animations);
    });
  }

  /// Leaves a gap in the list, so that an event may switch animations off while the list is walked.
  template <class T>
  static void Remove(std::vector<T*>& list, T* member) {
    std::ranges::replace(list, member, static_cast<T*>(nullptr));
  }

  std::vector<Animator*> animators;
  std::vector<Animation*> animations;

 private:
  template <class T>
  static void Advance(std::vector<T*>& list) {
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
      if (list[i]) Guarded("Animation", [&] { list[i]->Advance(); });
    }
    std::erase(list, nullptr);
  }
};

}  // namespace engine
