/*
 * Runs a soldier from its waking to the removal of its body. A placed one is readied by Wake; a
 * pooled one comes through Get, which needs Pool to have run, and is set up from its record by
 * WakeFromPool. Dead reports the kill at once and lets the body lie and sink, after which it goes
 * back to its pool or leaves the level. The mediator dresses and arms the enemy when it registers,
 * then turns the view's events into score, drops and game events.
 */
#include "game/enemies/units/enemy.h"

#include <array>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/enemies/sensors/enemy_sensor.h"
#include "game/enemies/spawning/pool_enemy_vo.h"
#include "game/level/popups/score_flyer.h"
#include "game/model/config/config_model.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/trooper_model.h"
#include "game/squad/units/cull_animator.h"
#include "game/squad/units/markers.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

constexpr float kLyingSeconds = 2;
constexpr float kSinkingSeconds = 4;
constexpr int kCaughtLayer = 15;
constexpr int kHeadshotPercent = 4;
constexpr int GrenadeFalloffFromLevel = 31;
constexpr float LateLevelGrenadeScale = 0.3f;

struct EnemyPools : std::map<std::string, ObjectPool> {};

/// Degrees either way.
float SpreadOf(SkillType skill) { return skill == SkillType::Red ? 6 : skill == SkillType::Blue ? 2 : 1; }

/// Null for an environment that enemies have no suits for.
const std::string* MaterialFor(const EnemySuitVo& suit, EnvironmentType environment) {
  switch (environment) {
    case EnvironmentType::RuralAreas:
    case EnvironmentType::MilitaryBase:
      return &suit.Material;
    case EnvironmentType::SnowAreas:
      return &suit.SnowMaterial;
    case EnvironmentType::DesertAreas:
      return &suit.DesertMaterial;
    default:
      return nullptr;
  }
}

}  // namespace

REGISTER_COMPONENT(Enemy);

void Enemy::Describe(Fields& fields) {
  fields.Require("BodyModel", BodyModel);
  fields("WeaponModel", WeaponModel);
  fields("ImpactEffect", ImpactEffect);
  fields("Id", Id);
  fields("Weapon", WeaponKey);
  fields("DamageMultiplier", DamageMultiplier);
  fields("DropItemType", DropItemType);
  fields("IsTempEnemy", IsTempEnemy);
  fields("IsStatic", IsStatic);
}

/// A pooled enemy starts after its first spawn, and so that one takes this scale rather than its record's.
void Enemy::OnStart() { object->SetLocalScale(kOne * kUnitScale); }

void Enemy::Pool(int count) {
  EnemyPools& pools = PerRun<EnemyPools>();
  // Nothing that an earlier level parked is carried over into this one.
  pools.clear();
  for (const auto name : PoolNames) {
    pools[name].Fill(name, count, [](Object& copy) {
      // A parked copy is inactive and its agent is off. WakeFromPool switches the agent on only
      // after the move to SpawnPos, so it does not start from the parking place.
      if (const auto agent = copy.Get<NavAgent>()) agent->SetEnabled(false);
      copy.SetActive(false);
    });
  }
}

Ref<Object> Enemy::Get(const PoolEnemyVo& vo) {
  EnemyPools& pools = PerRun<EnemyPools>();
  // A lookup with [] would add an empty pool under an unknown key, and the two warnings could not
  // be told apart.
  const auto pool = pools.find(vo.PoolKey);
  if (pool == pools.end()) {
    Log::Warning("No object in pool with key {} . Increase pool count.", vo.PoolKey);
    return nullptr;
  }
  const Ref<Object> copy = pool->second.Take();
  if (!copy) {
    Log::Warning("No object in pool with key . Increase pool count.");
    return nullptr;
  }
  // The base is a child of the EnemyManager, so this also puts the enemy where that manager's
  // mediator counts.
  copy->SetParent(vo.Transform);
  copy->Get<Enemy>()->WakeFromPool(vo);
  return copy;
}

void Enemy::WakeFromPool(const PoolEnemyVo& vo) {
  State = PoolState::Wake;
  object->SetActive(true);
  object->SetPosition(vo.SpawnPos);
  Id = vo.Id;
  if (const auto agent = object->Get<NavAgent>()) agent->SetEnabled(true);
  DamageMultiplier = vo.DamageMultiplier;
  SetHealth(vo.EnemyHealth);
  FindSensor();
  if (Sensor) {
    Sensor->Init();
    // The targets must be in place before the sensor is activated.
    Sensor->Targets = vo.Targets;
    Sensor->Activate();
  }
  object->SetLocalScale(kOne * vo.Scale);
  object->Get<DamageTaker>()->Revert();
  if (const auto gun = object->Get<FireBehaviour>()) {
    // FireSpeed holds seconds of rest, not a rate: a greater value makes the enemy fire less
    // often.
    gun->FireSpeed = vo.FireDelay;
    gun->Alive();
  }
}

void Enemy::Return() {
  // The object's name serves as the pool's key, so a pooled body must keep the name of its
  // template, as listed in PoolNames.
  PerRun<EnemyPools>()[object->name].Park(object);
  Sleep();
}

void Enemy::Sleep() {
  if (Sensor) Sensor->Reset();
  // WakeFromPool does not touch this flag, so it has to be cleared before the next spawn.
  if (const auto animator = object->GetInChildren<Animator>()) animator->SetBool("Die", false);
  object->Get<Animation>()->Play("Surface");
  State = PoolState::Sleep;
}

void Enemy::Wake() {
  if (const auto legs = object->Get<MoveBehaviour>()) legs->Init();
  FindSensor();
  if (Sensor) Sensor->Init();
  object->SetLocalScale(kOne * kUnitScale);
}

void Enemy::WakeAtPost() {
  // Looked up here and not through FindSensor, so a missing sensor gives no warning.
  Sensor = object->GetInChildren<ISensor>();
  if (Sensor) Sensor->Init();
  object->SetLocalScale(kOne * kUnitScale);
  object->Get<DamageTaker>()->Revert();
  if (const auto gun = object->Get<FireBehaviour>()) gun->Alive();
}

void Enemy::FindSensor() {
  Sensor = object->GetInChildren<ISensor>();
  if (!Sensor) Log::Warning("Enemy Sensor is null!!!");
}

void Enemy::SetSuit(const EnemySuitVo& suit, EnvironmentType environment) {
  const std::string* material = MaterialFor(suit, environment);
  // Leaves before anything is changed, so the body keeps the template's mesh and material
  // together.
  if (!material) return Log::Error("Environment Type not found!");
  BodyModel->mesh = Mesh::Load(suit.Model);
  BodyModel->material = Material::Load(*material);
}

EnemySuitType Enemy::SuitType() const {
  constexpr std::array kSuits = {EnemySuitType::Soldier1, EnemySuitType::Soldier2, EnemySuitType::Soldier3};
  return Random().Pick(kSuits);
}

void Enemy::SetWeapon(const ItemVo& weapon) {
  WeaponKey = weapon.MetaKey;
  FireBehaviour& gun = LoadGun(weapon, 1);
  // Accuracy is a spread in degrees, so a greater value shoots wider: 6 for a Red weapon, 2 for a
  // Blue one, 1 for the rest.
  gun.Accuracy = SpreadOf(weapon.SkillType);
  gun.Mount(weapon, *WeaponModel);
}

FireBehaviour& Enemy::LoadGun(const ItemVo& weapon, float rangeFactor) {
  FireBehaviour& gun = *object->Get<FireBehaviour>();
  // Load must come first, since it puts in the weapon's own values that the factors then scale. A
  // range of 20 with a factor of 2 becomes 40, and a damage of 10 with a multiplier of 1.5 becomes
  // 15. A multiplier set later has no effect until the next load.
  gun.Load(weapon);
  gun.AttackRange *= rangeFactor;
  gun.Damage *= DamageMultiplier;
  return gun;
}

void Enemy::SetFireSpeed(float seconds) { object->Get<FireBehaviour>()->FireSpeed = seconds; }

void Enemy::SetHealth(float health) { object->Get<DamageTaker>()->SetInitialHealth(health); }

void Enemy::Move(Vec3 target) {
  if (!HoldsItsPost()) object->Get<MoveBehaviour>()->Move(target);
}

void Enemy::TurnBack() {
  if (const auto legs = object->Get<MoveBehaviour>(); legs && !HoldsItsPost()) legs->TurnBack();
}

void Enemy::Fire(const Ref<Object>& target) { object->Get<FireBehaviour>()->Fire(target); }

void Enemy::Throw(Vec3 target) { object->Get<GrenadeThrower>()->Throw(target); }

void Enemy::Catched() {
  object->tag = GameTag::Trooper;
  object->SetLayer(kCaughtLayer);
  if (const auto collider = object->GetInChildren<Collider>()) collider->SetEnabled(false);
  Dispatch(EnemyEvent::Catched);
  object->Get<MoveBehaviour>()->Captured();
}

void Enemy::Damaged() {
  if (Sensor) Sensor->Alert(false);
}

void Enemy::Dead(bool isBullet) {
  // Sent before the body starts its wait, so score and enemy count change at the moment of the
  // kill.
  Dispatch(EnemyEvent::PreDead, isBullet);
  Start(SinkAway());
}

Routine Enemy::SinkAway() {
  // The body lies for 2 seconds and sinks for 4, so it is gone about 6 seconds after the kill.
  co_await Seconds(kLyingSeconds);
  const Ref<Animation> sinking = object->Get<Animation>();
  if (!sinking) {
    Log::Warning("Destroy animation component is missing: {}", object->name);
    // Without the animation neither Return nor Leave is reached, and the body stays where it fell.
    co_return;
  }
  sinking->Play();
  co_await Seconds(kSinkingSeconds);
  IsTempEnemy ? Return() : Leave();
}

void Enemy::Remove() {
  // The mediator answers this by sending out the carried item with this object as its place, so it
  // goes before the object is switched off. Return does not send it, so a pooled soldier drops
  // nothing when it is parked.
  Dispatch(EnemyEvent::Dead);
  EnemyCursor::Detach(*object);
  object->SetActive(false);
}

void EnemyMediator::OnRegister() {
  Listen(view, EnemyEvent::PreDead, &EnemyMediator::OnPreDead);
  Listen(view, EnemyEvent::Dead, &EnemyMediator::OnDead);
  Listen(view, EnemyEvent::DropItem, &EnemyMediator::OnDropItem);
  Listen(view, EnemyEvent::Catched, &EnemyMediator::OnCatched);
  Listen(TrooperEvent::TeamCreated, &EnemyMediator::OnTeamCreated);
  Listen(SystemEvent::LevelCameraReady, &EnemyMediator::OnLevelCameraReady);

  Equip();
  SetGrenadeDamageScale();
  // Comes last, so the enemy has been equipped by the time others hear of it. The EnemyManager's
  // mediator counts anew on it.
  Dispatch(GamePlayEvent::EnemyBorn);
}

void EnemyMediator::OnDead() { OnDropItem(); }

void EnemyMediator::OnCatched() { Dispatch(GamePlayEvent::ItemCollected, CollectData{.Id = "CatchBoss"}); }

void EnemyMediator::OnTeamCreated() { StartCulling(*object); }

void EnemyMediator::Equip() {
  // Asked once and kept, because a soldier's suit is drawn at each call and the lookup and the log
  // must speak of the same one.
  const EnemySuitType suitType = view->SuitType();
  const auto suit = trooperModel->GetEnemyData(suitType);
  if (!suit) Log::Error("{}: there is no enemy suit {}.", object->Path(), EnumName(suitType));
  // With no current level there is no environment to choose a material by, so the template's look
  // stays. The weapon is still given.
  if (suit && missionModel->CurrentLevel) view->SetSuit(*suit, missionModel->CurrentLevel->EnvironmentType);

  if (const auto weapon = itemModel->GetByKey(view->WeaponKey)) {
    view->SetWeapon(*weapon);
  } else {
    Log::Error("{}: there is no weapon \"{}\".", object->Path(), view->WeaponKey);
  }
}

void EnemyMediator::SetGrenadeDamageScale() {
  // Level 30 leaves here with its scale untouched; level 31 is the first to get 0.3.
  if (!missionModel->CurrentLevel || missionModel->CurrentLevel->Id < GrenadeFalloffFromLevel) return;
  for (const Ref<DamageTaker>& health : object->GetAllInChildren<DamageTaker>(Inactive::Include)) {
    health->GrenadeDamageScale = LateLevelGrenadeScale;
  }
}

void EnemyMediator::OnPreDead(bool isBullet) {
  ++gameModel->DeadEnemyCount;
  // The roll is made for bullet kills alone, and about 4 in 100 of them pass. The caption then
  // takes the place of the score.
  if (isBullet && Random().Range(0, 100) < kHeadshotPercent) {
    ScoreFlyer::Get(object, "Headshot", false);
  } else {
    ScoreFlyer::Get(object, configModel->GetScoreByType(ScoreType::EnemyDead));
  }
  // The EnemyManager's mediator lowers its count and asks for refills on this.
  Dispatch(TrooperEvent::EnemyDied, view->Id);
}

void EnemyMediator::OnDropItem() {
  if (view->DropItemType == CollectibleType::Empty) return;
  Dispatch(GamePlayEvent::SendCollectible,
           CollectItemData{.Transform = object, .Type = view->DropItemType, .Id = "Boss"});
}

void EnemyMediator::OnLevelCameraReady() {
  // Looked up again, so that the camera reaches the sensor even if the enemy has not been woken
  // yet.
  view->Sensor = object->GetInChildren<ISensor>();
  if (view->Sensor) view->Sensor->Camera = gameModel->LevelCamera;
}

void StartCulling(const Object& unit) {
  const Ref<CullAnimator> culling = unit.GetInChildren<CullAnimator>();
  if (!culling) return;
  culling->Active = true;
  culling->SetValue();
}

}  // namespace game
