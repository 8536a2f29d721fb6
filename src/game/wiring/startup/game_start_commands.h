#pragma once

#include "game/core/prelude.h"

// From a loaded player to the lobby, and back to it after a level.

namespace game {

class IAuthenticationModule;
class IFirebaseSyncService;
class IInventoryModel;
class ILocalizationService;
class IMissionModel;
class IPlayerModel;
class IResultModel;
class ISceneModel;
class ITeamModel;

/// Finds the level that the player goes on with, and asks for the lobby.
class StartGameCommand : public Command {
  void Execute() override;

  Inject<ISceneModel> sceneModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<ITeamModel> teamModel;
  Inject<IResultModel> resultModel;
  Inject<IMissionModel> missionModel;
};

class SetLanguageCommand : public Command {
  void Execute() override;

  Inject<IPlayerModel> playerModel;
  Inject<ILocalizationService> localizationService;
};

/// Announces a profile picture, or that there is none, and holds its chain while it downloads.
class PictureCommand : public Command {
  void Execute() final;
  virtual std::string Address() const = 0;
  Routine FetchProfilePic(std::string address);
};

/// The picture that the player's record names.
class LoadUserPictureCommand : public PictureCommand {
  std::string Address() const override;

  Inject<IPlayerModel> playerModel;
};

/// The picture of a provider that has just been linked.
class LoadUserPictureLocalCommand : public PictureCommand {
  std::string Address() const override;

  Inject<IAuthenticationModule> authModule;
};

class CloudInitCommand : public Command {
  void Execute() override;

  Inject<IFirebaseSyncService> firebaseSyncService;
};

/// Runs each time the lobby scene has loaded.
class InitializeLobbyCommand : public Command {
  void Execute() override;

  Inject<IPlayerModel> playerModel;
};

class OpenLobbyCommand : public Command {
  void Execute() override;

  Inject<ISceneModel> sceneModel;
};

class OpenMissionScreenCommand : public Command {
  void Execute() override;
};

}  // namespace game
