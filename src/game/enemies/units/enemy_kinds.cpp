/*
 * Holds what the special enemies do differently from the plain soldier in Enemy, which still runs
 * their waking, firing and death wherever a kind overrides nothing. The differences lie in how a
 * kind wakes, what its gun gets, and what is left behind when it goes.
 */
#include "game/enemies/units/enemy_kinds.h"

#include "engine/anim/animator.h"
#include "game/enemies/sensors/kind_sensors.h"
#include "game/squad/units/markers.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

constexpr float kBossRangeFactor = 2;
constexpr float kGunnerRangeFactor = 1.5f;
constexpr float kGunnerSpread = 10;

}  // namespace

REGISTER_COMPONENT(Bomber);
REGISTER_COMPONENT(RpgGuy);
REGISTER_COMPONENT(Sniper);
REGISTER_COMPONENT(MachineGunner);
REGISTER_COMPONENT(Boss);

// The pace of the throws is kept by the sensor, so one must exist below the object.
void Bomber::SetFireSpeed(float seconds) { object->GetInChildren<BomberSensor>()->FireSpeed = seconds; }

void RpgGuy::SetFireSpeed(float seconds) { object->GetInChildren<RpgGuySensor>()->FireSpeed = seconds; }

void Sniper::Describe(Fields& fields) {
  Enemy::Describe(fields);
  fields("Laying", Laying);
}

void Sniper::Wake() {
  WakeAtPost();
  object->SetLocalEuler({0, Random().Range(0.f, 360.f), 0});
  if (const auto animator = object->GetInChildren<Animator>()) animator->SetBool("Lay", Laying);
}

void MachineGunner::Describe(Fields& fields) {
  Enemy::Describe(fields);
  fields("Wallbags", Wallbags);
}

void MachineGunner::Wake() { WakeAtPost(); }

void MachineGunner::OnStart() {
  Enemy::OnStart();
  // Sandbags that were placed with the gunner must not swing round with its aim.
  if (Wallbags && Wallbags->IsBelow(*object)) Wallbags->SetParent(object->Parent());
}

// The spread is fixed whatever the weapon's skill, and the range grows by half: 20 becomes 30.
void MachineGunner::SetWeapon(const ItemVo& weapon) { LoadGun(weapon, kGunnerRangeFactor).Accuracy = kGunnerSpread; }

void MachineGunner::Leave() {
  Dispatch(EnemyEvent::Dead);
  // Destroying the gunner would take its children along, so what is to stay is moved out from
  // under it first.
  if (Wallbags) Wallbags->SetParent(nullptr);
  if (const Ref<Object> marker = object->Find("enemy")) marker->SetParent(nullptr);
  object->Destroy();
}

void Boss::Describe(Fields& fields) {
  Enemy::Describe(fields);
  fields("SuitType", _suitType);
  fields("IsCaptured", IsCaptured);
}

void Boss::Wake() {
  Enemy::Wake();
  // Marked at each waking, in addition to what a plain soldier's Wake does.
  object->Get<DamageTaker>()->IsBoss = true;
  if (IsCaptured) object->Get<MoveBehaviour>()->Captured();
}

void Boss::SetWeapon(const ItemVo& weapon) { LoadGun(weapon, kBossRangeFactor).Mount(weapon, *WeaponModel); }

// Sends no Dead, unlike the plain soldier's version: a boss lets go of its item through DropItem
// when it yields.
void Boss::Remove() {
  EnemyCursor::Detach(*object);
  object->Destroy();
}

}  // namespace game
