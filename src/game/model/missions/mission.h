#pragma once

#include <optional>

#include "game/model/wallet/currency.h"

namespace game {

struct MissionVo;

struct QuestVo {
  game::QuestType QuestType = game::QuestType::Collect;
  std::string MetaKey;  ///< The key of its text; it also selects the quest's processor.
  int Id = 0;
  bool IsCompulsory = true;
  int LevelId = 0;
  int MetaOrder = 0;  ///< Its place in the level, from 1.
  bool IsCompleted = false;

  void Describe(Fields& fields);
};

/// What every win of a level pays.
struct RewardVo {
  game::RewardType RewardType = game::RewardType::Currency;
  int Count = 0;
  int Id = 0;
  int LevelId = 0;
  game::CurrencyType CurrencyType = game::CurrencyType::Coin;
  std::string ItemKey;

  void Describe(Fields& fields);
};

/// A level of the campaign: its row of the table "MissionData", and the "mission" member of its scene for the rest.
struct LevelVo {
  int Id = 0;  ///< From 1; its scene is "level<Id>".
  int MissionId = 0;
  int NextLevelId = 0;  ///< 0 for the last level of a mission.
  int MaxTrooper = 1;
  CurrencyVo Cost;
  game::MissionLevelType MissionLevelType = game::MissionLevelType::Attack;
  float Xp = 0;
  std::vector<RewardVo> RewardList;
  SharedList<QuestVo> QuestList;
  int StarDownLimit = 0;  ///< The score that earns two stars.
  int StarUpLimit = 0;    ///< The score that earns three.
  int GrenadeCount = 0;
  bool DisableAirStrike = false;
  int MedalMultiplier = 1;
  game::EnvironmentType EnvironmentType = game::EnvironmentType::RuralAreas;
  game::SuitStyle SuitStyle = game::SuitStyle::Combat;
  std::weak_ptr<MissionVo> Mission;    ///< Set when the campaign loads.
  int SlotIndex = 0;                   ///< Its place on the mission's map, from 0.
  std::string TerrainKey = "terrain";  ///< The bundle that holds what all maps share.
  int CivilCount = 0;

  /// From 1 to 3.
  int StarsFor(int score) const { return score < StarDownLimit ? 1 : score >= StarUpLimit ? 3 : 2; }

  void Describe(Fields& fields);
};

/// A group of levels that opens as one.
struct MissionVo {
  int MetaIndex = 0;  ///< Its id, from 1.
  int NextMissionId = 0;
  int PreMissionId = 0;
  int FirstLevelId = 0;
  int UnlockStarCount = 0;  ///< The stars, over all levels, that open it.
  float MinVersion = 0;
  SharedList<LevelVo> Levels;  ///< Set when the campaign loads.

  void Describe(Fields& fields);
};

/// The player's best on one level. Having a result at all is what opens the level.
struct ResultVo {
  ResultVo() = default;
  ResultVo(int score, int star, bool completed, int levelId, int medalCount, std::string medalIndexList);

  int Id = 0;
  int Score = 0;
  int Star = 0;
  bool IsLevelCompleted = false;
  int LevelId = 0;
  int Plays = 0;
  std::int64_t LastPlayedAt = 0;  ///< Seconds since 1970 UTC.
  int TotalPlaySeconds = 0;
  int BestTimeSeconds = 0;
  std::shared_ptr<LevelVo> Level;             ///< Not saved; null when the campaign has no such level.
  std::optional<std::string> MedalIndexList;  ///< The medals picked up, as in "0,2".
  int MedalCount = 0;                         ///< The most medals that a run of this level was worth.

  /// MedalIndexList as numbers, without any piece that is none.
  std::vector<int> CollectedIndexList() const;
  void SetCollectedIndexList(const std::vector<int>& indices);
};

}  // namespace game
