#pragma once

#include "game/core/prelude.h"
#include "game/model/collections.h"
#include "game/model/enums.h"

namespace game {

/// A price, a reward, or the balance of one currency.
struct CurrencyVo {
  game::CurrencyType CurrencyType = game::CurrencyType::Coin;
  int Amount = 0;           ///< Of a balance, the part that was earned.
  int PurchasedAmount = 0;  ///< Of a balance, the part that was bought; otherwise 0.

  void Describe(Fields& fields);
};

struct WalletVo {
  SharedList<CurrencyVo> GroupList;        ///< One balance for each currency held.
  OrderedMap<CurrencyType, int> SpendMap;  ///< All that was ever spent.
};

}  // namespace game
