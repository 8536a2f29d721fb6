/*
 * Works out how strongly an explosion reaches an object and applies it as damage, as a push or by
 * setting off explosives there. The weapons find the objects in reach and call these steps in
 * their own order.
 */
#include "game/squad/weapons/blast.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/squad/units/damage_taker.h"
#include "game/squad/units/opponents.h"
#include "game/squad/units/surroundings.h"
#include "game/squad/weapons/explosives.h"

namespace game {

float CalculateExplosionValue(Vec3 source, Vec3 target, float range) {
  const float distance = Distance(source, target);
  // At 7 of 14 metres the result is 0.5. Testing for the edge first also keeps a range of 0 from
  // dividing.
  return distance >= range ? 0 : 1 - distance / range;
}

void PushBody(const Object& object, Vec3 centre, float force, float radius) {
  const Ref<Rigidbody> body = object.Get<Rigidbody>();
  if (!body) return;
  // Must come before the force, which a kinematic body would not respond to.
  if (object.Layer() == kLooseBodyLayer) body->SetKinematic(false);
  body->AddExplosionForce(force, centre, radius, kBlastLift);
}

void Detonate(const Object& object) {
  if (const auto prop = object.GetInParent<IDetonable>()) prop->TakeHit();
  if (const auto mine = object.Get<Mine>()) mine->TakeHit();
}

void AnnounceExplosion() {
  const Ref<Camera> camera = MainLevelCamera::Get();
  if (const auto rig = camera ? camera->object->GetInParent<ICameraRig>() : nullptr) rig->OnExplosion();
}

bool Blast::Hurt(const Object& object, Vec3 centre, bool isGrenade) const {
  const Ref<DamageTaker> health = object.Get<DamageTaker>();
  if (!health) return false;
  // Halfway out, a ratio of 2 gives 2 * 0.5 = 1, the whole initial health.
  const float share = damageRatio * CalculateExplosionValue(centre, object.Position(), radius);
  health->Damage(share * health->InitialHealth(), false, isGrenade);
  return health->IsDead;
}

void Blast::Describe(Fields& fields) {
  fields("Radius", radius);
  fields("DamageRatio", damageRatio);
}

}  // namespace game
