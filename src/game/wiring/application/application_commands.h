#pragma once

#include "game/core/prelude.h"

namespace game {

class IAchievementService;
class IAchievementsService;
class IAuthenticationModule;
class IFirebaseSyncService;
class ILocalizationService;
class IPlayerModel;
class ISaveService;
class ITrackingService;

class SaveCommand : public Command {
  void Execute() override;

  Inject<ISaveService> saveService;
  Inject<IPlayerModel> playerModel;
};

class CloudSyncCommand : public Command {
  void Execute() override;

  Inject<IFirebaseSyncService> firebaseSyncService;
};

/// Asks whether the player really wants to leave.
class QuitCommand : public Command {
  void Execute() override;

  Inject<ILocalizationService> localizationService;
};

/// The application is ending. Nothing is saved here: every change was saved when it was made.
class AppQuitCommand : public Command {
  void Execute() override;

  Inject<IAuthenticationModule> authModule;
};

/// Says that there is a new version, and leaves for the store.
class CheckVersionCommand : public Command {
  void Execute() override;

  Inject<ILocalizationService> localizationService;
};

/// Wipes everything that this device knows of the player, and signs in as a new one.
class ResetUserCommand : public Command {
  void Execute() override;
  void ClearLinkedAccountData();

  Inject<ITrackingService> trackingService;
  Inject<IAuthenticationModule> authModule;
  Inject<IAchievementService> achievementService;
  Inject<IAchievementsService> achievementsService;
  Inject<IPlayerModel> playerModel;
  Inject<ISaveService> saveService;
};

}  // namespace game
