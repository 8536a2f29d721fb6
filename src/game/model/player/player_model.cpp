/*
 * Holds the player's records behind shared pointers and fills them with fresh ones, with those of
 * a save or with those of another model. The two-argument Load works once and is opened again by
 * Reset, while the other two replace the records on each call.
 */
#include "game/model/player/player_model.h"

#include "engine/render/lighting.h"
#include "game/core/events/events.h"
#include "game/core/localization/localization_service.h"
#include "platform/host.h"

namespace game {

namespace {
constexpr auto kUserIdKey = "UserId";
}

SettingsVo DefaultSettings() {
  return {.Music = 1, .Effects = 0.8f, .Quality = static_cast<std::int16_t>(Quality::Level()), .Language = "en"};
}

void IPlayerModel::Load(const SavedPlayer& saved) {
  // This copies the pointers, not the records, so both sides work on the same objects afterwards.
  static_cast<SavedPlayer&>(*this) = saved;
  Photo = nullptr;
}

void IPlayerModel::Load(const IPlayerModel& model) {
  static_cast<SavedPlayer&>(*this) = model;
  Photo = model.Photo;
}

PlayerVo& IPlayerModel::EnsurePlayer() {
  if (!Player) Player = std::make_shared<PlayerVo>();
  return *Player;
}

void PlayerModel::Reset() {
  _loaded = false;
  Settings = std::make_shared<SettingsVo>(DefaultSettings());
  if (localizationService) Settings->Language = localizationService->GetDefaultLanguageCode();
  Stats = std::make_shared<StatsVo>();
  User = std::make_shared<UserVo>();
  Player = std::make_shared<PlayerVo>(PlayerVo{.Level = 1});
  ExtraSettings = std::make_shared<ExtraSettingsVo>();
}

void PlayerModel::LevelUp(int level) {
  Player->Level = level;
  // Raised after the level is stored, so that listeners read the new one. Player must exist by
  // then.
  Dispatch(GamePlayEvent::LevelUp);
}

void PlayerModel::Load(std::shared_ptr<SettingsVo> settings, std::shared_ptr<PlayerVo> player) {
  if (std::exchange(_loaded, true)) return;
  Settings = std::move(settings);
  Player = std::move(player);
  auto& preferences = *Host().preferences;
  if (preferences.GetInt(kUserIdKey) != Settings->UserId) preferences.SetInt(kUserIdKey, Settings->UserId);
}

}  // namespace game
