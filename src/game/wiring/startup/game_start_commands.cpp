/*
 * Takes a loaded player into the lobby, and back to it between levels. StartGameCommand refreshes
 * the models and asks for the lobby scene; InitializeLobbyCommand then puts up the loading screen
 * and after it the lobby screen. The two picture commands share one routine, differ just in the
 * address they supply, and report through the same event.
 */
#include "game/wiring/startup/game_start_commands.h"

#include "game/account/sign_in/authentication.h"
#include "game/core/loading/picture_download.h"
#include "game/core/loading/scene_model.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/panel.h"
#include "game/core/screen/screen_manager.h"
#include "game/core/startup/onboarding_tracker.h"
#include "game/model/items/inventory_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "game/services/cloud/firebase_sync_service.h"

namespace game {

void StartGameCommand::Execute() {
  inventoryModel->Reset();
  inventoryModel->Load();
  teamModel->Reset();
  teamModel->Load();
  resultModel->Reset();
  resultModel->Load();
  // The level id comes from the results, so this has to follow their reload.
  missionModel->SetCurrentLevelById(resultModel->GetCurrentLevelId());
  OnboardingTracker::Step(OnboardingTracker::Lobby);
  sceneModel->LoadScene(kLobbyScene, SceneLayer::Background);
}

void SetLanguageCommand::Execute() { localizationService->SetLanguageByCode(playerModel->Settings->Language); }

void PictureCommand::Execute() {
  std::string address = Address();
  // Without a web address the event goes out at once with no picture, and the chain is never held.
  if (!IsWebAddress(address)) return Dispatch(BackendEvent::ChangeProfileImage);
  Hold();
  Start(FetchProfilePic(std::move(address)));
}

Routine PictureCommand::FetchProfilePic(std::string address) {
  const std::shared_ptr<Texture> picture = PictureIn(co_await FetchPicture(address));
  // A null picture sends the event with an empty payload, so a failed download still gets an
  // answer and the chain goes on.
  Dispatch(BackendEvent::ChangeProfileImage, picture ? Payload(picture) : Payload());
  Release();
}

std::string LoadUserPictureCommand::Address() const { return playerModel->Player->PhotoUrl; }

std::string LoadUserPictureLocalCommand::Address() const { return authModule->PhotoUrl(); }

void CloudInitCommand::Execute() { firebaseSyncService->InitAndFetch(); }

void InitializeLobbyCommand::Execute() {
  OpenScreen(BaseGameElement::LoadingScreen);
  if (playerModel->IsNewUser) Dispatch(BaseGameEvent::SaveGame);
  OpenScreen(GameElement::LobbyScreen);
  // An alert that came up before this lobby did holds it too, until it is answered.
  if (IsPanelOpen("AlertPanel")) Dispatch(GamePlayEvent::BlockLobby, true);
}

void OpenLobbyCommand::Execute() {
  Dispatch(GamePlayEvent::SetTimescale, 1);
  sceneModel->LoadScene(kLobbyScene, SceneLayer::Background);
}

void OpenMissionScreenCommand::Execute() {
  constexpr float kLoadingSeconds = 1;
  OpenScreen(BaseGameElement::LoadingScreen);
  // The callback captures nothing, so it does not depend on this command when the second is over.
  After(kLoadingSeconds, [] { OpenScreen(GameElement::LevelScreen); });
}

}  // namespace game
