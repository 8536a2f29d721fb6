/*
 * Runs a member of the player's squad. The mediator hears events meant for the whole team and
 * turns them into calls on its own trooper: the captain moves at once and does the firing and
 * throwing, the others follow after a short delay and fight by their sensors. Health is copied
 * into the shared Vo whenever it changes here. Deaths lead through OnDead to WaitForFail, which
 * decides between failing the level and offering the countdown panel.
 */
#include "game/squad/trooper/trooper.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/screen/level_popup_records.h"
#include "game/model/achievements/achievement_module.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/item.h"
#include "game/model/session/game_model.h"
#include "game/model/session/level_outcome.h"
#include "game/model/team/team_model.h"
#include "game/services/connection/net_connection_service.h"
#include "game/squad/trooper/trooper_sensor.h"
#include "game/squad/units/markers.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

/// A trooper's shots spread less than the weapon's rating.
constexpr float kSpreadFactor = 0.75f;
// Replaces the agent's speed for the time of the boost; it is not a factor.
constexpr float kBoostedSpeed = 20;

// Seconds.
constexpr float kHealGlow = 3;
constexpr float kSafeAfterRevive = 5;
constexpr float kCoverLength = 1.5f;
constexpr float kLongestReaction = 0.05f;
constexpr float kSquadDownWait = 2;

}  // namespace

REGISTER_COMPONENT(Trooper);

void Trooper::Describe(Fields& fields) {
  TrooperBody::Describe(fields);
  fields.Require("PowerupBlue", PowerupBlue);
  fields.Require("PowerupGreen", PowerupGreen);
  fields.Require("PowerupRed", PowerupRed);
}

void Trooper::SetAbility(const AbilityVo& ability) {
  abilityVo = ability;
  damageTaker->SetInitialHealth(ability.Armor);
}

void Trooper::Locate(const Ref<Object>& parent, Vec3 position) {
  // Only the first call places him; later ones are ignored, whatever position they bring.
  if (std::exchange(isLocated, true)) return;
  object->SetParent(parent);
  object->SetPosition(position);
  // Switched on only once he stands at his position, so the agent starts from there. The speed set
  // next comes from abilityVo, so SetAbility must have run.
  object->Get<NavAgent>()->SetEnabled(true);
  moveBehaviour->SetAgentSpeed(abilityVo.Speed);
}

void Trooper::SetWeapon(const InventoryVo& weapon) {
  const ItemVo& item = *weapon.Item;
  fireBehaviour->Load(item);
  // Scales the range in place, so it has to follow Load. SetAbility must come before this method,
  // or the factors are not yet his.
  fireBehaviour->AttackRange *= abilityVo.MetaRange;
  fireBehaviour->Damage = baseDamage = item.Damage * abilityVo.Attack;
  // Better accuracy lowers this value: 1 gives 0.1, 1.5 gives 0.05, and 2 would give 0.
  fireBehaviour->FireSpeed = (2 - abilityVo.Accuracy) * 0.1f;
  fireBehaviour->Accuracy = item.Accuracy * kSpreadFactor;
  fireBehaviour->Mount(item, *WeaponModel);
}

// Has to come before anything that shows health or asks for the skill, since both read through Vo
// without a check. Damage and healing show health too.
void Trooper::SetVo(std::shared_ptr<AssignedTrooperVo> vo) {
  Vo = std::move(vo);
  _key = Vo->PlayerTrooper->TrooperKey;
  ShowHealth();
}

SkillType Trooper::GetSkillType() const { return Vo->PlayerTrooper->Trooper->SkillType; }

void Trooper::Move(Vec3 target) {
  // An order given while he lies down is dropped, not kept for later.
  if (!isLaying) TrooperBody::Move(target);
}

void Trooper::ShowHealth() { Vo->NormalizedHealth = damageTaker->GetNormalizedHealth(); }

void Trooper::Damaged() {
  ShowHealth();
  TrooperBody::Damaged();
}

void Trooper::Heal() {
  PowerupGreen->SetActive(true);
  Heal(abilityVo.Armor);
  // Published after the healing, so that Vo holds the new value.
  ShowHealth();
  After(kHealGlow, [this] { PowerupGreen->SetActive(false); });
}

void Trooper::Revive() {
  TrooperBody::Revive();
  ShowHealth();
  damageTaker->GodMod = true;
  // Makes the mediator set the icon and the sensor again, as a revive can change who is captain.
  Dispatch(TrooperMediatorEvent::Revive);
  Start(DeActiveGodMod(kSafeAfterRevive));
}

Routine Trooper::DeActiveGodMod(float seconds) {
  co_await Seconds(seconds);
  ResetGodMod();
}

void Trooper::LayDown() {
  // Cover starts only from the animator's "Ground" state; in other states the request is dropped.
  if (object->GetInChildren<Animator>()->CurrentState() == "Ground") Start(TakeCover());
}

Routine Trooper::TakeCover() {
  // Set before the wait and cleared after LayUp, so move orders are refused for the whole 1.5 s.
  isLaying = true;
  moveBehaviour->LayDown();
  damageTaker->GodMod = true;
  co_await Seconds(kCoverLength);
  moveBehaviour->LayUp();
  isLaying = false;
  ResetGodMod();
}

Routine Trooper::SpeedUpCounter(float seconds) {
  moveBehaviour->SpeedUp(kBoostedSpeed);
  PowerupRed->SetActive(true);
  co_await Seconds(seconds);
  // Goes back to AgentSpeed(), and so relies on that not reporting the boosted 20.
  moveBehaviour->SpeedUp(moveBehaviour->AgentSpeed());
  PowerupRed->SetActive(false);
}

Routine Trooper::InvincibleCounter(float seconds) {
  damageTaker->GodMod = true;
  PowerupBlue->SetActive(true);
  co_await Seconds(seconds);
  ResetGodMod();
  PowerupBlue->SetActive(false);
}

void TrooperMediator::OnRegister() {
  Listen(view, TrooperMediatorEvent::Dead, &TrooperMediator::OnDead);
  Listen(view, TrooperMediatorEvent::Damage, &TrooperMediator::OnDamage);
  Listen(view, TrooperMediatorEvent::ThrowGrenade, &TrooperMediator::OnThrowGrenade);
  // A revive, a death and a team update can each change the captain, so all three lead to
  // UpdateTrooperSensor.
  Listen(view, TrooperMediatorEvent::Revive, &TrooperMediator::UpdateTrooperSensor);

  Listen(TrooperEvent::Fire, &TrooperMediator::OnFire);
  Listen(TrooperEvent::Move, &TrooperMediator::OnMove);
  Listen(TrooperEvent::Killed, &TrooperMediator::UpdateTrooperSensor);
  Listen(TrooperEvent::Update, &TrooperMediator::UpdateTrooperSensor);
  Listen(TrooperEvent::Stop, &TrooperMediator::OnStop);
  Listen(TrooperEvent::ThrowGrenade, &TrooperMediator::OnThrow);
  Listen(TrooperEvent::LayDown, &TrooperMediator::OnLayDown);
  Listen(TrooperEvent::SpeedUp, &TrooperMediator::OnSpeedUpSkill);
  Listen(TrooperEvent::Invincible, &TrooperMediator::OnInvincibleSkill);

  Listen(GamePlayEvent::ItemCollected, &TrooperMediator::OnItemCollected);
  Listen(GamePlayEvent::ShowHealth, &TrooperMediator::OnShowHealth);
  Listen(GamePlayEvent::LevelCompleted, &TrooperMediator::OnLevelCompleted);
  Listen(GamePlayEvent::ReachedToExtractionPoint, &TrooperMediator::OnLevelCompleted);
  Listen(GamePlayEvent::Failed, &TrooperMediator::OnFail);
  // A revive calls the failure off, so that a later wipe-out still ends the level.
  Listen(GamePlayEvent::CancelFail, [this] { gameIsFail = false; });

  // Must be found before the update below, which uses it at once to give icon and sensor their
  // first state.
  trooperSensor = object->GetInChildren<TrooperSensor>();
  UpdateTrooperSensor();
}

// Asked afresh each time, because the captain can change during a level.
bool TrooperMediator::IsCaptain() { return teamModel->Captain() == object; }

// Sent without a point. OnThrow hears the same event and tells a real order from this one by
// HasValue.
void TrooperMediator::OnThrowGrenade() { Dispatch(TrooperEvent::ThrowGrenade); }

void TrooperMediator::OnStop() { view->Stop(); }

void TrooperMediator::OnLayDown() {
  if (!view->IsDead()) view->LayDown();
}

void TrooperMediator::OnShowHealth() { view->ShowHealth(); }

/// The win and the end of the quests both come; the squad greets once.
void TrooperMediator::OnLevelCompleted() {
  if (greeted || view->IsDead()) return;
  greeted = true;
  view->moveBehaviour->Greet();
}

void TrooperMediator::OnFail() { gameIsFail = true; }

void TrooperMediator::OnSpeedUpSkill(float seconds) {
  if (!view->IsDead()) view->SpeedUpSkill(seconds);
}

void TrooperMediator::OnInvincibleSkill(float seconds) {
  if (!view->IsDead()) view->InvincibleSkill(seconds);
}

void TrooperMediator::OnFire(const Ref<Object>& target) {
  if (view->IsInCommand(*teamModel)) view->Fire(target);
}

void TrooperMediator::OnThrow(const Event& order) {
  if (order.HasValue() && view->IsInCommand(*teamModel)) view->Throw(order.As<Vec3>());
}

void TrooperMediator::OnMove(Vec3 target) {
  if (view->IsDead()) return;
  // Drops a delayed order that has not started yet; it could otherwise overwrite the newer target.
  // This also covers a follower who has since become captain.
  _following.Stop();
  if (IsCaptain()) {
    view->Move(target);
  } else {
    _following = Start(InnerMove(target));
  }
}

Routine TrooperMediator::InnerMove(Vec3 target) {
  // Each follower draws his own delay of up to 0.05 s, so they do not all set off in the same
  // instant.
  co_await RealSeconds(Random().Range(0.f, kLongestReaction));
  view->Move(view->FollowerTarget(target));
}

void TrooperMediator::UpdateTrooperSensor() {
  const Ref<CaptainIconView> icon = object->GetInChildren<CaptainIconView>();
  if (IsCaptain()) {
    icon->Show();
    // The captain fires at the player's order, so his own sensor rests; the others' sensors keep
    // working.
    trooperSensor->StopThink();
  } else {
    icon->Hide();
    trooperSensor->StartThink();
  }
}

void TrooperMediator::OnDamage() {
  Dispatch(AudioEvent::Play, AudioClipKey::Damage);
  Dispatch(TrooperEvent::Damaged, view->Key());
  ++AchievementModule::Counters().DamageTaken;
}

void TrooperMediator::OnItemCollected(const CollectData& item) {
  // Every trooper hears the same event, so one health item heals all who are alive and leaves the
  // dead as they are.
  if (item.Type != CollectibleType::Health || view->IsDead()) return;
  view->Heal();
  Dispatch(TrooperEvent::Healed, view->Key());
}

void TrooperMediator::OnDead() {
  trooperSensor->OnDeadTrooper();
  --gameModel->TeamCount;
  // Set before Killed goes out, so that listeners choosing or checking the captain already find
  // him marked dead.
  view->Vo->IsDead = true;
  Dispatch(TrooperEvent::Killed, view->Key());
  // Only the death that empties the squad goes on from here; earlier ones end at this line.
  if (!teamModel->IsAllDead()) return;
  gameModel->SetFailType(FailType::TrooperDead);
  Start(WaitForFail());
}

Routine TrooperMediator::WaitForFail() {
  co_await Seconds(kSquadDownWait);
  // Much can change in the two seconds: another path may have failed or finished the level, or a
  // trooper may have been revived. In each case this routine has nothing left to do.
  if (gameIsFail || gameModel->IsFinished || !teamModel->IsAllDead()) co_return;
  // A squad that falls after the level is won does not lose it.
  if (LevelOutcome::Of(*context).IsWon()) co_return;
  Dispatch(GamePlayEvent::TutorialFinished);
  // Only NotReachable fails the level directly. With other statuses the panel opens and Failed is
  // not sent from here.
  if (netConnectionService->Status() == NetConnectionStatus::NotReachable) {
    Dispatch(GamePlayEvent::Failed);
  } else {
    OpenPanel(std::make_shared<CountDownPanelVo>());
  }
}

}  // namespace game
