#pragma once

#include <cstdint>
#include <memory>
#include <string>

// What a BackendEvent asks and a ServerResponseEvent answers. They travel by value.

namespace game {

struct PlayerVo;
struct SettingsVo;

/// The inventory ids of the weapon handed over and of the one it replaces.
struct GiveItemResponseVo {
  int NewItemId = 0;
  int OldItemId = 0;
};

/// When a punch that no ad paid for was made.
struct DailyRewardRequestVo {
  std::int64_t DailyRewardTime = 0;  ///< Unix milliseconds.
};

struct DailyRewardResponseVo {
  std::string RewardKey;
  int Score = 0;
  int InventoryId = 0;
  std::int64_t DailyRewardTime = 0;
};

struct ProfileResponseVo {
  std::string ProfileImageUrl;
  std::string UserName;
  bool IsEditable = false;
};

struct ResultRequestVo {
  int LevelId = 0;
  std::string MedalIndexList;  ///< Joined by commas.
  int DeadCivil = 0;
  int DeadEnemy = 0;
  int CompletedQuest = 0;
};

struct DownloadDataResponseVo {
  std::shared_ptr<PlayerVo> UserData;
  std::shared_ptr<SettingsVo> SettingsData;
};

/// What an offer of the coin shop tells its mediator.
enum class PurchasingEvent { Started, Approved, Completed, Canceled, Failed };

}  // namespace game
