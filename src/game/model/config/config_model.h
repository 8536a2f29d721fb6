#pragma once

#include <map>

#include "game/core/prelude.h"
#include "game/model/enums.h"

namespace game {

class IGameModel;
class IPlayerModel;
class ITeamModel;
class ITrooperModel;

struct XpVo {
  int Id = 0;  ///< The player level.
  int Xp = 0;  ///< The experience, counted from the start, that must be exceeded to leave it.

  void Describe(Fields& fields);
};

struct ScoreVo {
  ScoreType Type = ScoreType::CivilDead;
  int Score = 0;

  void Describe(Fields& fields);
};

struct ConfigInitVo {
  int ReviveCost = 0;
  std::vector<ScoreVo> ScoreList;
  std::vector<XpVo> XpList;
  int KillPoint = 0;
  int DeathCivilPoint = 0;
  int DeathTruckPoint = 0;
  int ComboPoint = 0;
};

/// The experience curve and the score values, from the table "PlayerData".
class IConfigModel {
 public:
  virtual ~IConfigModel() = default;

  /// Does nothing while loaded. Throws ContentError for a mistake in the table.
  virtual void Load() = 0;
  virtual void Load(const ConfigInitVo& config) = 0;
  /// Progress through the current player level, where 100 is all of it.
  virtual float GetCurrentXpPercentage() const = 0;
  /// Throws for a type that the table lacks.
  virtual int GetScoreByType(ScoreType type) const = 0;
  /// The experience that ends the current level; the largest int beyond the curve.
  virtual int GetRequiredXp() const = 0;
  virtual int GetReviveCost() const = 0;
  /// Adds experience and raises PlayerEvent::XpChanged. True when the player gained a level: one a call, at most.
  virtual bool UpdateXp(float xp) = 0;
  virtual void Reset() = 0;
};

class ConfigModel : public Service, public IConfigModel {
 public:
  void Load() override;
  void Load(const ConfigInitVo& config) override;
  float GetCurrentXpPercentage() const override;
  int GetScoreByType(ScoreType type) const override;
  int GetRequiredXp() const override;
  int GetReviveCost() const override { return _reviveCost; }
  bool UpdateXp(float xp) override;
  void Reset() override;

 private:
  void LoadScores(const std::vector<ScoreVo>& scores);
  /// Nothing beyond the curve.
  std::optional<int> XpToLeave(int level) const;
  int WarnBeyondCurve(int answer) const;

  Inject<IPlayerModel> playerModel;
  std::map<ScoreType, int> _scoreMultiplier;
  std::vector<XpVo> _upgradeVos;
  int _reviveCost = 0;
  bool _loaded = false;
};

/// Grants the trooper that the new level unlocks, and has the lobby announce the level.
class PlayerLevelUpCommand : public Command {
  void Execute() override;

  Inject<IPlayerModel> playerModel;
  Inject<ITrooperModel> trooperModel;
  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;
};

}  // namespace game
