#pragma once

#include "game/model/wallet/currency.h"

namespace game {

/// A row of the table "PurchaseData": what a product gives.
struct PurchaseDataVo {
  std::string MetaKey;  ///< The product id, which is also the store's.
  int Price = 0;
  std::string Name;
  PurchaseType Type = PurchaseType::Bullet;
  CurrencyVo Reward;
  std::string Thumbnail;  ///< Set from "PurchaseAssetData" when the rows load.

  void Describe(Fields& fields);
};

struct PurchaseGroupVo {
  SharedList<PurchaseDataVo> PurchaseList;
};

/// What a shop shows.
struct PurchaseVo {
  std::string Id;
  std::string MetaKey;  ///< The same as Id.
  std::string Name;
  float Price = 0;                ///< Coins, or real money for a product of the store.
  std::string LocalizedCurrency;  ///< The price as it is shown.
  PurchaseType Type = PurchaseType::Bullet;
  CurrencyVo Reward;
  std::string Thumbnail;

  /// At the row's own name and price, without a price text.
  static std::shared_ptr<PurchaseVo> From(const PurchaseDataVo& row);
  /// For an offer that is paid in coins.
  CurrencyVo CoinPrice() const { return {CurrencyType::Coin, static_cast<int>(Price)}; }
};

/// The rows of "PurchaseData", shared for the run.
PurchaseGroupVo ProductTable();
/// The product's picture in "PurchaseAssetData"; nothing when it has no row there.
std::optional<std::string> ProductThumbnail(std::string_view id);

}  // namespace game
