#pragma once

#include "game/core/prelude.h"
#include "game/model/enums.h"

// Small commands that serve a running level. The panels that they open stop and restart time themselves.

namespace game {

class IGameModel;
class IMissionModel;
class IWalletModel;

class PauseCommand : public Command {
  void Execute() override;

  Inject<IGameModel> gameModel;
};

class MapCommand : public Command {
  void Execute() override;
};

class AmmunitionCommand : public Command {
  void Execute() override;
};

class ResumeCommand : public Command {
  void Execute() override;

  Inject<IGameModel> gameModel;
};

class SetTimescaleCommand : public Command {
  void Execute() override;
};

/// Makes the wallet hold as many grenades and missiles as the squad has left, and saves.
class CalculateThrowablesCommand : public Command {
  void Execute() override;

  void Settle(CurrencyType currency, int count);

  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<IWalletModel> walletModel;
};

}  // namespace game
