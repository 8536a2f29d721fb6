#pragma once

#include <optional>

#include "game/model/items/item.h"
#include "game/model/missions/mission.h"
#include "game/model/team/trooper.h"
#include "game/model/wallet/currency.h"

// Everything that is saved. The stored form of each record is in save/save_format.cpp.

namespace game {

struct SettingsVo {
  float Music = 0;    ///< From 0 to 1.
  float Effects = 0;  ///< From 0 to 1.
  std::int16_t Quality = 0;
  std::string Language;
  bool RemoveAds = false;  ///< No interstitial ads; any purchase in the store sets it.
  int UserId = 0;
  bool ConnectedFb = false;
  std::int64_t DailyRewardTime = 0;       ///< The last punch that restarted the timer, in milliseconds since 1970 UTC.
  std::int64_t FirstDailyRewardTime = 0;  ///< The start of the streak, likewise.
  int DailyRewardLevel = 0;               ///< The streak, from 0 to 4.
  bool KeyboardOn = false;

  bool operator==(const SettingsVo&) const = default;
};

struct ExtraSettingsVo {
  bool TutorialCompleted = false;
};

struct StatsVo {
  OrderedMap<std::string, int> Map;  ///< By the name of the StatType.
};

struct UserVo {
  std::string Id;
  int LastSavedTime = 0;
  std::vector<std::string> PurchasedProductIds;
};

struct PlayerVo {
  SharedList<PlayerTrooperVo> UserTroopers;
  SharedList<InventoryVo> Inventory;
  SharedList<ResultVo> Results;
  WalletVo Wallet;
  std::string Name;
  int Level = 0;  ///< From 1, once the player has signed in.
  float Xp = 0;   ///< All that was ever earned.
  std::string PhotoUrl;
  bool TutorialCompleted = false;
  bool Share = false;
  /// By achievement id, in the order in which they were entered. The sign-in gives a record without it an empty one,
  /// and an achievement is entered when its rule first asks for it; a user reset enters all of them.
  std::optional<OrderedMap<std::string, AchievementState>> Achievements;
};

/// The parts of the player model that go into the save. Each is null until the player has signed in.
struct SavedPlayer {
  std::shared_ptr<SettingsVo> Settings;
  std::shared_ptr<ExtraSettingsVo> ExtraSettings;
  std::shared_ptr<StatsVo> Stats;
  std::shared_ptr<UserVo> User;
  std::shared_ptr<PlayerVo> Player;
  bool IsNewUser = false;
};

}  // namespace game
