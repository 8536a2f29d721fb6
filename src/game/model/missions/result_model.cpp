/*
 * Tracks the result of each open level by sharing the same objects between _map and the player's
 * saved Results, so a change made through one shows in the other. A debug session's result stays
 * in _map alone until a later Add promotes it. Load fills _map from the player record, so it has
 * to run again after a Reset or after that record is replaced.
 */
#include "game/model/missions/result_model.h"

#include <fmt/ranges.h>

#include <sstream>

#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/saturated.h"

namespace game {

namespace {

std::shared_ptr<ResultVo> Opened(std::shared_ptr<LevelVo> level, int score) {
  auto result = std::make_shared<ResultVo>();
  // The id is read before the level is moved away, and level must not be null.
  result->LevelId = level->Id;
  result->Level = std::move(level);
  result->Score = score;
  return result;
}

}  // namespace

ResultVo::ResultVo(int score, int star, bool completed, int levelId, int medalCount, std::string medalIndexList)
    : Score(score),
      Star(star),
      IsLevelCompleted(completed),
      LevelId(levelId),
      MedalIndexList(std::move(medalIndexList)),
      MedalCount(medalCount) {}

std::vector<int> ResultVo::CollectedIndexList() const {
  std::vector<int> indices;
  std::istringstream list(MedalIndexList.value_or(""));
  for (std::string text; std::getline(list, text, ',');) {
    std::istringstream piece(text);
    std::string rest;
    // A piece counts if one number fills it: "4, 7,x,2 5" gives 4 and 7, since x is no number and
    // "2 5" has something left over.
    if (int index = 0; piece >> index && !(piece >> rest)) indices.push_back(index);
  }
  return indices;
}

void ResultVo::SetCollectedIndexList(const std::vector<int>& indices) {
  MedalIndexList = fmt::format("{}", fmt::join(indices, ","));
}

void ResultModel::Add(std::shared_ptr<LevelVo> level, int score) {
  if (!level) return;
  if (const auto stored = GetById(level->Id)) {
    stored->Score = std::max(stored->Score, score);
    Promote(stored);
  } else {
    Add(Opened(std::move(level), score));
  }
}

void ResultModel::Add(std::shared_ptr<ResultVo> run) {
  if (!run) return;
  const auto stored = GetById(run->LevelId);
  if (!stored) {
    playerModel->EnsurePlayer().Results.push_back(run);
    return Index(std::move(run));
  }
  // This compares with the old score, so it must come before the score is raised. From 500 points
  // and 2 stars, a run of 800 with 1 star leaves 1 star, but a run of 400 with 3 stars leaves 3.
  stored->Star = run->Score > stored->Score ? run->Star : std::max(stored->Star, run->Star);
  stored->Score = std::max(stored->Score, run->Score);
  stored->MedalIndexList = run->MedalIndexList;
  stored->MedalCount = run->MedalCount;
  stored->IsLevelCompleted = run->IsLevelCompleted;
  // This is the run with its own score, not the merged record.
  _lastResult = std::move(run);
  Promote(stored);
}

void ResultModel::AddDebugSession(std::shared_ptr<LevelVo> level) {
  if (!level || GetById(level->Id)) return;
  _debugSessionIds.insert(level->Id);
  Index(Opened(std::move(level), 0));
}

void ResultModel::Index(std::shared_ptr<ResultVo> result) {
  _map.push_back(result);
  _lastResult = std::move(result);
}

void ResultModel::Promote(const std::shared_ptr<ResultVo>& result) {
  // The erase succeeds once for each session, so its result is not added to the save twice.
  if (_debugSessionIds.erase(result->LevelId) > 0) playerModel->EnsurePlayer().Results.push_back(result);
}

void ResultModel::Reset() {
  _map.clear();
  _debugSessionIds.clear();
}

void ResultModel::Load() {
  for (const auto& result : playerModel->EnsurePlayer().Results) {
    result->Level = missionModel->GetLevelById(result->LevelId);
    // The first result of a level wins, and one that is already in _map stays.
    if (!GetById(result->LevelId)) _map.push_back(result);
  }
}

std::shared_ptr<ResultVo> ResultModel::GetById(int levelId) const { return FindBy(_map, &ResultVo::LevelId, levelId); }

int ResultModel::GetTotalStarCount() const {
  int total = 0;
  for (const auto& result : _map) total = SaturatedSum(total, result->Star);
  return total;
}

int ResultModel::GetCurrentLevelId() const {
  if (_map.empty()) {
    Log::Warning("ResultModel.GetCurrentLevelId: no results found, falling back to first level.");
    return 1;
  }
  const auto lastWon = std::find_if(_map.rbegin(), _map.rend(), [](const auto& r) { return r->Star > 0; });
  // The base of a reverse iterator is the element after the one found. Stars of 3, 2, 0, 0 give
  // the third level; with no star at all it is the first, and past the end the last one is taken.
  const auto next = lastWon.base();
  return (next == _map.end() ? _map.back() : *next)->LevelId;
}

int ResultModel::CalculateStarCount(int score) const {
  if (!missionModel->CurrentLevel) throw std::logic_error("There is no current level to count stars on");
  return missionModel->CurrentLevel->StarsFor(score);
}

}  // namespace game
