#pragma once

#include "game/core/loading/bundle_model.h"

// The chain that runs once, when the root context starts.

namespace game {

class IAchievementModule;
class IAuthenticationModule;
class ILocalizationService;
class INetConnectionService;
class ISaveService;
class ITrackingService;

/// Prepares the run, holds the chain until the network is reachable, and starts the sign-in.
class CheckConnectionCommand : public Command {
  void Execute() override;
  void OnConnectionStatusChanged();
  void Login();

  Inject<INetConnectionService> netConnectionService;
  Inject<ILocalizationService> localizationService;
  Inject<ITrackingService> trackingService;
  Inject<IAuthenticationModule> AuthModule;
  Inject<ISaveService> saveService;
  /// Injected so that its rules are listening before anything can happen.
  Inject<IAchievementModule> achievementModule;
};

/// Holds the chain until one bundle has been announced, whether it was found or not.
class LoadStartBundleCommand : public Command {
 protected:
  LoadStartBundleCommand(std::string name, BundleLayer layer) : _name(std::move(name)), _layer(layer) {}

 private:
  void Execute() override;
  /// Other bundles are no concern of it.
  void OnBundleLoaded(const BundleLoadData& loaded);
  /// What this bundle's arrival sets going, before the chain goes on.
  virtual void OnLoaded() {}

  Inject<IBundleModel> bundleModel;
  std::string _name;
  BundleLayer _layer;
};

class LoadShadersCommand : public LoadStartBundleCommand {
 public:
  LoadShadersCommand() : LoadStartBundleCommand("shaders", BundleLayer::Common2) {}
};

class LoadCommonBundleCommand : public LoadStartBundleCommand {
 public:
  LoadCommonBundleCommand() : LoadStartBundleCommand("common", BundleLayer::Common) {}

 private:
  void OnLoaded() override;
};

}  // namespace game
