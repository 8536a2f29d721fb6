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

/// Holds the chain until the shaders' bundle has been announced, whether it was found or not.
class LoadShadersCommand : public Command {
  void Execute() override;
  /// Other bundles are no concern of it.
  void OnBundleLoaded(const BundleLoadData& loaded);

  Inject<IBundleModel> bundleModel;
};

/// Holds the chain until the common bundle has been announced, whether it was found or not.
class LoadCommonBundleCommand : public Command {
  void Execute() override;
  /// Other bundles are no concern of it.
  void OnBundleLoaded(const BundleLoadData& loaded);

  Inject<IBundleModel> bundleModel;
};

}  // namespace game
