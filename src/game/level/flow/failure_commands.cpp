/*
 * Handles a lost level: the wait before the fail screen, the revive that is offered for an ad, and
 * the retry. The commands talk through events and the shared game model. A revive stops time, and
 * both of its endings set it going again. A retry closes the old level, may show an ad, and then
 * puts the same troopers into the new attempt.
 */
#include "game/level/flow/failure_commands.h"

#include "engine/ioc/context.h"
#include "game/core/audio/play_sound.h"
#include "game/core/events/hud_events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/screen/panel.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/session/level_outcome.h"
#include "game/model/team/team_model.h"
#include "game/services/ads/ad_service.h"
#include "game/services/tracking/tracking_service.h"

namespace game {

namespace {

constexpr double kFailScreenDelay = 1;
/// Ends in the first frame in which game time moves.
constexpr double kRestartDelay = 0.0003;

}  // namespace

void LevelFailedCommand::Execute() {
  // A refusal from Decide ends the command before anything is saved or a screen is scheduled.
  if (gameModel->IsFinished || !LevelOutcome::Of(*context).Decide(LevelOutcome::State::Lost)) return;
  Dispatch(GamePlayEvent::CalculateThrowables);
  Dispatch(BaseGameEvent::SaveGame);
  Listen(GamePlayEvent::CancelFail, &LevelFailedCommand::OnCancelFail);
  After(kFailScreenDelay, [this] { OpenFailScreen(); });
}

void LevelFailedCommand::OpenFailScreen() {
  // A cancel does not withdraw the delayed call. It still comes after the second, and _cancel
  // turns it away.
  if (_cancel || gameModel->IsFinished) return;
  gameModel->Reset();
  Unlisten(GamePlayEvent::CancelFail);
  OpenScreen(GameElement::FailScreen);
}

void LevelFailedCommand::OnCancelFail() {
  Unlisten(GamePlayEvent::CancelFail);
  _cancel = true;
  // Lets the outcome be decided again, so that a win that was refused while the loss stood can go
  // through on this same event.
  LevelOutcome::Of(*context).Reopen();
}

void ReviveTrooperCommand::Execute() {
  if (event.As<ReviveType>() != ReviveType::Ad) return;
  // False means that no ad has started, so there is no closing to wait for and nothing to track.
  if (!adService->Show(AdZone::Rewarded, AdShowType::Now)) return TellNoAd();
  Listen(AdEvent::AdClosed, &ReviveTrooperCommand::OnAdClosed);
  Track("Started");
  Dispatch(GamePlayEvent::SetTimescale, 0);
  gameModel->AdActive = true;
}

void ReviveTrooperCommand::OnAdClosed(const std::string& zone) {
  // Ads of other zones close with the same event; the command goes on listening for its own.
  if (zone != AdZone::Rewarded) return;
  UnlistenAll();
  adService->CurrentRewardAmount() > 0 ? Revive() : GiveUp();
}

void ReviveTrooperCommand::Revive() {
  gameModel->LastDeadTrooperVo->Revive();
  Track("Completed");
  ++gameModel->TeamCount;
  Dispatch(GamePlayEvent::ActivateInput);
  Dispatch(GamePlayEvent::UpdateExtratinPoint);
  Dispatch(HudCharEvent::Update, gameModel->LastDeadTrooperVo->PlayerTrooper->TrooperKey);
  Dispatch(TrooperEvent::TeamCreated);
  gameModel->AdActive = false;
  Dispatch(TrooperEvent::Update);
  // Time starts last, after the events about the revived trooper have gone out.
  Dispatch(GamePlayEvent::SetTimescale, 1);
}

void ReviveTrooperCommand::TellNoAd() {
  gameModel->AdActive = false;
  Dispatch(GamePlayEvent::SetTimescale, 0);
  // Confirm and cancel both lead to the loss, so GiveUp restarts the time that was stopped above
  // whichever way the panel is answered.
  const auto lost = Callback([this] { GiveUp(); });
  const auto alert = std::make_shared<ConfirmPanelVo>();
  alert->Name = "AlertPanel";
  alert->Title = localizationService->GetText("ReviveTitle");
  alert->Description = localizationService->GetText("ReviveNoAd");
  alert->NotCancellable = true;
  alert->OnConfirm = lost;
  alert->OnCancel = lost;
  OpenPanel(alert);
}

void ReviveTrooperCommand::GiveUp() {
  gameModel->AdActive = false;
  Dispatch(GamePlayEvent::Failed);
  Dispatch(GamePlayEvent::SetTimescale, 1);
}

void ReviveTrooperCommand::Track(const std::string& action) {
  trackingService->Event("Revive", action, gameModel->LastDeadTrooperVo->PlayerTrooper->TrooperKey);
}

void TryAgainCommand::Execute() {
  OpenScreen(BaseGameElement::LoadingScreen);
  // Both listeners must be in place before the dispatch below, which sends one of the two events
  // itself.
  Listen(ServerResponseEvent::ResultSuccessResponsed, &TryAgainCommand::OnLevelClosed);
  Listen(ServerResponseEvent::LevelFailed, &TryAgainCommand::OnLevelClosed);
  Dispatch(ServerResponseEvent::LevelFailed);
  PlaySound(AudioClipKey::Button);
}

void TryAgainCommand::OnLevelClosed() {
  // Two events lead here; taking both listeners off keeps the second from starting the level
  // twice.
  UnlistenAll();
  // With RemoveAds set, Show is not called at all.
  if (playerModel->Settings->RemoveAds || !adService->Show(AdZone::Intersititial, AdShowType::Timer)) {
    Start(Restart());
    return;
  }
  Listen(AdEvent::AdClosed, [this] {
    UnlistenAll();
    Start(Restart());
  });
}

/// The new level's first bundle answers in a later frame, by when the old level has been cleared.
Routine TryAgainCommand::Restart() {
  co_await Seconds(kRestartDelay);
  Dispatch(BackendEvent::StartLevel);
  Dispatch(GamePlayEvent::CalculateThrowables);
  // The keys are copied out before ClearLevel, since ClearLevelCommand disbands the squad and
  // AssignedList could not give them afterwards.
  std::vector<std::string> squad;
  for (const auto& member : teamModel->AssignedList()) squad.push_back(member->PlayerTrooper->TrooperKey);
  Dispatch(GamePlayEvent::ClearLevel);
  for (const std::string& key : squad) teamModel->Assign(key);
  Dispatch(GamePlayEvent::SetTimescale, 1);
  trackingService->Event("Level", "TryAgain", std::to_string(missionModel->CurrentLevel->Id));
}

}  // namespace game
