/*
 * Registers the lobby's bootstrap; the lobby's context adds no bindings.
 */
#include "game/core/contexts/contexts.h"

namespace game {

REGISTER_COMPONENT(LobbyBootstrap);

void LobbyContext::MapBindings() { EnsureLobbyStandaloneBindings(); }

void LobbyContext::EnsureLobbyStandaloneBindings() {}

}  // namespace game
