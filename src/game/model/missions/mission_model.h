#pragma once

#include "game/model/missions/mission.h"

namespace game {

class IResultModel;

struct MissionGroupVo {
  SharedList<MissionVo> MissionList;
  SharedList<LevelVo> LevelList;
};

/// The campaign, and the formulas for a finished level. A look-up that finds nothing gives null.
class IMissionModel {
 public:
  virtual ~IMissionModel() = default;

  /// Whether the current level is the last of its mission.
  virtual bool IsMissionCompleted() const = 0;
  virtual const SharedList<MissionVo>& List() const = 0;
  /// Marks the current level's quests as not completed.
  virtual void ResetCurrentLevel() = 0;
  /// With enough stars for the mission after the current one: opens its levels and makes the first of them current.
  virtual void NextMission(int starCount) = 0;
  /// Also makes its mission current. Does nothing for an unknown id.
  virtual void SetCurrentLevelById(int id) = 0;
  /// Makes the current level's mission current, whatever the id.
  virtual void SetCurrentById(int id) = 0;
  /// Completes the current level's next quest of that type and raises GamePlayEvent::QuestCompleted with it.
  virtual void SetQuestCompleted(QuestType type) = 0;
  /// Does nothing while loaded. Throws ContentError for a mistake in the table or in a level.
  virtual void Load() = 0;
  /// Also works out afresh how many stars open each mission.
  virtual void Load(const MissionGroupVo& group) = 0;
  virtual std::shared_ptr<LevelVo> GetLevelById(int id) const = 0;
  virtual std::shared_ptr<MissionVo> GetById(int id) const = 0;
  virtual int LevelCount() const = 0;
  virtual int MissionCount() const = 0;
  /// 0 when there is none.
  virtual int LastLevelIdByMissionId(int id) const = 0;
  /// The first level that is open and has no star. The campaign's last level is never the answer.
  virtual std::shared_ptr<LevelVo> GetFirstlockLevel() const = 0;
  /// Whether the current level has a Defend quest.
  virtual bool HasSurvivalQuest() const = 0;
  virtual void Reset() = 0;

  // The formulas. Those for the score and the stars throw for an unknown level.

  /// Each civilian left alive earns `CivilDeadScore`.
  virtual int calculateScore(int levelId, int deadCivil, int deadEnemy, int completedQuest, int CivilDeadScore,
                             int EnemyDeadScore, int QuestCompletedScore) const = 0;
  virtual int calculateStarFromScore(int levelId, int score) const = 0;
  virtual int calculateXp(int oldStarCount, bool isCompletedBefore, int newStarCount, int levelId) const = 0;
  /// What this run adds to the level's best medal value, never less than 0. A new best is stored in `oldResult`.
  virtual int calculateMedalCount(ResultVo& oldResult, int levelId, int starCount, std::string_view medalIndexList,
                                  int medalMultiplier) const = 0;

  /// Both null until a level is made current.
  std::shared_ptr<MissionVo> Current;
  std::shared_ptr<LevelVo> CurrentLevel;
};

class MissionModel : public Service, public IMissionModel {
 public:
  bool IsMissionCompleted() const override;
  const SharedList<MissionVo>& List() const override { return _list; }
  void ResetCurrentLevel() override;
  void NextMission(int starCount) override;
  void SetCurrentLevelById(int id) override;
  void SetCurrentById(int id) override;
  void SetQuestCompleted(QuestType type) override;
  void Load() override;
  void Load(const MissionGroupVo& group) override;
  std::shared_ptr<LevelVo> GetLevelById(int id) const override;
  std::shared_ptr<MissionVo> GetById(int id) const override;
  int LevelCount() const override { return static_cast<int>(_levelList.size()); }
  int MissionCount() const override { return static_cast<int>(_list.size()); }
  int LastLevelIdByMissionId(int id) const override;
  std::shared_ptr<LevelVo> GetFirstlockLevel() const override;
  bool HasSurvivalQuest() const override;
  void Reset() override;
  int calculateScore(int levelId, int deadCivil, int deadEnemy, int completedQuest, int CivilDeadScore,
                     int EnemyDeadScore, int QuestCompletedScore) const override;
  int calculateStarFromScore(int levelId, int score) const override;
  int calculateXp(int oldStarCount, bool isCompletedBefore, int newStarCount, int levelId) const override;
  int calculateMedalCount(ResultVo& oldResult, int levelId, int starCount, std::string_view medalIndexList,
                          int medalMultiplier) const override;

 private:
  /// False, after a warning, when the group has no mission or no level.
  bool Index(const MissionGroupVo& group);
  const LevelVo& RequireLevel(int id) const;

  Inject<IResultModel> resultModel;
  SharedList<MissionVo> _list;
  SharedList<LevelVo> _levelList;
  bool _isLoaded = false;
};

}  // namespace game
