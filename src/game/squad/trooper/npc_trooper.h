#pragma once

#include "game/squad/trooper/trooper_body.h"

namespace game {

class IGameModel;
class IItemModel;
class IMissionModel;
class ITeamModel;
class ITrooperModel;
struct CollectData;
struct ItemVo;

/// A friendly soldier met in a level. Until he joins he can hardly be hurt and does no damage; afterwards he follows
/// the squad. He is never one of its members: he has no portrait, never leads and is not revived.
class NpcTrooper : public TrooperBody {
 public:
  std::string CharacterKey = "char01";
  std::string WeaponKey = "m16";
  /// Of all five skills.
  int Level = 3;

  void SetAbility(const AbilityVo& ability);
  void SetWeapon(const ItemVo& weapon);
  /// Gives him his real health, in full, and his real damage.
  void Activate();
  /// To full health.
  void Heal() { Heal(abilityVo.Armor); }
  using TrooperBody::Heal;

  /// Names the operation "Join", for the level's script to call.
  void Describe(Fields& fields) override;
  void OnStart() override;
  /// Tells his mediator at once.
  void Dead(bool isBullet) override;

 private:
  float actualDamage = 0;
};

class NpcTrooperMediator : public Mediator<NpcTrooper> {
 public:
  /// Harmless twice.
  void Join();
  void OnDead();

 private:
  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;
  Inject<ITrooperModel> trooperModel;
  Inject<IItemModel> itemModel;
  Inject<IMissionModel> missionModel;

  void OnRegister() override;

  void Equip();
  void OnStop();
  void OnDamage();
  void OnShowHealth();
  void OnLevelCompleted();
  void OnFire(const Ref<Object>& target);
  void OnThrow(const Event& order);
  void OnMove(Vec3 target);
  Routine InnerMove(Vec3 target);
  /// Waits for the captain to stand still nearby, then takes up a post beside him.
  Routine loop();
  void OnItemCollected(const CollectData& item);

  RoutineHandle _following;
  bool greeted = false;
};

}  // namespace game
