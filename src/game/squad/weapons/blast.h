#pragma once

#include "game/core/prelude.h"

// What all explosions have in common.

namespace game {

/// Bodies on this layer lie still until a blast reaches them.
inline constexpr int kLooseBodyLayer = 23;
/// Blasts push as if they were this many metres below where they are.
inline constexpr float kBlastLift = 3;

/// How much of a blast at `source` reaches `target`: 1 at the centre, falling linearly to 0 at `range`.
float CalculateExplosionValue(Vec3 source, Vec3 target, float range);

/// Throws the object's body, if it has one, up and away from the centre. A body on the loose layer is freed first.
void PushBody(const Object& object, Vec3 centre, float force, float radius);

/// Sets off the mine on the object, and the barrel or the like that it is part of.
void Detonate(const Object& object);

/// Shakes the level camera and plays the boom. Nothing without a level camera.
void AnnounceExplosion();

/// The blast of a grenade, a rocket or a drone's bomb.
struct Blast {
  float radius = 14;
  /// The damage at the centre, as a multiple of the victim's initial health.
  float damageRatio = 2;

  /// Hurts the unit on that object, if there is one. True when this hit killed it.
  bool Hurt(const Object& object, Vec3 centre, bool isGrenade) const;
  static void Push(const Object& object, Vec3 centre) { PushBody(object, centre, 300, 10); }

  /// Adds the fields "Radius" and "DamageRatio" to its owner's.
  void Describe(Fields& fields);
};

}  // namespace game
