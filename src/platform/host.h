#pragma once

#include <memory>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/secrets.h"
#include "platform/settings.h"

namespace platform {

// Few files use these; they include the interface's own header.
class IAchievements;
class IAdNetwork;
class IAnalytics;
class ILeaderboards;
class INotifications;
class IPlacementAds;
class IPlayerIdentity;
class IShareSheet;
class IStore;

/// Everything the machine supplies. Whoever starts the game fills it in; it outlives the engine.
struct Host {
  virtual ~Host() = default;

  /// Delivers the answers that are due. The engine calls it once a frame, in the Loads phase.
  virtual void Poll() {
    if (http) http->Poll();
  }

  Settings settings;
  std::shared_ptr<IClock> clock;
  std::shared_ptr<IApplication> application;
  std::shared_ptr<IPreferences> preferences;
  std::shared_ptr<ISecrets> secrets;
  std::shared_ptr<IHttp> http;
  std::shared_ptr<IAdNetwork> adNetwork;
  std::shared_ptr<IPlacementAds> placementAds;
  std::shared_ptr<IStore> store;
  std::shared_ptr<IPlayerIdentity> playerIdentity;
  std::shared_ptr<IAchievements> achievements;
  std::shared_ptr<ILeaderboards> leaderboards;
  std::shared_ptr<IAnalytics> analytics;
  std::shared_ptr<INotifications> notifications;
  std::shared_ptr<IShareSheet> shareSheet;
};

}  // namespace platform
