/*
 * Takes the player out of a level and clears away what it loaded. Quitting goes by way of
 * LevelFailed, which QuitLevelCommand both sends and listens for; aborting goes straight to the
 * lobby. Both credit the time played before they open it.
 */
#include "game/level/flow/leave_commands.h"

#include "game/core/loading/bundle_model.h"
#include "game/core/loading/scene_model.h"
#include "game/core/screen/panel.h"
#include "game/level/flow/level_session_clock.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"

namespace game {

void QuitLevelCommand::Execute() {
  OpenScreen(BaseGameElement::LoadingScreen);
  Listen(ServerResponseEvent::LevelFailed, &QuitLevelCommand::OnLevelClosed);
  Start(CloseLevel());
}

Routine QuitLevelCommand::CloseLevel() {
  co_await EndOfFrame();
  Dispatch(ServerResponseEvent::LevelFailed);
}

void QuitLevelCommand::OnLevelClosed() {
  UnlistenAll();
  // Comes before the save below, which would otherwise miss these seconds.
  CreditPlayTime(*resultModel);
  Dispatch(SystemEvent::OpenLobby);
  Dispatch(GamePlayEvent::ClearLevel);
  Dispatch(GamePlayEvent::Successed);
  Dispatch(BaseGameEvent::SaveGame);
}

void ClearLevelCommand::Execute() {
  // These three layers hold the environment, suit and terrain bundles of the loading chain.
  bundleModel->Clear(BundleLayer::Special1, true);
  bundleModel->Clear(BundleLayer::Special2, true);
  bundleModel->Clear(BundleLayer::Special3, true);
  sceneModel->Clear(SceneLayer::Background);
  teamModel->Disband();
}

void AbortMissionCommand::Execute() {
  CreditPlayTime(*resultModel);
  gameModel->Reset();
  Dispatch(SystemEvent::OpenLobby);
}

}  // namespace game
