#pragma once

#include <string>

#include "game/core/prelude.h"

namespace game {

class IAdService;
class IGameModel;
class ILocalizationService;
class IMissionModel;
class IPlayerModel;
class ITeamModel;
class ITrackingService;

/// Opens the fail screen after a moment, in which a revive from a portrait can still call the failure off.
class LevelFailedCommand : public Command {
  void Execute() override;

  void OpenFailScreen();
  void OnCancelFail();

  Inject<IGameModel> gameModel;
  /// A revive from a portrait has called the failure off.
  bool _cancel = false;
};

/// Shows a rewarded ad and revives the trooper who fell last, as his portrait would. Without the reward the level is
/// lost; without an ad, once the player has been told why.
class ReviveTrooperCommand : public Command {
  void Execute() override;

  void OnAdClosed(const std::string& zone);
  void Revive();
  /// The countdown that offered the ad has gone, so this is the player's only word of it.
  void TellNoAd();
  void GiveUp();
  void Track(const std::string& action);

  Inject<IAdService> adService;
  Inject<IGameModel> gameModel;
  Inject<ILocalizationService> localizationService;
  Inject<ITrackingService> trackingService;
};

/// Starts the level afresh with the same squad, after an interstitial ad when one is due.
class TryAgainCommand : public Command {
  void Execute() override;

  void OnLevelClosed();
  Routine Restart();

  Inject<IAdService> adService;
  Inject<IMissionModel> missionModel;
  Inject<IPlayerModel> playerModel;
  Inject<ITeamModel> teamModel;
  Inject<ITrackingService> trackingService;
};

}  // namespace game
