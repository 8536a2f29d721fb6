#pragma once

#include <optional>

#include "game/model/team/trooper.h"

namespace engine {
class AudioMixer;
class Camera;
}  // namespace engine

namespace game {

/// What lasts for one level.
struct LevelState {
  Ref<Camera> LevelCamera;
  bool LevelRunning = false;
  bool LevelCameraReady = false;  ///< The intro is over and the camera follows the squad.
  bool DraggerRunning = false;    ///< A throwable is being dragged on the HUD.
  bool IsFinished = false;        ///< The player is leaving the level.
  PurchaseType RecomendedCurrencyType = PurchaseType::Coin;
  int TeamCount = 0;  ///< Living members of the squad.
  int MedalCount = 0;
  int BulletCount = 0;
  std::vector<int> MedalIndexList;  ///< The medals picked up, in this run and in the best one before it.
  int DeadEnemyCount = 0;
  int DeadCivilCount = 0;  ///< The model counts these itself.
  int NextReviveCost = 0;
  int FinishTime = 0;

  // What the win paid, for the success screen.
  int GainedScore = 0;
  int GainedCoin = 0;
  int GainedMedal = 0;
  int StarCount = 0;
};

class IBaseGameModel {
 public:
  virtual ~IBaseGameModel() = default;

  /// Clears the LevelState and lets a new reason for failure be given.
  virtual void Reset() = 0;

  Ref<AudioMixer> Mixer;
};

/// The blackboard of the level being played and of the lobby. Nothing of it is saved.
class IGameModel : public IBaseGameModel, public LevelState {
 public:
  /// Why the level was lost; nothing when no reason was given in it. It outlasts Reset, for the fail screen.
  virtual std::optional<FailType> GetFailType() const = 0;
  /// The first reason given holds, until Reset or a revive.
  virtual void SetFailType(FailType reason) = 0;
  /// Takes back a reason that led to no failure.
  virtual void ForgetFailure() = 0;

  bool IsPaused = false;
  bool AdActive = false;     ///< An ad for a revive is showing.
  int GrenadeCount = 0;      ///< Left in the level; settled with the wallet when it ends.
  int MissileCount = 0;      ///< Likewise.
  std::string SuccessLevel;  ///< The id of the level just won.
  std::shared_ptr<AssignedTrooperVo> LastDeadTrooperVo;
  bool LevelUp = false;                  ///< The lobby has yet to show the level-up screen.
  bool ShowActiveSelectTrooper = false;  ///< The trooper screen was opened to choose the squad.
};

class GameModel : public Service, public IGameModel {
 public:
  void OnPostConstruct() override;
  void Reset() override;
  std::optional<FailType> GetFailType() const override { return _failType; }
  void SetFailType(FailType reason) override;
  void ForgetFailure() override;

 private:
  bool _isFail = false;
  std::optional<FailType> _failType;
};

}  // namespace game
