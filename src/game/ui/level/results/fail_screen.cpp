/*
 * Stops time over the lost level, plays the sound, tracks the failure and shows its reason, then
 * waits for an answer. Another try goes straight to the loading screen, while quitting may show an
 * ad first and goes on when that closes. On removal the time scale goes back to 1.
 */
#include "game/ui/level/results/fail_screen.h"

#include "engine/audio/audio.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/services/ads/ad_service.h"
#include "game/services/tracking/tracking_service.h"

namespace game {

namespace {

/// By FailType.
constexpr std::array kReasonKeys{"TimeOut", "FailDescription", "HostageDead"};

}  // namespace

REGISTER_COMPONENT(FailScreenView);

void FailScreenView::Describe(Fields& fields) {
  fields.Require("FailInfo", FailInfo);
  fields.Operation("OnQuitGameClick", &FailScreenView::OnQuitGameClick);
  fields.Operation("OnTryAgainClick", &FailScreenView::OnTryAgainClick);
}

void FailScreenView::OnAwake() { AudioSource = object->Get<engine::AudioSource>(); }

void FailScreenView::PlaySound() { AudioSource->Play(); }

void FailScreenView::SetFailInfo(FailType reason) {
  // The enum's value is the index, so 1 gives "FailDescription". A value beyond the table makes
  // at() throw, so a new FailType needs its key at the same position.
  FailInfo->text = model->GetText(kReasonKeys.at(static_cast<std::size_t>(reason)));
}

void FailScreenMediator::OnRegister() {
  view->PlaySound();
  Listen(view, FailScreenEvent::TryAgain, &FailScreenMediator::OnTryAgain);
  Listen(view, FailScreenEvent::QuitGame, &FailScreenMediator::OnQuitGame);
  trackingService->Event("Level", "Failed", std::to_string(missionModel->CurrentLevel->Id));
  view->SetFailInfo(gameModel->GetFailType());
  Dispatch(GamePlayEvent::SetTimescale, 0);
}

void FailScreenMediator::OnRemove() { Dispatch(GamePlayEvent::SetTimescale, 1); }

void FailScreenMediator::OnQuitGame() {
  // Both buttons go dead first, so that no tap can start a new try or ask for a second ad while
  // one is up.
  UnlistenAll();
  // With RemoveAds set, Show is not even called. If Show returns false there is no closing to wait
  // for, so the screen quits at once.
  if (playerModel->Settings->RemoveAds || !adService->Show(AdZone::Intersititial, AdShowType::Timer)) return Quit();
  Listen(AdEvent::AdClosed, &FailScreenMediator::Quit);
}

void FailScreenMediator::Quit() {
  UnlistenAll();
  OpenScreen(BaseGameElement::LoadingScreen);
  Dispatch(BackendEvent::QuitLevel);
}

void FailScreenMediator::OnTryAgain() {
  UnlistenAll();
  OpenScreen(BaseGameElement::LoadingScreen);
  gameModel->IsFinished = true;
  Dispatch(GamePlayEvent::TryAgain);
}

}  // namespace game
