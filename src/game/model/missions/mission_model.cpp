#include "game/model/missions/mission_model.h"

#include "game/core/events/events.h"
#include "game/model/missions/result_model.h"
#include "game/model/table.h"

namespace game {

namespace {

constexpr auto kTable = "MissionData";
constexpr int kFirstWinXp = 501;
constexpr int kStarsPerLevel = 3;

/// A mission as the table gives it. The rest of its record follows from the order of the rows and of the levels.
struct MissionRow {
  int UnlockStarCount = 0;
  Data Levels;

  void Describe(Fields& fields) {
    fields("UnlockStarCount", UnlockStarCount);
    fields.Require("Levels", Levels);
  }
};

struct MissionDataObject {
  std::vector<MissionRow> MissionList;

  void Describe(Fields& fields) { fields("MissionList", MissionList); }
};

/// The "mission" member of the scene of the level with that id.
std::shared_ptr<LevelVo> ReadLevel(const Data& id) {
  const std::string scene = fmt::format("level{}", id.As<int>());
  if (!Content::Has("scenes", scene)) id.Fail(fmt::format("expected a scene \"{}\"", scene));
  const Data file = Content::ReadData("scenes", scene);
  if (!file["mission"].IsMap()) file.Fail("expected a field \"mission\"");

  const auto level = file["mission"].As<std::shared_ptr<LevelVo>>();
  level->Id = id.As<int>();
  for (int order = 0; const auto& quest : level->QuestList) {
    quest->Id = quest->MetaOrder = ++order;
    quest->LevelId = level->Id;
  }
  for (int order = 0; RewardVo & reward : level->RewardList) {
    reward.Id = ++order;
    reward.LevelId = level->Id;
  }
  return level;
}

MissionGroupVo ReadCampaign() {
  MissionGroupVo campaign;
  const auto& rows = RequireTable<MissionDataObject>(kTable).MissionList;
  for (int id = 0; const MissionRow& row : rows) {
    ++id;
    const Data::List& levelIds = row.Levels.Items();
    campaign.MissionList.push_back(std::make_shared<MissionVo>(MissionVo{
        .MetaIndex = id,
        .NextMissionId = id < std::ssize(rows) ? id + 1 : 0,
        .PreMissionId = id - 1,
        .FirstLevelId = levelIds.empty() ? 0 : levelIds.front().As<int>(),
        .UnlockStarCount = row.UnlockStarCount,
    }));
    for (std::size_t slot = 0; slot < levelIds.size(); ++slot) {
      LevelVo& level = *campaign.LevelList.emplace_back(ReadLevel(levelIds[slot]));
      level.MissionId = id;
      level.SlotIndex = static_cast<int>(slot);
      level.NextLevelId = slot + 1 < levelIds.size() ? levelIds[slot + 1].As<int>() : 0;
    }
  }
  return campaign;
}

int CountMedals(std::string_view indexList) {
  if (indexList.empty() || indexList.starts_with(',')) return 0;
  return 1 + static_cast<int>(std::count(indexList.begin(), indexList.end(), ','));
}

}  // namespace

void QuestVo::Describe(Fields& fields) {
  fields.Require("QuestType", QuestType);
  fields.Require("MetaKey", MetaKey);
  fields("IsCompulsory", IsCompulsory);
}

void RewardVo::Describe(Fields& fields) {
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
  if (!_isLoaded) _isLoaded = Index(ReadCampaign());
}

void MissionModel::Load(const MissionGroupVo& group) {
  if (_isLoaded || !Index(group)) return;
  for (const auto& mission : _missions) {
    const auto before = GetById(mission->MetaIndex - 1);
    if (!before) continue;
    const int halfItsStars = kStarsPerLevel * static_cast<int>(before->Levels.size()) / 2;
    mission->UnlockStarCount = kStarsPerLevel * (before->FirstLevelId - 1) + halfItsStars;
  }
  _isLoaded = true;
}

bool MissionModel::Index(const MissionGroupVo& group) {
  _missions.clear();
  _levels.clear();
  for (const auto& mission : group.MissionList) {
    if (GetById(mission->MetaIndex)) FailListedTwice(kTable, fmt::format("mission {}", mission->MetaIndex));
    mission->Levels.clear();
    _missions.push_back(mission);
  }
  if (_missions.empty()) {
    Log::Warning("No mission found!");
    return false;
  }
  for (const auto& level : group.LevelList) {
    if (GetLevelById(level->Id)) FailListedTwice(kTable, fmt::format("level {}", level->Id));
    const auto mission = GetById(level->MissionId);
    if (!mission) throw ContentError(fmt::format("tables/{}: expected a mission {}", kTable, level->MissionId));
    level->Mission = mission;
    mission->Levels.push_back(level);
    _levels.push_back(level);
  }
  if (_levels.empty()) Log::Warning("No level found!");
  return !_levels.empty();
}

void MissionModel::Reset() {
  Current = nullptr;
  CurrentLevel = nullptr;
  _missions.clear();
  _levels.clear();
  _isLoaded = false;
}

std::shared_ptr<LevelVo> MissionModel::GetLevelById(int id) const { return FindBy(_levels, &LevelVo::Id, id); }

std::shared_ptr<MissionVo> MissionModel::GetById(int id) const { return FindBy(_missions, &MissionVo::MetaIndex, id); }

const LevelVo& MissionModel::RequireLevel(int id) const {
  if (const auto level = GetLevelById(id)) return *level;
  throw std::out_of_range(fmt::format("There is no level {}", id));
}

int MissionModel::LastLevelIdByMissionId(int id) const {
  const auto mission = GetById(id);
  const auto last = mission ? FindBy(mission->Levels, &LevelVo::NextLevelId, 0) : nullptr;
  return last ? last->Id : 0;
}

std::shared_ptr<LevelVo> MissionModel::GetFirstlockLevel() const {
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
  const auto next = Current ? GetById(Current->MetaIndex + 1) : nullptr;
  if (!next || starCount < next->UnlockStarCount) return;
  for (const auto& level : next->Levels) resultModel->Add(level, 0);
  SetCurrentLevelById(next->FirstLevelId);
}

bool MissionModel::IsMissionCompleted() const { return CurrentLevel && CurrentLevel->NextLevelId == 0; }

bool MissionModel::HasSurvivalQuest() const {
  return CurrentLevel && FindBy(CurrentLevel->QuestList, &QuestVo::QuestType, QuestType::Defend);
}

void MissionModel::ResetCurrentLevel() {
  if (!CurrentLevel) return;
  for (const auto& quest : CurrentLevel->QuestList) quest->IsCompleted = false;
}

void MissionModel::SetQuestCompleted(QuestType type) {
  if (!CurrentLevel) return;
  const auto quest = FindBy(AllBy(CurrentLevel->QuestList, &QuestVo::QuestType, type), &QuestVo::IsCompleted, false);
  if (!quest) return;
  quest->IsCompleted = true;
  Dispatch(GamePlayEvent::QuestCompleted, quest);
}

int MissionModel::calculateScore(int levelId, int deadCivil, int deadEnemy, int completedQuest, int CivilDeadScore,
                                 int EnemyDeadScore, int QuestCompletedScore) const {
  const int civiliansAlive = RequireLevel(levelId).CivilCount - deadCivil;
  return deadEnemy * EnemyDeadScore + completedQuest * QuestCompletedScore + civiliansAlive * CivilDeadScore;
}

int MissionModel::calculateStarFromScore(int levelId, int score) const { return RequireLevel(levelId).StarsFor(score); }

int MissionModel::calculateXp(int, bool isCompletedBefore, int, int) const {
  return isCompletedBefore ? 0 : kFirstWinXp;
}

int MissionModel::calculateMedalCount(ResultVo& oldResult, int, int starCount, std::string_view medalIndexList,
                                      int medalMultiplier) const {
  if (!oldResult.MedalIndexList) oldResult.MedalIndexList.emplace();
  const int stars = std::max(starCount, std::min(oldResult.Star, kStarsPerLevel));
  const int worth = medalMultiplier * stars * CountMedals(medalIndexList);
  const int best = std::max(oldResult.MedalCount, 0);
  if (worth <= best) return 0;
  oldResult.MedalIndexList = std::string(medalIndexList);
  oldResult.MedalCount = worth;
  return worth - best;
}

}  // namespace game
