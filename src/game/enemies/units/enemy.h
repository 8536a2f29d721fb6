#pragma once

#include <array>
#include <string>

#include "game/enemies/spawning/pool_enemy_vo.h"
#include "game/model/enums.h"
#include "game/squad/units/damage_taker.h"
#include "game/squad/units/opponents.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class FireBehaviour;
class IConfigModel;
class IGameModel;
class IItemModel;
class IMissionModel;
class ISensor;
class ITrooperModel;
struct EnemySuitVo;
struct ItemVo;
struct PoolEnemyVo;

enum class EnemyType { Soldier, Sniper, Boss, Bomber, Tower, MachineGunner, RpgGuy };

enum class EnemyEvent {
  Dead,      ///< The body has left.
  DropItem,  ///< A beaten boss lets go of what it carries.
  PreDead,   ///< Just killed; with true when a bullet did it.
  LevelUp,   ///< Raised by the EnemyManager, with its EnemyTypeMap.
  Catched,
};

enum class PoolState { Sleep, Wake };

/// An enemy as the level's mediators and managers see it.
class IEnemy : public IHostile {
 public:
  /// Readies an enemy that was placed in the level.
  virtual void Wake() = 0;
  virtual void SetSuit(const EnemySuitVo& suit, EnvironmentType environment) = 0;
  virtual void SetWeapon(const ItemVo& weapon) = 0;
  /// Takes it out of play without a death.
  virtual void Remove() = 0;

  virtual void SetFireSpeed(float seconds) = 0;
  /// Initial and present.
  virtual void SetHealth(float health) = 0;
  /// The multiplier, for the next weapon.
  virtual void SetDamage(float multiplier) = 0;

  virtual EnemyType Type() const = 0;
  /// A soldier's is drawn anew at each call.
  virtual EnemySuitType SuitType() const = 0;

  std::string Id;
  Ref<ISensor> Sensor;
  CollectibleType DropItemType = CollectibleType::Empty;
  std::string WeaponKey = "ak47";
};

/// The plain soldier, and the base of the other kinds. It is placed in a level or taken from a pool.
class Enemy : public View, public IMortal, public IEnemy {
 public:
  PoolState State = PoolState::Sleep;
  Ref<SkinnedMeshRenderer> BodyModel;
  Ref<MeshRenderer> WeaponModel;
  /// A template may name one; hits play nothing.
  Ref<Object> ImpactEffect;
  float DamageMultiplier = 1;
  /// Its body goes back to a pool.
  bool IsTempEnemy = false;
  /// A static boss never fights, and is caught where another would flee.
  bool IsStatic = false;

  /// The pools, in the order that they are filled.
  static constexpr std::array PoolNames{kSniperPool, kSoldierPool};

  /// Fills both pools, with `count` each, for the level that has just loaded.
  static void Pool(int count);
  /// A pooled enemy, woken as the record says. Warns and gives nothing when its pool has none.
  static Ref<Object> Get(const PoolEnemyVo& vo);

  void Wake() override;
  void SetSuit(const EnemySuitVo& suit, EnvironmentType environment) override;
  void SetWeapon(const ItemVo& weapon) override;
  void Remove() override;
  void SetFireSpeed(float seconds) override;
  void SetHealth(float health) override;
  void SetDamage(float multiplier) override { DamageMultiplier = multiplier; }
  EnemyType Type() const override { return EnemyType::Soldier; }
  EnemySuitType SuitType() const override;

  /// One that does ignores Move and TurnBack.
  virtual bool HoldsItsPost() const { return false; }
  void Move(Vec3 target);
  void TurnBack();
  void Fire(const Ref<Object>& target);
  void Throw(Vec3 target);

  void Yield() override { IsStatic ? Catched() : DropItem(); }
  void DropItem() { Dispatch(EnemyEvent::DropItem); }
  /// It changes sides, and can no longer be hit.
  void Catched();

  void Dead(bool isBullet) override;
  void Damaged() override;

  void Describe(Fields& fields) override;
  void OnStart() override;

 protected:
  /// Gives the gun the weapon's values, with this enemy's damage and that many times its range.
  FireBehaviour& LoadGun(const ItemVo& weapon, float rangeFactor);
  /// What becomes of a placed enemy once its body has sunk.
  virtual void Leave() { Remove(); }
  /// The wake of a kind that never walks: its legs are left as they are, and it starts whole and ready to fire.
  void WakeAtPost();

 private:
  void WakeFromPool(const PoolEnemyVo& vo);
  void Return();
  void Sleep();
  void FindSensor();
  Routine SinkAway();
};

/// Dresses and arms its enemy for the level, and reports what happens to it.
class EnemyMediator : public Mediator<IEnemy> {
  Inject<ITrooperModel> trooperModel;
  Inject<IItemModel> itemModel;
  Inject<IGameModel> gameModel;
  Inject<IConfigModel> configModel;
  Inject<IMissionModel> missionModel;

  void OnRegister() override;
  void Equip();
  void SetGrenadeDamageScale();
  void OnPreDead(bool isBullet);
  void OnDead();
  void OnDropItem();
  void OnCatched();
  void OnTeamCreated();
  void OnLevelCameraReady();
};

/// From now on the unit is switched on whenever it comes into view. Nothing for one without a CullAnimator.
void StartCulling(const Object& unit);

}  // namespace game
