/*
 * Gathers value records for requests and answers about purchases, levels, names, items and top
 * lists, plus a panel record and two small helpers. Nothing here checks a value or calls a
 * service: a record keeps what its maker puts in. Where a request has a constructor, it takes its
 * strings and lists by value and moves them into the fields, so a temporary is not copied. The
 * int, bool and enum fields carry initializers, so one left unset reads as zero, false or the
 * enumerator with value zero. Constructors with one parameter are explicit, so a bare string or
 * number does not become a request by itself.
 */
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

// Success comes first and so has the value zero, which makes it what an empty-braced status holds
// until another is assigned.
enum class ChangeNameStatus { Success, AlreadyUsed, BadName, Unknown };
enum class TabState { Monthly, Weekly, Daily };

struct BuyGrenadeRequestVo {
  explicit BuyGrenadeRequestVo(std::string id) : MetaKey(std::move(id)) {}

  std::string MetaKey;
};

struct BuyItemRequestVo {
  explicit BuyItemRequestVo(std::string key) : ItemKey(std::move(key)) {}

  std::string ItemKey;
};

struct ChangeProfileSharingRequestVo {
  ChangeProfileSharingRequestVo() = default;
  explicit ChangeProfileSharingRequestVo(bool state) : State(state) {}

  bool State = false;
};

struct CurrencyResponseVo {
  std::string type;
  int amount = 0;
  int purchasedAmount = 0;
};

struct GameCenterRequestVo {
  // The seven strings come in the order of the fields. They all have one type, so the compiler
  // accepts two swapped arguments without a word.
  GameCenterRequestVo(std::string url, std::string timestamp, std::string signature, std::string salt,
                      std::string playerId, std::string alias, std::string bundleId)
      : PublicKeyUrl(std::move(url)),
        Timestamp(std::move(timestamp)),
        Signature(std::move(signature)),
        Salt(std::move(salt)),
        PlayerId(std::move(playerId)),
        Alias(std::move(alias)),
        BundleId(std::move(bundleId)) {}

  std::string PublicKeyUrl;
  std::string Timestamp;
  std::string Signature;
  std::string Salt;
  std::string PlayerId;
  std::string Alias;
  std::string BundleId;
};

struct GameStaticDataVo {
  GameStaticDataVo(std::vector<XpVo> list, std::vector<ScoreVo> scoreMultipliers)
      : List(std::move(list)), ScoreMultipliers(std::move(scoreMultipliers)) {}

  std::vector<XpVo> List;
  std::vector<ScoreVo> ScoreMultipliers;
};

struct GiveItemRequestVo {
  // The first parameter is called itemKey but lands in ItemId. As one argument is a number and the
  // other a string, a swapped pair does not compile.
  GiveItemRequestVo(int itemKey, std::string trooperKey) : ItemId(itemKey), TrooperKey(std::move(trooperKey)) {}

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
  // The field has the name of its type, so the type is written with game::. Unqualified, the name
  // would change its meaning inside the struct, which a compiler may reject.
  game::AdServiceData AdServiceData;
  ConfigInitVo ConfigData;
};

struct PurchaseBulletRequestVo {
  explicit PurchaseBulletRequestVo(std::string id) : BulletId(std::move(id)) {}

  std::string BulletId;
};

struct PurchaseCoinRequestVo {
  // Leaves the currency, price and product empty, for a purchase that is told by its payload
  // alone.
  explicit PurchaseCoinRequestVo(std::string payload) : Payload(std::move(payload)) {}
  /// The price comes last here, before the product in the fields.
  PurchaseCoinRequestVo(std::string payload, std::string currencyCode, std::string productId, std::string price)
      : Payload(std::move(payload)),
        CurrencyCode(std::move(currencyCode)),
        Price(std::move(price)),
        ProductId(std::move(productId)) {}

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
  StartLevelRequestVo() = default;
  // Sets LevelId only: StartLevelRequestVo(7) has LevelId 7, and Level stays 0 until the caller
  // fills it.
  explicit StartLevelRequestVo(int levelId) : LevelId(levelId) {}

  int LevelId = 0;
  int Level = 0;
};

struct UpgradeTrooperRequestVo {
  UpgradeTrooperRequestVo(std::string key, SkillValueType type) : TrooperKey(std::move(key)), Type(type) {}

  std::string TrooperKey;
  SkillValueType Type{};
};

struct CheckUserNameRequestVo {
  std::string Name;
};

// Built from (12, 1, combos, 2) it holds KillCount 12, DeadCivil 1 and DeadTruck 2. The first two
// are neighbouring ints, so swapping them still compiles.
struct InfiniteLevelCheckpointRequestVo {
  /// The trucks come last here, before the combos in the fields.
  InfiniteLevelCheckpointRequestVo(int killCount, int deadCivil, std::vector<ComboVo> comboList, int deadTruckCount)
      : KillCount(killCount), DeadCivil(deadCivil), DeadTruck(deadTruckCount), ComboList(std::move(comboList)) {}

  int KillCount = 0;
  int DeadCivil = 0;
  int DeadTruck = 0;
  std::vector<ComboVo> ComboList;
};

struct InfiniteLevelFinishRequestVo {
  InfiniteLevelFinishRequestVo(int finishTime, int toplistSize, game::InfiniteLevelCheckpointRequestVo checkpoint)
      : FinishTime(finishTime), ToplistSize(toplistSize), InfiniteLevelCheckpointRequestVo(std::move(checkpoint)) {}

  int FinishTime = 0;
  int ToplistSize = 0;
  // Needs game:: before the type because the field takes the same name. The constructor's
  // parameter is qualified too, since inside this struct the plain name means the field.
  game::InfiniteLevelCheckpointRequestVo InfiniteLevelCheckpointRequestVo;
};

struct InfiniteLevelStartRequestVo {
  explicit InfiniteLevelStartRequestVo(int levelId) : LevelId(levelId) {}

  int LevelId = 0;
};

struct MultiplayerResultRequestVo {
  explicit MultiplayerResultRequestVo(int hostId) : HostId(hostId) {}

  int HostId = 0;
};

struct ReviveRequestVo {
  explicit ReviveRequestVo(game::ReviveType type) : ReviveType(type) {}

  game::ReviveType ReviveType{};
};

struct TopListRequestVo {
  // The size comes before the level, and both are ints: (10, 3, TabState::Weekly) gives ListSize
  // 10 and LevelId 3.
  TopListRequestVo(int listSize, int levelId, TabState type) : ListSize(listSize), LevelId(levelId), Type(type) {}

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
  // Starts as Success, the zero enumerator, so whoever fills this answer has to set it to report
  // anything else.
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
  // One string in spite of its name. Nothing here ties it to MedalCount, so whoever fills one must
  // keep the other in step.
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
  // A list of currencies, whereas the field of the same name in ReviveResponseVo is a single
  // WalletVo.
  std::vector<CurrencyVo> Wallet;
};

/// A pop-up that has no file.
struct TrooperPanelVo : IPanelVo {
  TrooperPanelVo() : IPanelVo("TrooperPanel", kPopupLayer) {}
};

namespace Extensions {

/// A new list of the same records.
inline SharedList<ItemVo> CopyList(const SharedList<ItemVo>& items) { return items; }

/// Red gives Blue, Green gives Red, and anything else Green.
inline SkillType GetSkillType(SkillType type) {
  // Blue falls to the last branch, so repeated calls go round: Red, Blue, Green and Red again.
  return type == SkillType::Red ? SkillType::Blue : type == SkillType::Green ? SkillType::Red : SkillType::Green;
}

}  // namespace Extensions

}  // namespace game
