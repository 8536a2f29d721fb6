#pragma once

#include "engine/ioc/context.h"
#include "game/core/prelude.h"

namespace game {

/// The root: every model and service, the panels' mediators and the application's commands. It lives for the whole run.
class ServerContext : public Context {
  void MapBindings() override;

  /// Every member of the enumeration reaches all contexts.
  template <class Enumeration>
  void CrossContextEvent() {
    Bridge<Enumeration>();
  }
};

/// Made anew each time the lobby scene loads.
class LobbyContext : public Context {
  void MapBindings() override;

  /// Stands in for the root's models when the lobby scene is run on its own.
  void EnsureLobbyStandaloneBindings();

  template <class Implementation, class Interface, class... Others>
  void Ensure() {
    if (!IsBound<Interface>()) Bind<Implementation, Interface, Others...>();
  }
};

/// Made anew each time a level scene loads.
class LevelContext : public Context {
  void MapBindings() override;
};

class ServerBootstrap : public Bootstrap<ServerContext> {};
class LobbyBootstrap : public Bootstrap<LobbyContext> {};
class LevelBootstrap : public Bootstrap<LevelContext> {};

}  // namespace game
