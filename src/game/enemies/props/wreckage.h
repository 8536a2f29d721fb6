#pragma once

#include <vector>

#include "game/core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Seconds from a blast until its wreck starts to smoke.
inline constexpr float kSmokeDelay = 1;

/// Plays each effect, and the sound source beside it.
void PlayEffects(const std::vector<Ref<ParticleSystem>>& effects);

/// The blast of something that stands in the level: it hurts by a fixed amount, whatever the victim's health.
struct PropBlast {
  float radius = 10;
  /// The damage at the centre, and the push.
  float power = 300;

  void Hurt(const Object& victim, Vec3 centre) const;
  void Push(const Object& victim, Vec3 centre) const;
};

}  // namespace game
