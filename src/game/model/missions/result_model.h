#pragma once

#include <set>

#include "game/model/missions/mission.h"

namespace game {

class IMissionModel;
class IPlayerModel;

/// The player's result on each open level, and the tally of the running one. Saving is up to the caller.
class IResultModel {
 public:
  virtual ~IResultModel() = default;

  /// Opens the level, or raises its score if it is open.
  virtual void Add(std::shared_ptr<LevelVo> level, int score) = 0;
  /// Merges a finished run into the level's result.
  virtual void Add(std::shared_ptr<ResultVo> run) = 0;
  /// Opens the level for this run only; a later Add makes it last.
  virtual void AddDebugSession(std::shared_ptr<LevelVo> level) = 0;
  /// Null for a level that is not open.
  virtual std::shared_ptr<ResultVo> GetById(int levelId) const = 0;
  /// Forgets the results until the next Load. The saved ones stay as they are.
  virtual void Reset() = 0;
  virtual void Load() = 0;
  virtual int GetTotalStarCount() const = 0;
  /// The level of GetLastResult.
  virtual std::shared_ptr<LevelVo> CurrentLevel() const = 0;
  /// Where the player goes on: the level opened after the last one with a star.
  virtual int GetCurrentLevelId() const = 0;
  /// On the mission model's current level.
  virtual int CalculateStarCount(int score) const = 0;
  /// The run that was merged last, or the result of a level opened since. Null before either.
  virtual std::shared_ptr<ResultVo> GetLastResult() const = 0;

  void ResetData() { CivilDead = EnemyDead = QuestCompleted = 0; }

  int CivilDead = 0;
  int EnemyDead = 0;
  int QuestCompleted = 0;
};

class ResultModel : public Service, public IResultModel {
 public:
  void Add(std::shared_ptr<LevelVo> level, int score) override;
  void Add(std::shared_ptr<ResultVo> run) override;
  void AddDebugSession(std::shared_ptr<LevelVo> level) override;
  std::shared_ptr<ResultVo> GetById(int levelId) const override;
  void Reset() override;
  void Load() override;
  int GetTotalStarCount() const override;
  std::shared_ptr<LevelVo> CurrentLevel() const override { return _lastResult ? _lastResult->Level : nullptr; }
  int GetCurrentLevelId() const override;
  int CalculateStarCount(int score) const override;
  std::shared_ptr<ResultVo> GetLastResult() const override { return _lastResult; }

 private:
  void Index(std::shared_ptr<ResultVo> result);
  /// Moves the result of a debug session into the save.
  void Promote(const std::shared_ptr<ResultVo>& result);

  Inject<IPlayerModel> playerModel;
  Inject<IMissionModel> missionModel;
  SharedList<ResultVo> _map;  ///< One for each level, in the order they were opened.
  std::set<int> _debugSessionIds;
  std::shared_ptr<ResultVo> _lastResult;
};

}  // namespace game
