/*
 * Reads the campaign from its table and from the scenes of its levels, checks that it can be
 * played through, and then tracks the current level and rates finished runs. Load without a group
 * goes through ReadCampaign, where the Require functions compare the records with the raw rows so
 * that a mistake is told with its place. Both forms of Load end in Index, which ties missions and
 * levels together. The quest methods work on CurrentLevel and do nothing until SetCurrentLevelById
 * has set it, and the result model is told which levels open.
 */
#include "game/model/missions/mission_model.h"

#include <set>

#include "game/core/events/events.h"
#include "game/model/missions/result_model.h"
#include "game/model/table.h"

namespace game {

namespace {

constexpr auto kTable = "MissionData";
constexpr int kFirstWinXp = 501;
constexpr int kStarsPerLevel = 3;

/// A level's row of the table: where it stands in the campaign. The rest of its record is the "mission" member of
/// its scene.
struct LevelRow {
  int Id = 0;
  int MissionId = 0;
  int NextLevelId = 0;
  int SlotIndex = 0;

  void Describe(Fields& fields) {
    fields.Require("Id", Id);
    fields.Require("MissionId", MissionId);
    fields.Require("NextLevelId", NextLevelId);
    fields.Require("SlotIndex", SlotIndex);
  }
};

/// The table as it stands, so that a mistake can be told with its place.
struct MissionDataObject {
  Data MissionList;
  Data LevelList;

  void Describe(Fields& fields) {
    fields.Require("MissionList", MissionList);
    fields.Require("LevelList", LevelList);
  }
};

/// No two rows with the same number in that field; with `ordered`, the numbers run from 1 to the count of rows.
void RequireDistinct(const Data& rows, std::string_view field, std::string_view what, bool ordered) {
  std::set<std::int64_t> seen;
  for (const Data& row : rows.Items()) {
    const Data number = row[field];
    // Distinct numbers within 1 to the count leave no gap, in whatever order the rows stand. With
    // three rows, 1, 3, 2 passes, while 1, 2, 4 is reported at the 4.
    const bool inRange = !ordered || (number.Integer() >= 1 && number.Integer() <= std::ssize(rows.Items()));
    if (seen.insert(number.Integer()).second && inRange) continue;
    number.Expected(ordered ? fmt::format("a number from 1 to {} that no other {} has", rows.Items().size(), what)
                            : fmt::format("a number that no other {} has", what));
  }
}

/// The "mission" member of the scene of the level in that row.
std::shared_ptr<LevelVo> ReadLevel(const Data& rowData) {
  const auto row = rowData.As<LevelRow>();
  const std::string scene = fmt::format("level{}", row.Id);
  // Checked before the scene is read, so that the mistake is told at the Id in the table, where
  // the name of the scene comes from.
  if (!Content::Has("scenes", scene)) rowData["Id"].Fail(fmt::format("expected a scene \"{}\"", scene));
  const Data file = Content::ReadData("scenes", scene);
  const Data record = file["mission"];
  if (!record.IsMap()) file.Fail("expected a field \"mission\"");

  const auto level = record.As<std::shared_ptr<LevelVo>>();
  // LevelVo::Describe does not read these four fields, so the table row is their one source.
  level->Id = row.Id;
  level->MissionId = row.MissionId;
  level->NextLevelId = row.NextLevelId;
  level->SlotIndex = row.SlotIndex;
  // These checks take the raw record, which can still tell the place of a mistake. MetaOrder must
  // run from 1 without a gap, while the ids need only differ.
  RequireDistinct(record["QuestList"], "MetaOrder", "quest of the level", true);
  RequireDistinct(record["QuestList"], "Id", "quest of the level", false);
  RequireDistinct(record["RewardList"], "Id", "reward of the level", false);
  // The file that holds them says which level they belong to.
  for (const auto& quest : level->QuestList) quest->LevelId = level->Id;
  // The rewards are held by value, so the loop needs a reference: a copy would lose the LevelId.
  // The quests above are shared pointers and need none.
  for (RewardVo& reward : level->RewardList) reward.LevelId = level->Id;
  return level;
}

/// Each level has an id of its own, a mission, and a marker of its own on that mission's map.
void RequirePlaces(const MissionGroupVo& campaign, const MissionDataObject& table) {
  // Pairs of mission and slot, so that slot 0 of one mission does not clash with slot 0 of
  // another.
  std::set<std::pair<int, int>> slots;
  for (std::size_t index = 0; index < campaign.LevelList.size(); ++index) {
    const auto& level = campaign.LevelList[index];
    // Relies on ReadCampaign having added one level for one row, in the same order.
    const Data& row = table.LevelList.Items()[index];
    // A look-up by id gives a single object, so when two rows share an id, at least one of them
    // gets the other's level back and is reported.
    if (FindBy(campaign.LevelList, &LevelVo::Id, level->Id) != level) {
      row["Id"].Expected("a level id that no other row has");
    }
    if (!FindBy(campaign.MissionList, &MissionVo::MetaIndex, level->MissionId)) {
      row["MissionId"].Expected("the MetaIndex of a mission");
    }
    if (level->SlotIndex < 0 || !slots.emplace(level->MissionId, level->SlotIndex).second) {
      row["SlotIndex"].Expected(
          fmt::format("a place from 0 that no other level of mission {} takes", level->MissionId));
    }
  }
}

/// Winning a level opens another of its mission, and the levels of each mission follow one another from its first to
/// the one whose next is 0, each once, so that the whole campaign can be played through.
void RequireLinks(const MissionGroupVo& campaign, const MissionDataObject& table) {
  for (std::size_t index = 0; index < campaign.LevelList.size(); ++index) {
    const LevelVo& level = *campaign.LevelList[index];
    const auto next = FindBy(campaign.LevelList, &LevelVo::Id, level.NextLevelId);
    // A link is good when it is 0, or when it leads to a level that exists, belongs to the same
    // mission and is not the level itself.
    if (level.NextLevelId == 0 || (next && next->MissionId == level.MissionId && next != campaign.LevelList[index])) {
      continue;
    }
    table.LevelList.Items()[index]["NextLevelId"].Expected(
        fmt::format("0 or the id of another level of mission {}", level.MissionId));
  }
  for (std::size_t index = 0; index < campaign.MissionList.size(); ++index) {
    const MissionVo& mission = *campaign.MissionList[index];
    const auto ofMission = AllBy(campaign.LevelList, &LevelVo::MissionId, mission.MetaIndex);
    // Follows the links from FirstLevelId. Levels 1, 2, 3 with the links 2, 3, 0 visit three of
    // three and pass. Links of 2, 0, 0 reach the end after two of three and are reported, as is a
    // mission without levels, whose walk never starts.
    std::set<int> visited;
    bool ends = false;
    for (auto level = FindBy(ofMission, &LevelVo::Id, mission.FirstLevelId); level && !ends;
         level = FindBy(ofMission, &LevelVo::Id, level->NextLevelId)) {
      // A level met twice means that the links form a circle. Without this stop the walk would not
      // end.
      if (!visited.insert(level->Id).second) break;
      ends = level->NextLevelId == 0;
    }
    if (ends && visited.size() == ofMission.size()) continue;
    table.MissionList.Items()[index]["FirstLevelId"].Expected(
        fmt::format("the first of the levels of mission {}, each of which names the next by its NextLevelId until the "
                    "last names 0",
                    mission.MetaIndex));
  }
}

MissionGroupVo ReadCampaign() {
  const auto& table = RequireTable<MissionDataObject>(kTable);
  MissionGroupVo campaign;
  for (const Data& row : table.MissionList.Items()) {
    if (!row.IsMap()) row.Expected("a mission");
    campaign.MissionList.push_back(row.As<std::shared_ptr<MissionVo>>());
  }
  // Has to come before the levels, whose MissionId is looked up among these numbers.
  RequireDistinct(table.MissionList, "MetaIndex", "mission", true);
  // Without any mission the model warns and stays unloaded, whatever the levels hold.
  if (campaign.MissionList.empty()) return campaign;
  for (const Data& row : table.LevelList.Items()) campaign.LevelList.push_back(ReadLevel(row));
  // Goes before RequireLinks, which looks levels up by id and so needs the ids to be distinct.
  RequirePlaces(campaign, table);
  // Without any level the model warns and stays unloaded.
  if (!campaign.LevelList.empty()) RequireLinks(campaign, table);
  return campaign;
}

// Counts the pieces by their commas: "0,2" has one comma and gives 2. An empty list, or one that
// begins with a comma, gives 0.
int CountMedals(std::string_view indexList) {
  if (indexList.empty() || indexList.starts_with(',')) return 0;
  return 1 + static_cast<int>(std::count(indexList.begin(), indexList.end(), ','));
}

}  // namespace

// Levels is not read here, because Index fills it from the levels' MissionId.
void MissionVo::Describe(Fields& fields) {
  fields.Require("MetaIndex", MetaIndex);
  fields("NextMissionId", NextMissionId);
  fields("PreMissionId", PreMissionId);
  fields.Require("FirstLevelId", FirstLevelId);
  fields.Require("UnlockStarCount", UnlockStarCount);
  fields("MinVersion", MinVersion);
}

// LevelId is left to ReadLevel, and IsCompleted belongs to the run being played, so neither is
// read.
void QuestVo::Describe(Fields& fields) {
  fields.Require("Id", Id);
  fields.Require("MetaOrder", MetaOrder);
  fields.Require("QuestType", QuestType);
  fields.Require("MetaKey", MetaKey);
  fields("IsCompulsory", IsCompulsory);
}

void RewardVo::Describe(Fields& fields) {
  fields.Require("Id", Id);
  fields("RewardType", RewardType);
  fields.Require("Count", Count);
  fields("CurrencyType", CurrencyType);
  fields("ItemKey", ItemKey);
}

void LevelVo::Describe(Fields& fields) {
  fields.Require("MaxTrooper", MaxTrooper);
  fields("Cost", Cost);
  fields("MissionLevelType", MissionLevelType);
  fields("Xp", Xp);
  fields("RewardList", RewardList);
  ReadRows(fields, "QuestList", QuestList);
  fields.Require("StarDownLimit", StarDownLimit);
  fields.Require("StarUpLimit", StarUpLimit);
  fields("GrenadeCount", GrenadeCount);
  fields("DisableAirStrike", DisableAirStrike);
  fields("MedalMultiplier", MedalMultiplier);
  fields("EnvironmentType", EnvironmentType);
  fields("SuitStyle", SuitStyle);
  fields("TerrainKey", TerrainKey);
  fields("CivilCount", CivilCount);
}

void MissionModel::Load() {
  // When Index returns false or something throws, `_isLoaded` stays false and a later Load tries
  // again.
  if (!_isLoaded) _isLoaded = Index(ReadCampaign());
}

void MissionModel::Load(const MissionGroupVo& group) {
  if (_isLoaded || !Index(group)) return;
  for (const auto& mission : _list) {
    const auto before = GetById(mission->MetaIndex - 1);
    if (!before) continue;
    // Multiplies before it halves, and rounds down: five levels give 15 / 2 = 7.
    const int halfItsStars = kStarsPerLevel * static_cast<int>(before->Levels.size()) / 2;
    // All the stars of the levels numbered before the previous mission, plus half of that
    // mission's own. If it starts at level 11 and has 10 levels, this gives 3 * 10 + 15 = 45. A
    // mission with none before it keeps the count it came with.
    mission->UnlockStarCount = kStarsPerLevel * (before->FirstLevelId - 1) + halfItsStars;
  }
  _isLoaded = true;
}

bool MissionModel::Index(const MissionGroupVo& group) {
  _list.clear();
  _levelList.clear();
  for (const auto& mission : group.MissionList) {
    // Looks in `_list` while it is being filled, so the second mission with a number finds the
    // first.
    if (GetById(mission->MetaIndex)) FailListedTwice(kTable, fmt::format("mission {}", mission->MetaIndex));
    // The mission objects are shared with the group, and indexing the same group again would
    // otherwise append its levels a second time.
    mission->Levels.clear();
    _list.push_back(mission);
  }
  if (_list.empty()) {
    Log::Warning("No mission found!");
    return false;
  }
  for (const auto& level : group.LevelList) {
    if (GetLevelById(level->Id)) FailListedTwice(kTable, fmt::format("level {}", level->Id));
    const auto mission = GetById(level->MissionId);
    if (!mission) throw ContentError(fmt::format("tables/{}: expected a mission {}", kTable, level->MissionId));
    // A weak pointer, because the mission already owns its levels: two strong ones would keep each
    // other alive after Reset.
    level->Mission = mission;
    mission->Levels.push_back(level);
    _levelList.push_back(level);
  }
  if (_levelList.empty()) Log::Warning("No level found!");
  // Without levels the missions stay in `_list`, but the caller leaves the model marked as not
  // loaded.
  return !_levelList.empty();
}

// Drops the current mission and level too, which would otherwise keep objects of the old campaign
// alive. Clearing `_isLoaded` is what lets the next Load do its work.
void MissionModel::Reset() {
  Current = nullptr;
  CurrentLevel = nullptr;
  _list.clear();
  _levelList.clear();
  _isLoaded = false;
}

std::shared_ptr<LevelVo> MissionModel::GetLevelById(int id) const { return FindBy(_levelList, &LevelVo::Id, id); }

std::shared_ptr<MissionVo> MissionModel::GetById(int id) const { return FindBy(_list, &MissionVo::MetaIndex, id); }

const LevelVo& MissionModel::RequireLevel(int id) const {
  // The reference outlives the local pointer because `_levelList` owns the level too. It must not
  // be kept past a Reset.
  if (const auto level = GetLevelById(id)) return *level;
  throw std::out_of_range(fmt::format("There is no level {}", id));
}

int MissionModel::LastLevelIdByMissionId(int id) const {
  const auto mission = GetById(id);
  // The last level is known by its link of 0, not by the highest id.
  const auto last = mission ? FindBy(mission->Levels, &LevelVo::NextLevelId, 0) : nullptr;
  return last ? last->Id : 0;
}

std::shared_ptr<LevelVo> MissionModel::GetFirstlockLevel() const {
  // Counts ids up from 1 and stops short of LevelCount(), so with 30 levels the last one tried is
  // 29. A level without a result is not open yet and is passed over.
  for (int id = 1; id < LevelCount(); ++id) {
    if (const auto result = resultModel->GetById(id); result && result->Star == 0) return result->Level;
  }
  return nullptr;
}

void MissionModel::SetCurrentLevelById(int id) {
  const auto level = GetLevelById(id);
  if (!level) return;
  CurrentLevel = level;
  Current = level->Mission.lock();
}

void MissionModel::SetCurrentById(int) {
  if (CurrentLevel) Current = CurrentLevel->Mission.lock();
}

void MissionModel::NextMission(int starCount) {
  // The next mission is the one numbered one higher; NextMissionId plays no part. After the last
  // mission, or with too few stars, nothing changes.
  const auto next = Current ? GetById(Current->MetaIndex + 1) : nullptr;
  if (!next || starCount < next->UnlockStarCount) return;
  // Having a result is what opens a level, so this opens the whole mission at once.
  for (const auto& level : next->Levels) resultModel->Add(level, 0);
  SetCurrentLevelById(next->FirstLevelId);
}

bool MissionModel::IsMissionCompleted() const { return CurrentLevel && CurrentLevel->NextLevelId == 0; }

bool MissionModel::HasSurvivalQuest() const {
  return CurrentLevel && FindBy(CurrentLevel->QuestList, &QuestVo::QuestType, QuestType::Defend);
}

void MissionModel::ResetCurrentLevel() {
  if (!CurrentLevel) return;
  // The quests are the campaign's own objects, so marks from one run would still stand in the
  // next.
  for (const auto& quest : CurrentLevel->QuestList) quest->IsCompleted = false;
}

void MissionModel::SetQuestCompleted(QuestType type) {
  if (!CurrentLevel) return;
  // Takes one open quest for one call: two quests of the same type need two calls, and a third
  // does nothing and raises no event.
  const auto quest = FindBy(AllBy(CurrentLevel->QuestList, &QuestVo::QuestType, type), &QuestVo::IsCompleted, false);
  if (!quest) return;
  // Set before the event goes out, so that its listeners see the quest as completed.
  quest->IsCompleted = true;
  Dispatch(GamePlayEvent::QuestCompleted, quest);
}

int MissionModel::calculateScore(int levelId, int deadCivil, int deadEnemy, int completedQuest, int CivilDeadScore,
                                 int EnemyDeadScore, int QuestCompletedScore) const {
  // With 5 civilians of whom 2 died, 3 count. At 20 points each, with 10 enemies at 10 and one
  // quest at 50, the score is 100 + 50 + 60 = 210.
  const int civiliansAlive = RequireLevel(levelId).CivilCount - deadCivil;
  return deadEnemy * EnemyDeadScore + completedQuest * QuestCompletedScore + civiliansAlive * CivilDeadScore;
}

int MissionModel::calculateStarFromScore(int levelId, int score) const { return RequireLevel(levelId).StarsFor(score); }

// The first win pays a fixed amount and later ones nothing; stars and level do not matter.
int MissionModel::calculateXp(int, bool isCompletedBefore, int, int) const {
  return isCompletedBefore ? 0 : kFirstWinXp;
}

int MissionModel::calculateMedalCount(ResultVo& oldResult, int, int starCount, std::string_view medalIndexList,
                                      int medalMultiplier) const {
  // Done before the early return, so the list holds a value after a call even when the run brings
  // nothing new.
  if (!oldResult.MedalIndexList) oldResult.MedalIndexList.emplace();
  // Uses the better of this run's stars and the earlier ones, the latter capped at three. A
  // one-star replay of a level once won with three still counts three.
  const int stars = std::max(starCount, std::min(oldResult.Star, kStarsPerLevel));
  const int worth = medalMultiplier * stars * CountMedals(medalIndexList);
  // A negative stored value counts as 0, so that it cannot raise the difference paid out.
  const int best = std::max(oldResult.MedalCount, 0);
  if (worth <= best) return 0;
  oldResult.MedalIndexList = std::string(medalIndexList);
  oldResult.MedalCount = worth;
  // Pays just the gain over the best so far. Two medals with three stars and a multiplier of 1 are
  // worth 6; with a best of 4 this gives 2 and stores 6, and the same run again gives 0.
  return worth - best;
}

}  // namespace game
