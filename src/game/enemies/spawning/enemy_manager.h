#pragma once

#include <vector>

#include "game/enemies/spawning/pool_enemy_vo.h"

namespace game {

class IEnemyBase;
class IGameModel;
class IStatisticModel;
class RemainingEnemyPointers;

/// Keeps a level's bases filled. They are its direct children; every placed enemy lies somewhere below it.
class EnemyManager : public View {
 public:
  /// One record for each type that the bases bring.
  std::vector<std::shared_ptr<game::PoolEnemyVo>> PoolEnemyVo;
  /// Empty until Init.
  std::vector<Ref<IEnemyBase>> EnemySpawners;
  /// Refills stop at this count. Each base adds its own maximum when it is started.
  int MaxEnemyCount = 0;
  /// Kept by the mediator.
  int EnemyCount = 0;
  /// Stops all refilling.
  bool IsTimeOut = false;

  /// Collects the bases, levels them up, and fills them a moment later.
  void Init();
  /// Starts one more round of refills.
  void OnEnemyDead();
  void OnTimeOut() { IsTimeOut = true; }

  void Describe(Fields& fields) override;

 private:
  EnemyTypeMap SetCurrentLevelEnemyTypes() const;
  void OnLevelUp();
  /// The first fill of the bases, a moment after Init.
  Routine WaitForInit();
  Routine StartEnemySpawner();
};

/// Counts the level's enemies, and points out the last few when the player cannot find them.
class EnemyManagerMediator : public Mediator<EnemyManager> {
 public:
  /// Pointers are offered while at most this many enemies are left,
  static constexpr int PointerThreshold = 3;
  /// and that many seconds after the last death.
  static constexpr float PointerDelay = 60;

 private:
  Inject<IGameModel> gameModel;
  Inject<IStatisticModel> statisticModel;

  void OnRegister() override;
  void OnRemove() override;
  void OnTeamCreated();
  void OnKilled();
  void OnEnemyBorn();
  void OnTimeOut();
  void OnLevelUp(const EnemyTypeMap& types);
  /// Starts the bases a moment after the landing, and announces the count.
  Routine WaitForEnemyCount();
  void UpdateEnemycount();
  void OnEnemyDied();
  void RestartPointerTimer();
  Routine ShowPointersAfterDelay();
  bool FewAreLeft() const;
  void ShowRemainingEnemyPointers();

  /// Those placed in the level.
  std::vector<Ref<Object>> _enemies;
  int _killCount = 0;
  RoutineHandle _pointerTimer;
  Ref<RemainingEnemyPointers> _pointers;
};

}  // namespace game
