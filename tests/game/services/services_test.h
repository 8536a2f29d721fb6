#pragma once

#include "tests/game/game_test.h"

/// The desktop host under a context that holds nothing but what a test binds.
class ServicesTest : public GameTest {
 protected:
  /// Called again, it quits and starts anew on the same data folder.
  void StartContext() {
    options.session.firstScene = "services";
    AddContent("scenes/services.json", R"({"name": "Root"})");
    Launch();
    engine::Object::Create("Context")->Add<engine::Bootstrap<engine::Context>>();
    Frames();
  }

  template <class Implementation, class Interface>
  static Implementation& Bind(engine::EventKey name = {}) {
    engine::Context::Root()->Bind<Implementation, Interface>(name);
    return dynamic_cast<Implementation&>(*engine::Inject<Interface>(name));
  }
};
