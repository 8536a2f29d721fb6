/*
 * Stops time and the troopers while the menu is up, and carries out one answer of the player. Each
 * handler ends all listening before anything else, so a second tap or another button has no
 * effect. On removal the time scale goes back to 1 and the top bar's elements are cleared,
 * whichever answer was given.
 */
#include "game/ui/level/popups/pause_screen.h"

#include "game/core/events/lobby_events.h"
#include "game/model/session/game_model.h"

namespace game {

REGISTER_COMPONENT(PauseScreenView);

void PauseScreenView::Describe(Fields& fields) {
  CoreView::Describe(fields);
  fields.Operation("OnResumeClick", &PauseScreenView::OnResumeClick);
  fields.Operation("OnQuitGameClick", &PauseScreenView::OnQuitGameClick);
  fields.Operation("OnTryAgainClick", &PauseScreenView::OnTryAgainClick);
}

void PauseScreenMediator::OnRegister() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Settings});
  Listen(view, PauseScreenEvent::TryAgain, &PauseScreenMediator::OnTryAgain);
  Listen(view, PauseScreenEvent::Resume, &PauseScreenMediator::OnResume);
  Listen(view, PauseScreenEvent::QuitGame, &PauseScreenMediator::OnQuitGame);
  Dispatch(GamePlayEvent::SetTimescale, 0);
  Dispatch(TrooperEvent::Stop);
}

void PauseScreenMediator::OnRemove() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>{});
  Dispatch(GamePlayEvent::SetTimescale, 1);
}

void PauseScreenMediator::OnResume() {
  UnlistenAll();
  Dispatch(GamePlayEvent::Resume);
  object->Destroy();
}

void PauseScreenMediator::OnQuitGame() {
  UnlistenAll();
  OpenScreen(BaseGameElement::LoadingScreen);
  // Goes out before the game is marked as finished and before the backend is told. Only quitting
  // sends it; a new try does not.
  Dispatch(GamePlayEvent::CalculateThrowables);
  gameModel->IsFinished = true;
  Dispatch(BackendEvent::QuitLevel);
}

void PauseScreenMediator::OnTryAgain() {
  UnlistenAll();
  OpenScreen(BaseGameElement::LoadingScreen);
  gameModel->IsFinished = true;
  Dispatch(GamePlayEvent::TryAgain);
}

}  // namespace game
