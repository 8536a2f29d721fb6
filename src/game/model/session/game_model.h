#pragma once

#include "game/model/team/trooper.h"
#include "game/model/unbound/records.h"

namespace engine {
class AudioMixer;
class Camera;
}  // namespace engine

namespace game {

struct InfiniteLevelFinishResponseVo;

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
  int DeadTruckCount = 0;
  std::vector<ComboVo> ComboList;
  // Kept for the records that carry them; nothing reads them.
  int GainedBullet = 0;
  int ComboCount = 0;
  bool ReviveUsed = false;

  // What the win paid, for the success screen.
  int GainedScore = 0;
  int GainedCoin = 0;
  int GainedMedal = 0;
  int StarCount = 0;
};

class IBaseGameModel {
 public:
  virtual ~IBaseGameModel() = default;

  /// Clears the LevelState and lets a new reason for failure be given. The old one stays until then.
  virtual void Reset() = 0;

  Ref<AudioMixer> Mixer;
};

/// The blackboard of the level being played and of the lobby. Nothing of it is saved.
class IGameModel : public IBaseGameModel, public LevelState {
 public:
  /// Why the level was lost. It outlasts Reset, for the fail screen: a failure that gives no reason of its own shows
  /// the last one given, and a fresh model holds TimeOut.
  virtual FailType GetFailType() const = 0;
  /// The first reason given after a Reset holds.
  virtual void SetFailType(FailType reason) = 0;
  /// Lets the next reason in, as Reset does, after a time-out that lost nothing.
  virtual void ForgetFailure() = 0;

  bool IsPaused = false;
  bool AdActive = false;  ///< An ad for a revive is showing.
  int GrenadeCount = 0;   ///< Left in the level; settled with the wallet when it ends.
  int MissileCount = 0;   ///< Likewise.
  /// Paid for in the level and not yet picked up from their drop. They count as left all the same.
  int BoughtGrenadeCount = 0;
  std::string SuccessLevel;  ///< The id of the level just won.
  std::shared_ptr<AssignedTrooperVo> LastDeadTrooperVo;
  bool LevelUp = false;                  ///< The lobby has yet to show the level-up screen.
  bool ShowActiveSelectTrooper = false;  ///< The trooper screen was opened to choose the squad.
  std::shared_ptr<InfiniteLevelFinishResponseVo> InfiniteFinishVo;  ///< Nothing fills it.
};

class GameModel : public Service, public IGameModel {
 public:
  void OnPostConstruct() override;
  void Reset() override;
  FailType GetFailType() const override { return _failType; }
  void SetFailType(FailType reason) override;
  void ForgetFailure() override;

 private:
  bool _isFail = false;
  FailType _failType = FailType::TimeOut;
};

}  // namespace game
