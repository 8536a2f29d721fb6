#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/enemies/spawning/pool_enemy_vo.h"

namespace game {

class ITeamModel;

enum class EnemyBaseState { Ready, Spawning, InCooldown, Pause };

/// A base's strength from one level-up on. The ratios weigh the types against each other.
struct EnemyLevelData {
  /// A label for the level's author.
  int Id = 0;
  int GuardianRatio = 0;
  int WarriorRatio = 0;
  int BigRatio = 0;
  int SniperRatio = 0;
  int MaxEnemyCount = 0;

  void Describe(Fields& fields);
};

/// A place that brings enemies out of the pools. It is a direct child of the EnemyManager.
class IEnemyBase {
 public:
  virtual ~IEnemyBase() = default;

  /// `targets` are the squad's troopers.
  virtual void Init(std::vector<Ref<Object>> targets) = 0;
  /// Orders that many more enemies, which come one after another.
  virtual void EnemySpawn(int count) = 0;
  /// A level-up: moves on to the next row of its data, or keeps the last.
  virtual void SetCurrentLevelEnemyMap(const EnemyTypeMap& types) = 0;
  virtual void RemoveActiveEnemysById(const std::string& id) = 0;

  EnemyBaseState State = EnemyBaseState::Ready;
  bool IsInit = false;
  /// It takes no refills until one of its enemies dies.
  bool IsFull = false;
  /// The manager never refills it.
  bool IsTriggerOnly = false;
  int MaxEnemyCount = 0;
  /// Level-ups so far, less one.
  int CurrentLevel = -1;
};

class EnemyBase : public View, public IEnemyBase {
 public:
  std::vector<EnemyLevelData> LevelDatas;
  Ref<Object> Door;
  float CoolDownTime = 5;
  /// The maximum until a row of LevelDatas gives another.
  int EnemyCount = 0;

  /// What it has brought and has not died, by id.
  std::map<std::string, Ref<Object>> ActiveEnemys;
  /// Each type once for each unit of its ratio.
  std::vector<PoolEnemyTypes> EnemyTypeList;
  /// Spawns still to come.
  int SpawnCount = 0;
  std::vector<Ref<Object>> Targets;
  /// The record of the spawn under way: the type map's own, written in place.
  std::shared_ptr<PoolEnemyVo> EnemyVo;

  void Init(std::vector<Ref<Object>> targets) override;
  void EnemySpawn(int count) override;
  void SetCurrentLevelEnemyMap(const EnemyTypeMap& types) override;
  void RemoveActiveEnemysById(const std::string& id) override;

  void Describe(Fields& fields) override;

 protected:
  /// Brings enemies until none is still to come.
  virtual Routine Spawn() = 0;
  Routine Cooldown();
  /// Null when the list is empty or the level has no record of the type drawn.
  std::shared_ptr<PoolEnemyVo> GetRandomEnemyVo() const;
  /// Brings a soldier at the door that goes for the squad.
  void BringAtDoor();
  void Bring(std::shared_ptr<PoolEnemyVo> vo, Vec3 position, std::string pool);

  EnemyTypeMap _currentLevelEnemyMap;

 private:
  std::string GetRandomEnemyId() const;
};

/// Brings warriors at its door, up to its EnemyCount.
class NormalEnemyBase : public EnemyBase {
 public:
  void SetCurrentLevelEnemyMap(const EnemyTypeMap& types) override;

 protected:
  Routine Spawn() override;
};

/// Brings a mix around its door. It takes no refills while a trooper is in its trigger, nor for a while after.
class AreaEnemyBase : public EnemyBase {
 public:
  /// Metres.
  int SpawnRange = 0;
  /// The spawn point found last.
  Vec3 RandomPos = kZero;

  void Describe(Fields& fields) override;
  void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  Routine Spawn() override;

 private:
  std::optional<Vec3> FindSpawnPoint() const;
};

/// Brings a mix at its door. It fills up again only when a trooper enters its trigger, and then rests.
class CaveEnemyBase : public EnemyBase {
 public:
  void Init(std::vector<Ref<Object>> targets) override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  Routine Spawn() override;
};

/// Switches the NavObstacle beside it on while a trooper is in its trigger.
class CaveBlocker : public Component {
 public:
  void OnStart() override { Block(false); }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Block(bool blocked);
};

class EnemyBaseMediator : public Mediator<IEnemyBase> {
  Inject<ITeamModel> teamModel;

  void OnRegister() override;
  void OnTeamCreated();
};

}  // namespace game
