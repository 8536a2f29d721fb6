/*
 * Opens the help overlay when a screen asks for it and holds the game meanwhile. The view raises
 * ShowInfo, the mediator copies the view's spots into a panel request, and HoldGame stops time and
 * blocks the lobby until the panel's OnClose undoes both.
 */
#include "game/core/help/info_manager.h"

#include "engine/ioc/context.h"

namespace game {

REGISTER_COMPONENT(InfoManager);

namespace {

/// Through the root, since the overlay may outlast the screen that it explains.
void HoldGame(bool held) {
  Context::Root()->Dispatch(GamePlayEvent::SetTimescale, held ? 0 : 1);
  Context::Root()->Dispatch(GamePlayEvent::BlockLobby, held);
}

}  // namespace

void InfoObjects::Describe(Fields& fields) {
  fields("SpotTarget", SpotTarget);
  fields("SpotSize", SpotSize);
  fields("ShiftSpot", ShiftSpot);
  fields("Description", Description);
  fields("ShiftText", ShiftText);
  fields("TextColor", TextColor);
  fields("ImageData", ImageData);
}

void InfoManager::Describe(Fields& fields) {
  fields("isTrooperScreen", isTrooperScreen);
  fields("InfoObjects", InfoObjects);
  fields.Operation("ShowInfo", &InfoManager::ShowInfo);
}

void InfoManagerMediator::OnRegister() { Listen(view, InfoManagerEvent::ShowInfo, &InfoManagerMediator::ShowOverlay); }

void InfoManagerMediator::ShowOverlay() {
  const auto overlay = std::make_shared<InfoPanelVo>();
  overlay->NotCancellable = true;
  overlay->InfoObjects = view->InfoObjects;
  overlay->isTrooperScreen = view->isTrooperScreen;
  // The only release of the hold taken below, so it has to run however the overlay ends. It
  // captures nothing and so does not depend on this mediator still existing.
  overlay->OnClose = [] { HoldGame(false); };
  OpenPanel(overlay);
  HoldGame(true);
}

}  // namespace game
