/*
 * Groups plain values for results, leaderboards, costs and lists, with no behaviour of their own.
 * The list records hold shared pointers, so copying one shares its entries, while TopListsVo holds
 * its rows by value.
 */
#pragma once

#include "game/model/items/item.h"
#include "game/model/shop/offer.h"
#include "game/model/team/trooper.h"

// Records that no flow of the game fills.

namespace game {

struct ComboVo {
  int MetaKey = 0;
  int Count = 0;
  int Point = 0;
};

struct MissionCostVo {
  int Amount = 0;
  std::string Currency;
};

/// One row of a leaderboard.
struct TopListVo {
  int Score = 0;
  int MetaOrder = 0;
  std::string DisplayName;
  std::string PhotoUrl;
  std::string ShareId;
  int Level = 0;
};

struct TopListsVo {
  int LevelId = 0;
  // Held apart from TopList: changing this row leaves a row for the same player in the list
  // untouched.
  TopListVo UserScoreVo;
  std::vector<TopListVo> TopList;
};

struct InfiniteResultVo {
  int LevelId = 0;
  std::string MedalIndexList;
  int DeadCivil = 0;
  int DeadEnemy = 0;
  int CompletedQuest = 0;
};

// This and ScoreGroupVo are empty, so GameStaticsVo carries no data yet.
struct XpGroupVo {};
struct ScoreGroupVo {};

struct GameStaticsVo {
  XpGroupVo XpData;
  ScoreGroupVo ScoreData;
};

struct TrooperListVo {
  SharedList<TrooperVo> groupList;
};

struct PlayerTrooperListVo {
  SharedList<PlayerTrooperVo> groupList;
};

struct MissionTrooperListVo {
  SharedList<AssignedTrooperVo> groupList;
};

struct ItemListVo {
  SharedList<ItemVo> groupList;
};

struct PurchaseDataResponseVo {
  std::string MetaKey;
  PurchaseType Type = PurchaseType::Bullet;
  CurrencyVo RewardId;
  std::string Thumbnail;
};

struct BulletDataObject {
  SharedList<PurchaseDataVo> List;
};

struct PurchaseListVo {
  SharedList<PurchaseVo> products;
};

}  // namespace game
