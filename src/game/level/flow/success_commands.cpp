/*
 * Turns a won level into a stored result, its payment and the success screen. LevelSuccessCommand
 * claims the win and asks for the result; ResultSuccessCommand works it out and answers before
 * that dispatch returns, so OnResult runs in the middle of the other command's Execute. The game
 * model carries the medals from one to the other. The level's own rewards are paid after the
 * pause.
 */
#include "game/level/flow/success_commands.h"

#include <fmt/ranges.h>

#include "engine/ioc/context.h"
#include "game/core/records/records.h"
#include "game/core/screen/panel.h"
#include "game/core/startup/onboarding_tracker.h"
#include "game/level/flow/level_session_clock.h"
#include "game/model/achievements/achievement_module.h"
#include "game/model/config/config_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/session/game_model.h"
#include "game/model/session/level_outcome.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

namespace {

constexpr double kSuccessScreenDelay = 4;
// The levels that have an achievement of their own.
constexpr int kEchoAloneLevel = 6;
constexpr int kCiviliansOnlyLevel = 14;

}  // namespace

void LevelSuccessCommand::Execute() {
  if (gameModel->IsFinished) return;
  // The second try relies on LevelFailedCommand, which reopens the outcome on the same CancelFail
  // event.
  if (!LevelOutcome::Of(*context).Decide(LevelOutcome::State::Won)) {
    // The quests end only once, so a win that met a failure must stand when that is called off.
    Listen(GamePlayEvent::CancelFail, [this] {
      UnlistenAll();
      Execute();
    });
    return;
  }
  // Both listeners must be set before the dispatch, because the answer comes within it.
  // LevelFailed, which a quit or a retry sends, ends the wait for a result.
  Listen(ServerResponseEvent::ResultSuccessResponsed, &LevelSuccessCommand::OnResult);
  Listen(ServerResponseEvent::LevelFailed, [this] { UnlistenAll(); });
  Dispatch(BackendEvent::ResultSuccess, 1);
}

void LevelSuccessCommand::OnResult() {
  UnlistenAll();
  const auto run = resultModel->GetLastResult();
  gameModel->SuccessLevel = std::to_string(missionModel->CurrentLevel->Id);
  gameModel->GainedScore = run->Score;
  gameModel->StarCount = run->Star;
  walletModel->Add(CurrencyType::Medal, gameModel->GainedMedal);
  // By now the experience has been worked out from the stored record as it stood before this win.
  run->IsLevelCompleted = true;
  OnboardingTracker::Step(OnboardingTracker::FirstWin);
  RecordTime(run);
  After(kSuccessScreenDelay, [this] { Celebrate(); });
}

// Adds the run to the level's total and keeps the shortest time, where 0 means none yet. Runs of
// 95, 80 and 120 seconds give bests of 95, 80 and 80, and a total of 295.
void LevelSuccessCommand::RecordTime(const std::shared_ptr<ResultVo>& run) {
  std::shared_ptr<ResultVo> result = resultModel->GetById(run->LevelId);
  if (!result) result = run;
  int levelId = 0;
  const int seconds = LevelSessionClock::Stop(levelId);
  // The clock may have been stopped already or belong to another level. It is off after Stop in
  // either case, so these seconds are not credited later.
  if (seconds < 1 || levelId != result->LevelId) return;
  result->TotalPlaySeconds += seconds;
  if (result->BestTimeSeconds == 0 || result->BestTimeSeconds > seconds) result->BestTimeSeconds = seconds;
}

void LevelSuccessCommand::Celebrate() {
  // The level may have been finished during the pause; its rewards are then not paid.
  if (gameModel->IsFinished) return;
  for (const RewardVo& reward : missionModel->CurrentLevel->RewardList) {
    walletModel->Add(reward.CurrencyType, reward.Count);
    if (reward.CurrencyType == CurrencyType::Coin) gameModel->GainedCoin = reward.Count;
  }
  Dispatch(GamePlayEvent::CalculateThrowables);
  missionModel->NextMission(resultModel->GetTotalStarCount());
  Dispatch(BaseGameEvent::SaveGame);
  OpenScreen(GameElement::SuccessScreen);
}

void ResultSuccessCommand::Execute() {
  // A reference of its own keeps the level alive through the dispatch below, even if CurrentLevel
  // changes.
  const std::shared_ptr<LevelVo> level = missionModel->CurrentLevel;
  // The medal indices travel as text: 0 and 2 become "0,2", and an empty list becomes an empty
  // string.
  const ResultRequestVo request{level->Id, fmt::to_string(fmt::join(gameModel->MedalIndexList, ",")),
                                resultModel->CivilDead, resultModel->EnemyDead, resultModel->QuestCompleted};
  const int score = Score(request);
  const int stars = missionModel->calculateStarFromScore(level->Id, score);

  // A first win has no record yet, so an empty one is added for the new result to be measured
  // against.
  if (!resultModel->GetById(level->Id)) resultModel->Add(level, 0);
  const auto stored = resultModel->GetById(level->Id);
  // Experience and medals depend on what the player had before, so both are worked out before the
  // new run is added.
  const int xp = missionModel->calculateXp(stored->Star, stored->IsLevelCompleted, stars, level->Id);
  gameModel->GainedMedal =
      missionModel->calculateMedalCount(*stored, level->Id, stars, request.MedalIndexList, level->MedalMultiplier);

  auto run = std::make_shared<ResultVo>(score, stars, true, level->Id, stored->MedalCount, request.MedalIndexList);
  run->Level = level;
  resultModel->Add(std::move(run));
  // OnResult runs inside this call. It needs GainedMedal to be set, and it reads the last result
  // before UnlockNextLevel can add another.
  Dispatch(ServerResponseEvent::ResultSuccessResponsed);

  UnlockNextLevel(*level);
  configModel->UpdateXp(static_cast<float>(xp));
  CheckAchievements(level->Id);
  Dispatch(BaseGameEvent::SaveGame);
}

int ResultSuccessCommand::Score(const ResultRequestVo& request) const {
  return missionModel->calculateScore(request.LevelId, request.DeadCivil, request.DeadEnemy, request.CompletedQuest,
                                      configModel->GetScoreByType(ScoreType::CivilDead),
                                      configModel->GetScoreByType(ScoreType::EnemyDead),
                                      configModel->GetScoreByType(ScoreType::QuestCompleted));
}

void ResultSuccessCommand::UnlockNextLevel(const LevelVo& level) {
  // There may be no next level, and one that already has a result keeps it, so replaying a level
  // does not wipe later progress.
  const auto next = missionModel->GetLevelById(level.NextLevelId);
  if (next && !resultModel->GetById(next->Id)) resultModel->Add(next, 0);
}

void ResultSuccessCommand::CheckAchievements(int levelId) {
  const auto achievements = AchievementModule::Instance();
  achievements->CheckDamageTaken();
  achievements->CheckTotalStarCount();
  achievements->CheckDeadCivilCount();
  achievements->CheckIfOnlyUsedBomb();
  if (levelId == kCiviliansOnlyLevel) achievements->CheckIfFinishedWithOnlyKillingCivils();
  // The squad must be Echo and nobody else: with a second trooper the size is 2 and the check
  // fails.
  if (levelId == kEchoAloneLevel && teamModel->AssignedList().size() == 1 &&
      teamModel->GetAssignedByKey(CharTag::Echo)) {
    achievements->Level6CompletedWithEcho();
  }
}

}  // namespace game
