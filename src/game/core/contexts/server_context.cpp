#include "game/core/contexts/contexts.h"
#include "game/core/events/events.h"
#include "game/core/events/lobby_events.h"

namespace game {

REGISTER_COMPONENT(ServerBootstrap);

void ServerContext::MapBindings() {
  Bridge<GamePlayEvent, ScreenEvent, BaseGameEvent, LobbyCameraEvent, TrooperEvent, AudioEvent, PlayerEvent,
         TrooperRotateEvent, BundleEvent, LocalizationEvent, BackendEvent, SystemEvent, ServerResponseEvent>();
  BindServices();
  BindMediators();
  BindCommands();
}

void ServerContext::BindServices() {
  // The player's data and the catalogues.

  // Screens, loading and texts.

  // The world outside.

  // Sign-in.
}

void ServerContext::BindMediators() {
  // The application's frame.

  // Inside a level.

  // The lobby.

  // Developer tools.
}

void ServerContext::BindCommands() {
  // From launch to the lobby.

  // Levels.

  // Progress and purchases.

  // The application.
}

}  // namespace game
