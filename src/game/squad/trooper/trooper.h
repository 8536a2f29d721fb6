#pragma once

#include "game/model/team/unit_interfaces.h"
#include "game/squad/trooper/trooper_body.h"

namespace game {

class IGameModel;
class INetConnectionService;
class ITeamModel;
class TrooperSensor;
struct AssignedTrooperVo;
struct CollectData;
struct InventoryVo;

/// One member of the squad. The spawner sets it up in the order of the first four operations, with suit and head.
class Trooper : public TrooperBody, public IRevivable {
 public:
  std::shared_ptr<AssignedTrooperVo> Vo;
  /// Shown while it is invincible, has just been healed, and is sped up.
  Ref<Object> PowerupBlue;
  Ref<Object> PowerupGreen;
  Ref<Object> PowerupRed;

  void SetAbility(const AbilityVo& ability);
  /// Only the first call does anything.
  void Locate(const Ref<Object>& parent, Vec3 position);
  void SetWeapon(const InventoryVo& weapon);
  void SetVo(std::shared_ptr<AssignedTrooperVo> vo);

  const std::string& Key() const { return _key; }
  SkillType GetSkillType() const;
  bool IsLaying() const { return isLaying; }

  /// Also ignored while it lies down.
  void Move(Vec3 target) override;
  /// The health pack's heal: to full health.
  void Heal();
  using TrooperBody::Heal;
  /// Leaves it invincible for a few seconds.
  void Revive() override;
  /// Takes cover for a moment, if it is standing or running.
  void LayDown();
  void SpeedUpSkill(float seconds) { Start(SpeedUpCounter(seconds)); }
  void InvincibleSkill(float seconds) { Start(InvincibleCounter(seconds)); }
  void ResetGodMod() { damageTaker->GodMod = false; }
  /// Writes its health into the squad's record.
  void ShowHealth();
  void OnGrenadeThrow() { Dispatch(TrooperMediatorEvent::ThrowGrenade); }

  void Damaged() override;
  void Describe(Fields& fields) override;

 private:
  Routine SpeedUpCounter(float seconds);
  Routine InvincibleCounter(float seconds);
  Routine DeActiveGodMod(float seconds);
  Routine TakeCover();

  std::string _key;
  bool isLocated = false;
  bool isLaying = false;
  /// The damage of one bullet, from the weapon and the trooper's attack.
  float baseDamage = 0;
};

/// Turns the squad's orders into one trooper's: the captain obeys them, the others follow and fight on their own.
class TrooperMediator : public Mediator<Trooper> {
  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;
  Inject<INetConnectionService> netConnectionService;

  void OnRegister() override;

  bool IsCaptain();
  void OnThrowGrenade();
  void OnStop();
  void OnLayDown();
  void OnShowHealth();
  void OnLevelCompleted();
  void OnFail();
  void OnSpeedUpSkill(float seconds);
  void OnInvincibleSkill(float seconds);
  void OnFire(const Ref<Object>& target);
  void OnThrow(const Event& order);
  void OnMove(Vec3 target);
  Routine InnerMove(Vec3 target);
  void UpdateTrooperSensor();
  void OnDamage();
  void OnItemCollected(const CollectData& item);
  void OnDead();
  Routine WaitForFail();

  Ref<TrooperSensor> trooperSensor;
  RoutineHandle _following;
  bool gameIsFail = false;
  bool greeted = false;
};

}  // namespace game
