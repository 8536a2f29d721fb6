/*
 * Carries out application-wide requests through injected services: saving, syncing, leaving,
 * updating and starting over. Quitting and the version check only open a dialog and return; the
 * rest happens in its callbacks once a button is pressed. The reset does its work at once, in an
 * order that matters, and ends by signing in again.
 */
#include "game/wiring/application/application_commands.h"

#include "game/account/sign_in/authentication.h"
#include "game/core/localization/localization_service.h"
#include "game/core/rate_us/rate_us_panel.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/services/achievements_service.h"
#include "game/model/achievements/achievement_service.h"
#include "game/model/player/player_model.h"
#include "game/model/save/save_service.h"
#include "game/services/cloud/firebase_sync_service.h"
#include "game/services/tracking/tracking_service.h"
#include "platform/host.h"

namespace game {

void SaveCommand::Execute() { saveService->SaveGame(*playerModel); }

void CloudSyncCommand::Execute() { firebaseSyncService->SyncProfile(); }

void QuitCommand::Execute() {
  Dispatch(GamePlayEvent::BlockLobby, true);
  const auto question = std::make_shared<ConfirmPanelVo>();
  question->Description = localizationService->GetText("AreYouSure");
  question->NotCancellable = true;
  question->OnConfirm = [] { Engine::Current().RequestQuit(); };
  // Only this answer lifts the block. After a confirm the application is asked to end, so the
  // lobby stays blocked.
  question->OnCancel = Callback([this] { Dispatch(GamePlayEvent::BlockLobby, false); });
  OpenPanel(question);
}

void AppQuitCommand::Execute() { authModule->Logout(); }

void CheckVersionCommand::Execute() {
  const auto alert = std::make_shared<ConfirmPanelVo>();
  alert->Name = "AlertPanel";
  alert->Description = localizationService->GetText("NewVersion");
  alert->NotCancellable = true;
  alert->OnConfirm = [] {
    OpenStorePage();
    Engine::Current().RequestQuit();
  };
  OpenPanel(alert);
}

void ResetUserCommand::Execute() {
  Dispatch(ScreenEvent::ShowLoader);
  ClearLinkedAccountData();
  authModule->DisconnectAllProviders();
  authModule->Reset();

  Host().preferences->DeleteAll();
  Host().secrets->Delete(platform::kRefreshTokenSecret);
  // Has to come after DeleteAll, which would take this mark away with the rest.
  Host().preferences->SetInt(kResettedPreference, 1);

  trackingService->Event("ResetUser", "Completed");
  Dispatch(GamePlayEvent::RestartApp);
  authModule->Login(Host().application->Facts().deviceId);
}

// The player model stays in memory through a reset, so the old photo has to be dropped by hand.
void ResetUserCommand::ClearLinkedAccountData() {
  achievementService->Reset();
  achievementsService->Clear();
  playerModel->Photo = nullptr;
  saveService->Clear();
}

}  // namespace game
