/*
 * Keeps a unit's health and carries each hit through to its effects. Damage scales and filters the
 * hit, lowers the health, alerts the sensor, then either holds a boss or updates the bar and tells
 * the IMortal components. A fatal hit goes on to Dead, which switches the body off and starts the
 * stain; Revert takes that back. The bar and the absorber only handle what is seen.
 */
#include "game/squad/units/damage_taker.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "game/model/achievements/achievement_module.h"
#include "game/squad/units/markers.h"
#include "game/squad/units/opponents.h"

namespace game {

namespace {

constexpr float kLeastLivingHealth = 0.1f;
constexpr float kBossYieldsBelow = 150;
constexpr float kHeldBossHealth = 30;

constexpr float kSpillDelay = 0.8f;
constexpr float kSpillSeconds = 4;
// The first size is measured below the parent's scale of 100, the second without a parent at scale
// 1, hence the leap.
constexpr float kStainSizeOnUnit = 0.04f;
constexpr float kStainSizeOnGround = 4.8f;

}  // namespace

REGISTER_COMPONENT(HealthBarView);
REGISTER_COMPONENT(BloodAbsorber);
REGISTER_COMPONENT(DamageTaker);

void HealthBarView::Describe(Fields& fields) {
  fields.Require("BarRenderer", BarRenderer);
  fields("Duration", Duration);
}

void HealthBarView::OnStart() { BarRenderer->SetEnabled(false); }

void HealthBarView::OnLateUpdate() {
  if (BarRenderer->IsEnabled()) AlignWithCamera(*object);
}

void HealthBarView::SetHealth(float fraction) {
  object->SetLocalScale({fraction, 1, 1});
  BarRenderer->SetEnabled(true);
  // Each change starts the time afresh; otherwise the timer of an earlier hit would hide the bar
  // too soon.
  _hiding.Stop();
  _hiding = After(Duration, [this] { BarRenderer->SetEnabled(false); });
}

void HealthBarView::Loger(Vec3 scale) { Log::Info("({}, {}, {})", scale.x, scale.y, scale.z); }

void BloodAbsorber::Init() {
  const Ref<Decal> blood = object->Get<Decal>();
  Tween::Field(blood, &Decal::size, 0, Duration).Ease(Ease::InQuart).Delay(Delay);
  // Both fades run side by side, so one of them is enough to remove the object, 16 seconds after
  // Init.
  Tween::Field(blood, &Decal::opacity, 0, Duration).Ease(Ease::InQuart).Delay(Delay).OnComplete([blood] {
    blood->object->Destroy();
  });
}

void DamageTaker::Describe(Fields& fields) {
  fields("InitialHealth", _initialHealth);
  fields("Blood", Blood);
  fields("GodMod", GodMod);
  fields("GrenadeDamageScale", GrenadeDamageScale);
  // GetNormalizedHealth divides by this value.
  if (_initialHealth <= 0) fields.Source()["InitialHealth"].Expected("a number above 0");
}

void DamageTaker::OnAwake() {
  _currentHealth = _initialHealth;
  _healthBar = object->GetInChildren<HealthBarView>();
}

void DamageTaker::Damage(float damage, bool isBullet, bool isGrenade) {
  // Scaling comes before the test, so a scale of 0 makes the unit immune to grenades: such a hit
  // neither counts nor alerts.
  if (isGrenade) damage *= GrenadeDamageScale;
  if (GodMod || IsDead || (isGrenade && damage <= 0)) return;

  _currentHealth -= damage;
  AchievementCounters& counters = AchievementModule::Counters();
  if (!isGrenade) counters.UsedOnlyBomb = false;
  ++counters.UsedBombCount;
  if (const auto sensor = object->GetInChildren<IUnitSensor>()) sensor->Alert(false);

  // A boss at 160 that takes 20 falls to 140 and is held at 30. The return comes before the fatal
  // check, so even a hit larger than its whole health does not kill it.
  if (IsBoss && _currentHealth < kBossYieldsBelow) {
    _currentHealth = kHeldBossHealth;
    GodMod = true;
    object->GetInParent<IHostile>()->Yield();
    return;
  }

  const bool fatal = _currentHealth < kLeastLivingHealth;
  // What is left below 0.1 counts as death. Setting it to 0 also keeps a negative fraction from
  // the bar.
  if (fatal) _currentHealth = 0;
  if (_healthBar && _healthBar->IsLive()) _healthBar->SetHealth(GetNormalizedHealth());
  for (const Ref<IMortal>& mortal : object->GetAll<IMortal>()) mortal->Damaged();
  if (fatal) Dead(isBullet);
}

void DamageTaker::Dead(bool isBullet) {
  // Set before the components are told, so they already find the unit dead and any damage they
  // cause it in turn is ignored.
  IsDead = true;
  _currentHealth = 0;
  for (const Ref<IMortal>& mortal : object->GetAll<IMortal>()) mortal->Dead(isBullet);

  if (Blood) SpillBlood();
  if (const auto agent = object->Get<NavAgent>()) agent->SetEnabled(false);
  if (const auto animator = object->GetInChildren<Animator>()) animator->SetBool("Die", true);
  SetPresence(false);
}

void DamageTaker::Revert() {
  IsDead = false;
  _currentHealth = _initialHealth;
  if (Blood) {
    // A spill still under way has to end first, or it would go on growing and drop the stain from
    // a living unit.
    Tween::KillAll(Blood);
    Blood->object->SetLocalScale(kOne);
    Blood->object->SetActive(false);
    Blood->size = 0;
  }
  SetPresence(true);
}

void DamageTaker::Heal(float amount) {
  if (IsDead) return;
  // Healing 25 at 90 of 100 gives 100, not 115.
  _currentHealth = std::min(_currentHealth + amount, _initialHealth);
  if (_healthBar) _healthBar->SetHealth(GetNormalizedHealth());
}

void DamageTaker::SpillBlood() {
  Blood->object->SetActive(true);
  Blood->object->SetLocalScale(kOne);
  const auto leaveOnGround = [this] {
    // Emptying the field hands the stain over to the ground: a later Revert finds none and leaves
    // it alone.
    const Ref<Decal> stain = std::exchange(Blood, nullptr);
    stain->object->SetParent(nullptr);
    stain->object->SetLocalScale(kOne);
    stain->size = kStainSizeOnGround;
    if (const auto absorber = stain->object->Get<BloodAbsorber>()) absorber->Init();
  };
  Tween::Field(Blood, &Decal::size, kStainSizeOnUnit, kSpillSeconds)
      .Ease(Ease::OutQuart)
      .Delay(kSpillDelay)
      .OnComplete(Callback(leaveOnGround));
}

void DamageTaker::SetPresence(bool present) {
  if (const auto shadow = object->Get<Decal>()) shadow->SetEnabled(present);
  if (const auto collider = object->Get<Collider>()) collider->SetEnabled(present);
}

bool IsDeadUnit(const Object& object) {
  const Ref<DamageTaker> health = object.GetInParent<DamageTaker>();
  // Something without health on itself or above it counts as not dead.
  return health && health->IsDead;
}

}  // namespace game
