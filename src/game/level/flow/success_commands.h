#pragma once

#include "game/core/prelude.h"

namespace game {

class IConfigModel;
class IGameModel;
class IMissionModel;
class IResultModel;
class ITeamModel;
class IWalletModel;
struct LevelVo;
struct ResultRequestVo;
struct ResultVo;

/// Asks for the result of a level that is won, and after a pause pays its rewards and opens the success screen.
class LevelSuccessCommand : public Command {
  void Execute() override;

  void OnResult();
  void RecordTime(const std::shared_ptr<ResultVo>& run);
  void Celebrate();

  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<IResultModel> resultModel;
  Inject<IWalletModel> walletModel;
};

/// Works out score, stars, medals and experience, stores the result and opens the next level. It answers within the
/// request's dispatch.
class ResultSuccessCommand : public Command {
  void Execute() override;

  int Score(const ResultRequestVo& request) const;
  void UnlockNextLevel(const LevelVo& level);
  void CheckAchievements(int levelId);

  Inject<IConfigModel> configModel;
  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<IResultModel> resultModel;
  Inject<ITeamModel> teamModel;
};

}  // namespace game
