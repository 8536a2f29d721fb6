#pragma once

#include "game/core/screen/panel.h"
#include "game/model/config/config_model.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_record.h"
#include "game/model/team/trooper_model.h"
#include "game/model/unbound/records.h"
#include "game/services/ads/ad_service.h"

// Requests and answers that no flow of the game sends.

namespace game {

namespace GameServiceCommand {
inline constexpr auto Initialize = "init";
inline constexpr auto Profile = "profile";
}  // namespace GameServiceCommand

enum class ChangeNameStatus { Success, AlreadyUsed, BadName, Unknown };
enum class TabState { Monthly, Weekly, Daily };

struct BuyGrenadeRequestVo {
  std::string MetaKey;
};

struct BuyItemRequestVo {
  std::string ItemKey;
};

struct ChangeProfileSharingRequestVo {
  bool State = false;
};

struct CurrencyResponseVo {
  std::string type;
  int amount = 0;
  int purchasedAmount = 0;
};

struct GameCenterRequestVo {
  std::string PublicKeyUrl;
  std::string Timestamp;
  std::string Signature;
  std::string Salt;
  std::string PlayerId;
  std::string Alias;
  std::string BundleId;
};

struct GameStaticDataVo {
  std::vector<XpVo> List;
  std::vector<ScoreVo> ScoreMultipliers;
};

struct GiveItemRequestVo {
  int ItemId = 0;
  std::string TrooperKey;
};

struct InitVo {
  PlayerVo UserData;
  ItemGroupVo ItemData;
  MissionGroupVo MissionData;
  TrooperGroupVo TrooperData;
  XpGroupVo XpData;
  ScoreGroupVo ScoreData;
  PurchaseGroupVo PurchaseData;
  SettingsVo SettingsData;
  DailyRewardListVo DailyRewardData;
  game::AdServiceData AdServiceData;
  ConfigInitVo ConfigData;
};

struct PurchaseBulletRequestVo {
  std::string BulletId;
};

struct PurchaseCoinRequestVo {
  std::string Payload;
  std::string CurrencyCode;
  std::string Price;
  std::string ProductId;
};

struct PurchaseRequestVendraVo {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
};

struct PurchaseResponseVo {
  std::string ProductId;
  int PurchaseState = 0;
  CurrencyType Type{};
  int Amount = 0;
};

struct StartLevelRequestVo {
  int LevelId = 0;
  int Level = 0;
};

struct UpgradeTrooperRequestVo {
  std::string TrooperKey;
  SkillValueType Type{};
};

struct CheckUserNameRequestVo {
  std::string Name;
};

struct InfiniteLevelCheckpointRequestVo {
  int KillCount = 0;
  int DeadCivil = 0;
  int DeadTruck = 0;
  std::vector<ComboVo> ComboList;
};

struct InfiniteLevelFinishRequestVo {
  int FinishTime = 0;
  int ToplistSize = 0;
  game::InfiniteLevelCheckpointRequestVo InfiniteLevelCheckpointRequestVo;
};

struct InfiniteLevelStartRequestVo {
  int LevelId = 0;
};

struct MultiplayerResultRequestVo {
  int HostId = 0;
};

struct ReviveRequestVo {
  game::ReviveType ReviveType{};
};

struct TopListRequestVo {
  int ListSize = 0;
  int LevelId = 0;
  TabState Type{};
};

struct BuyItemResponse {
  std::string ItemKey;
  int InventoryId = 0;
};

struct CheckUserNameResponseVo {
  std::string Name;
  game::ChangeNameStatus ChangeNameStatus{};
};

struct FinishLevelResponse {
  bool NextLevel = false;
  int LevelId = 0;
  int InventoryId = 0;
  std::string TrooperKey;
};

struct InfiniteLevelFinishResponseVo {
  int KillEnemyPoint = 0;
  int DeadCivilPoint = 0;
  int ExplodedTruckPoint = 0;
  std::vector<ComboVo> ComboPointList;
  TopListsVo ToplistWithLevelResponseVo;
};

struct ResultResponseVo {
  int Score = 0;
  int Star = 0;
  bool IsLevelCompleted = false;
  int LevelId = 0;
  std::string MedalIndexList;
  int MedalCount = 0;
  int NextUserLevel = 0;
  int EarnedXp = 0;
  int InventoryId = 0;
  std::string TrooperKey;
};

struct ReviveResponseVo {
  WalletVo Wallet;
  int NextReviveCost = 0;
};

struct TopListResponseVo {
  std::vector<TopListsVo> TopLists;
};

struct WalletResponseVo {
  std::vector<CurrencyVo> Wallet;
};

/// A pop-up that has no file.
struct TrooperPanelVo : IPanelVo {
  TrooperPanelVo() : IPanelVo("TrooperPanel", kPopupLayer) {}
};

/// A new list of the same records.
inline SharedList<ItemVo> CopyList(const SharedList<ItemVo>& items) { return items; }

/// Red gives Blue, Green gives Red, and anything else Green.
inline SkillType GetSkillType(SkillType type) {
  return type == SkillType::Red ? SkillType::Blue : type == SkillType::Green ? SkillType::Red : SkillType::Green;
}

}  // namespace game
