#pragma once

#include "game/model/player/player_record.h"

namespace engine {
struct Texture;
}

namespace game {

class ILocalizationService;

/// For a player who has none.
SettingsVo DefaultSettings();

class IBasePlayerModel : public SavedPlayer {
 public:
  virtual ~IBasePlayerModel() = default;

  /// Replaces the settings and every record by empty ones.
  virtual void Reset() = 0;
};

/// The player. The other models work on these very records, so whoever replaces one has them load again.
class IPlayerModel : public IBasePlayerModel {
 public:
  /// Stores the level, whatever it was, and raises GamePlayEvent::LevelUp.
  virtual void LevelUp(int level) = 0;
  /// Does nothing a second time, until Reset.
  virtual void Load(std::shared_ptr<SettingsVo> settings, std::shared_ptr<PlayerVo> player) = 0;

  /// Takes over the records themselves. A save has no photo, so there is none afterwards.
  void Load(const SavedPlayer& saved);
  void Load(const IPlayerModel& model);
  /// Player, after making an empty one when there is none.
  PlayerVo& EnsurePlayer();

  std::shared_ptr<Texture> Photo;  ///< The profile picture; not saved.
};

class PlayerModel : public Service, public IPlayerModel {
 public:
  using IPlayerModel::Load;

  void Reset() override;
  void LevelUp(int level) override;
  void Load(std::shared_ptr<SettingsVo> settings, std::shared_ptr<PlayerVo> player) override;

 private:
  Inject<ILocalizationService> localizationService;
  bool _loaded = false;
};

}  // namespace game
