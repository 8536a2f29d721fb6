/*
 * Holds the coin offers twice, by reward currency for the shop's lists and by id for the purchase
 * commands, with Add putting the same shared offer in both. Load makes the offers from product
 * rows and leaves out those sold for real money and those without a picture.
 */
#include "game/model/shop/shop_model.h"

namespace game {

namespace {

// Type and reward must agree: Coin with Coin is sold for money, while a Bullet row goes to the
// coin shop whatever it gives.
bool IsSoldForMoney(const PurchaseDataVo& row) {
  return (row.Type == PurchaseType::Coin && row.Reward.CurrencyType == CurrencyType::Coin) ||
         (row.Type == PurchaseType::Medal && row.Reward.CurrencyType == CurrencyType::Medal);
}

}  // namespace

SharedList<PurchaseVo> ShopModel::GetListByType(CurrencyType type) const { return _typeListMap.Get(type); }

std::shared_ptr<PurchaseVo> ShopModel::GetById(std::string_view id) const {
  const auto found = _map.find(id);
  return found == _map.end() ? nullptr : found->second;
}

void ShopModel::Add(std::shared_ptr<PurchaseVo> offer) {
  if (!offer) return;
  // Written first, because the push_back below moves the pointer away.
  _map[offer->Id] = offer;
  _typeListMap[offer->Reward.CurrencyType].push_back(std::move(offer));
}

void ShopModel::Reset() {
  _typeListMap = {};
  _map.clear();
}

void ShopModel::Load() { Load(ProductTable()); }

void ShopModel::Load(const PurchaseGroupVo& group) {
  if (group.PurchaseList.empty()) return Log::Warning("No product found!");
  for (const auto& row : group.PurchaseList) {
    if (IsSoldForMoney(*row)) continue;
    const auto thumbnail = ProductThumbnail(row->MetaKey);
    // A row without a picture is left out here, while PurchaseModel keeps it and only warns.
    if (!thumbnail) {
      Log::Warning("{} is thumbnail not found!", row->MetaKey);
      continue;
    }
    row->Thumbnail = *thumbnail;
    const auto offer = PurchaseVo::From(*row);
    // The price text is the bare number, so a price of 250 reads "250".
    offer->LocalizedCurrency = std::to_string(row->Price);
    Add(offer);
  }
}

}  // namespace game
