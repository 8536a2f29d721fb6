/*
 * Runs a soldier who stands in the level, hard to kill and harmless, until Join turns him into a
 * follower. On registering, the mediator equips the body from the catalogues; Join activates him
 * and starts listening for orders. A move order then runs as a chain of routines, InnerMove
 * followed by loop, and _following holds the current one so that the next order can stop it.
 */
#include "game/squad/trooper/npc_trooper.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/trooper/trooper_sensor.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

// Multiplies his first health: an Armor of 100 gives 100000, until Activate sets the plain 100.
constexpr float kHealthFactorUntilJoined = 1000;
/// He takes up his post once the captain stands still within this distance.
constexpr float kWatchDistance = 5;

// Seconds.
constexpr float kShortestReaction = 0.02f;
constexpr float kLongestReaction = 0.2f;
constexpr float kWatchInterval = 1.5f;
constexpr float kWalkToPost = 1;

bool IsStanding(const Object& unit) {
  // A unit without a MoveBehaviour counts as standing.
  const Ref<MoveBehaviour> legs = unit.Get<MoveBehaviour>();
  return !legs || legs->GetVelocity() == 0;
}

}  // namespace

REGISTER_COMPONENT(NpcTrooper);

void NpcTrooper::Describe(Fields& fields) {
  TrooperBody::Describe(fields);
  fields("CharacterKey", CharacterKey);
  fields("WeaponKey", WeaponKey);
  fields("Level", Level);
  fields.Operation("Join", [this] { object->Get<NpcTrooperMediator>()->Join(); });
}

void NpcTrooper::OnStart() { object->SetLocalScale(Vec3(kUnitScale)); }

void NpcTrooper::Dead(bool) {
  if (const Ref<NpcTrooperMediator> mediator = object->Get<NpcTrooperMediator>()) mediator->OnDead();
}

void NpcTrooper::SetAbility(const AbilityVo& ability) {
  abilityVo = ability;
  damageTaker->SetInitialHealth(ability.Armor * kHealthFactorUntilJoined);
}

void NpcTrooper::SetWeapon(const ItemVo& weapon) {
  // SetAbility must have run before this, as abilityVo feeds the speed, range, accuracy and
  // damage.
  moveBehaviour->SetAgentSpeed(abilityVo.Speed);
  fireBehaviour->Load(weapon);
  // Scales the range in place, so it has to follow Load.
  fireBehaviour->AttackRange *= abilityVo.MetaRange;
  fireBehaviour->Accuracy = weapon.Accuracy * abilityVo.Accuracy;
  // Held back until Activate: a weapon damage of 20 with an Attack of 1.5 leaves 30 in
  // actualDamage while his shots carry 0.
  fireBehaviour->Damage = 0;
  fireBehaviour->Mount(weapon, *WeaponModel);
  actualDamage = weapon.Damage * abilityVo.Attack;
}

void NpcTrooper::Activate() {
  damageTaker->SetInitialHealth(abilityVo.Armor);
  fireBehaviour->Damage = actualDamage;
}

void NpcTrooperMediator::OnRegister() {
  Listen(view, TrooperMediatorEvent::Dead, &NpcTrooperMediator::OnDead);
  Listen(view, TrooperMediatorEvent::Damage, &NpcTrooperMediator::OnDamage);
  Listen(TrooperEvent::Stop, &NpcTrooperMediator::OnStop);
  Listen(GamePlayEvent::ItemCollected, &NpcTrooperMediator::OnItemCollected);
  Listen(GamePlayEvent::ShowHealth, &NpcTrooperMediator::OnShowHealth);
  Listen(GamePlayEvent::LevelCompleted, &NpcTrooperMediator::OnLevelCompleted);
  Listen(GamePlayEvent::ReachedToExtractionPoint, &NpcTrooperMediator::OnLevelCompleted);
  Equip();
  object->GetInChildren<TrooperSensor>()->SetTriggerEnabled(true);
}

void NpcTrooperMediator::Equip() {
  const auto character = trooperModel->GetByKey(view->CharacterKey);
  const auto weapon = itemModel->GetByKey(view->WeaponKey);
  if (!character || !weapon) {
    // Names one key only; when both are missing it is the character's. He is then left without
    // ability, weapon, suit and head.
    Log::Error("NpcTrooperMediator > {}: the catalogue has no {}.", object->Path(),
               character ? view->WeaponKey : view->CharacterKey);
    return;
  }

  const auto skill = [&](SkillValueType type) { return character->GetSkillUpgradeLevel(type, view->Level).Value; };
  view->SetAbility({
      .Attack = skill(SkillValueType::Attack),
      .MetaRange = skill(SkillValueType::Range),
      .Armor = skill(SkillValueType::Health),
      .Speed = skill(SkillValueType::Speed),
      .Accuracy = skill(SkillValueType::Accuracy),
  });
  view->SetWeapon(*weapon);
  if (const auto suit = trooperModel->GetSuitData(missionModel->CurrentLevel->SuitStyle)) view->SetSuit(*suit);
  view->SetHead(character->Asset->HeadModel);
}

void NpcTrooperMediator::Join() {
  // Listening for Move is the mark of having joined. Without this test a second call would refill
  // his health and listen twice.
  if (IsListening(TrooperEvent::Move)) return;
  view->Activate();
  Listen(TrooperEvent::Fire, &NpcTrooperMediator::OnFire);
  Listen(TrooperEvent::Move, &NpcTrooperMediator::OnMove);
  Listen(TrooperEvent::ThrowGrenade, &NpcTrooperMediator::OnThrow);
}

void NpcTrooperMediator::OnStop() { view->Stop(); }

void NpcTrooperMediator::OnDamage() { Dispatch(TrooperEvent::Damaged, view->CharacterKey); }

/// It shows no health.
void NpcTrooperMediator::OnShowHealth() {}

void NpcTrooperMediator::OnLevelCompleted() {
  if (greeted || view->IsDead()) return;
  greeted = true;
  view->moveBehaviour->Greet();
}

/// Only the captain fires and throws at the player's order, and it never is one.
void NpcTrooperMediator::OnFire(const Ref<Object>& target) {
  if (view->IsInCommand(*teamModel)) view->Fire(target);
}

void NpcTrooperMediator::OnThrow(const Event& order) {
  // The order may come without a point, as TrooperMediator also dispatches this event bare; such
  // an order is ignored.
  if (order.HasValue() && view->IsInCommand(*teamModel)) view->Throw(order.As<Vec3>());
}

void NpcTrooperMediator::OnMove(Vec3 target) {
  if (view->IsDead()) return;
  // Ends the wait or watch of the previous order, which could otherwise send him to an old target
  // after the new one.
  _following.Stop();
  _following = Start(InnerMove(target));
}

Routine NpcTrooperMediator::InnerMove(Vec3 target) {
  co_await Seconds(Random().Range(kShortestReaction, kLongestReaction));
  view->Move(view->FollowerTarget(target));
  // Comes last, so that from here on the handle stands for the watch and the next order stops
  // that.
  _following = Start(loop());
}

Routine NpcTrooperMediator::loop() {
  co_await Seconds(kWatchInterval);
  const Ref<Object> captain = teamModel->Captain();
  // With no captain the watch ends; the next move order starts it again.
  if (!captain) co_return;
  // Looks again 1.5 s later while the captain walks or is 5 or more away. Each round is a new
  // routine, so the handle has to be renewed.
  if (!IsStanding(*captain) || Distance(captain->Position(), object->Position()) >= kWatchDistance) {
    _following = Start(loop());
    co_return;
  }

  const Vec3 post = view->SlotAround(captain->Position());
  view->Move(post);
  co_await Seconds(kWalkToPost);
  // He may have died during the wait.
  if (view->IsDead()) co_return;
  // A move to where he already is ends the walk after one second, whether or not he has reached
  // the post.
  view->Move(object->Position());
  FaceAlong(*object, object->Position() - post);
}

void NpcTrooperMediator::OnItemCollected(const CollectData& item) {
  if (item.Type != CollectibleType::Health || view->IsDead()) return;
  view->Heal();
  Dispatch(TrooperEvent::Healed, view->CharacterKey);
}

void NpcTrooperMediator::OnDead() {
  object->GetInChildren<TrooperSensor>()->SetTriggerEnabled(false);
  // Sent before the count drops, so a listener called during the dispatch still reads the old
  // TeamCount. OnDead must run once for each death, as every call takes one off.
  Dispatch(TrooperEvent::Killed);
  --gameModel->TeamCount;
  // His death ends the level only when the squad is dead too, and then at once, without the wait
  // that TrooperMediator makes.
  if (!teamModel->IsAllDead()) return;
  Dispatch(GamePlayEvent::TutorialFinished);
  Dispatch(GamePlayEvent::Failed);
}

}  // namespace game
