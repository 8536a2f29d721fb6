#pragma once

#include "game/core/prelude.h"

namespace game {

class IResultModel;
class ITeamModel;

class ScoreManager : public View {};

/// Tallies the kills and quests that make the level's score, and closes the level when its quests are done.
class ScoreManagerMediator : public Mediator<ScoreManager> {
  void OnRegister() override;

  void CloseLevel();

  Inject<IResultModel> resultModel;
  Inject<ITeamModel> teamModel;
};

}  // namespace game
