/*
 * Helpers shared by things that blow up: they play a set of effects, and hurt or push one victim
 * by its place in the blast.
 */
#include "game/enemies/props/wreckage.h"

#include "engine/audio/audio.h"
#include "engine/render/effects.h"
#include "game/squad/units/damage_taker.h"
#include "game/squad/weapons/blast.h"

namespace game {

void PlayEffects(const std::vector<Ref<ParticleSystem>>& effects) {
  for (const Ref<ParticleSystem>& effect : effects) {
    effect->Play();
    if (const auto sound = effect->object->Get<AudioSource>()) sound->Play();
  }
}

void PropBlast::Hurt(const Object& victim, Vec3 centre) const {
  if (const auto health = victim.Get<DamageTaker>()) {
    // The explosion value scales the power: at 0.5, the default 300 does 150 damage.
    health->Damage(power * CalculateExplosionValue(centre, victim.Position(), radius), false, false);
  }
}

void PropBlast::Push(const Object& victim, Vec3 centre) const { PushBody(victim, centre, power, radius); }

}  // namespace game
