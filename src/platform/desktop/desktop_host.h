#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class AdStandIn;
class AnalyticsStandIn;
class DesktopNotifications;
class IdentityStandIn;
class StoreStandIn;

struct DesktopOptions {
  /// Empty for the XDG default; when isolated, for a temporary folder that goes with the host.
  std::filesystem::path dataDir;
  /// Empty for the XDG default, which need not exist; when isolated, for no file.
  std::filesystem::path configFile;
  /// For the driver and tests: a virtual clock, fixed facts about the machine, and no dealings with the desktop
  /// (keyring, notifications, opening addresses).
  bool isolated = false;
};

/// The host of a Linux desktop, with stand-ins for the services that have no desktop form.
class DesktopHost : public Host {
 public:
  /// Throws std::runtime_error, with a message for the player, when the settings are wrong, the data folder cannot be
  /// used, or another game is using it.
  explicit DesktopHost(const DesktopOptions& options);
  ~DesktopHost() override;

  void Poll() override;

  /// Off, the machine reports no network, and requests, ad loads and purchases fail.
  void SetNetwork(bool on);
  /// Every address handed to OpenUrl, oldest first.
  const std::vector<std::string>& OpenedUrls() const;
  /// Off, an isolated host has no handler for any address, as a desktop without a mail program has none for a mail.
  void SetOpensAddresses(bool opens);

  AdStandIn& Ads() const;
  StoreStandIn& Store() const;
  IdentityStandIn& Identity() const;
  AnalyticsStandIn& Analytics() const;
  DesktopNotifications& Notifications() const;

  /// The clock of an isolated host, which whoever runs the frames advances; otherwise null.
  std::shared_ptr<VirtualClock> virtualClock;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace platform
