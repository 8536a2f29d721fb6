#pragma once

#include <memory>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/secrets.h"
#include "platform/settings.h"

namespace platform {

/// Everything the machine supplies. Whoever starts the game fills it in; it outlives the engine.
struct Host {
  Settings settings;
  std::shared_ptr<IClock> clock;
  std::shared_ptr<IApplication> application;
  std::shared_ptr<IPreferences> preferences;
  std::shared_ptr<ISecrets> secrets;
  std::shared_ptr<IHttp> http;
};

}  // namespace platform
