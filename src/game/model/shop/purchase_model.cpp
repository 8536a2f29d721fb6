/*
 * Keeps the product rows as they were given, an index of them that is checked for duplicates, and
 * the offers that callers add. Load has to run before GetByIdFromDataMap can find a row, and it
 * makes no offers itself. Reset drops the index and the offers and lets the next Load run, while
 * the list of rows stays until then.
 */
#include "game/model/shop/purchase_model.h"

#include "game/model/table.h"

namespace game {

SharedList<PurchaseVo> PurchaseModel::GetListByType(PurchaseType type) const {
  return AllBy(_offers, &PurchaseVo::Type, type);
}

std::shared_ptr<PurchaseVo> PurchaseModel::GetById(std::string_view id) const {
  return FindBy(_offers, &PurchaseVo::Id, id);
}

std::shared_ptr<PurchaseDataVo> PurchaseModel::GetByIdFromDataMap(std::string_view id) const {
  return FindBy(_indexed, &PurchaseDataVo::MetaKey, id);
}

void PurchaseModel::Add(std::shared_ptr<PurchaseVo> offer) {
  if (!offer) return;
  if (const auto older = GetById(offer->Id)) {
    // Replacing in place keeps the offer's position in the list.
    std::replace(_offers.begin(), _offers.end(), older, offer);
  } else {
    _offers.push_back(std::move(offer));
  }
}

void PurchaseModel::Reset() {
  _indexed.clear();
  _offers.clear();
  _loaded = false;
}

void PurchaseModel::Load() { Load(ProductTable()); }

void PurchaseModel::Load(const PurchaseGroupVo& group) {
  if (_loaded) return;
  _list = group.PurchaseList;
  // _loaded stays false for an empty list, so a later Load tries again.
  if (_list.empty()) return Log::Warning("No product found!");

  _indexed.clear();
  for (const auto& row : _list) {
    // For coins and medals the reward overrides the type in the table: a row typed Bullet that
    // gives Coin becomes PurchaseType::Coin. This writes to the shared row, and ShopModel reads
    // the same field to tell which products are sold for money.
    if (row->Reward.CurrencyType == CurrencyType::Coin) row->Type = PurchaseType::Coin;
    if (row->Reward.CurrencyType == CurrencyType::Medal) row->Type = PurchaseType::Medal;
    if (const auto thumbnail = ProductThumbnail(row->MetaKey)) {
      row->Thumbnail = *thumbnail;
    } else {
      Log::Warning("{} Meta key not found!", row->MetaKey);
    }
    // Compares with the rows indexed so far, so the second row with the same key throws, and
    // _loaded is still false at that point.
    if (GetByIdFromDataMap(row->MetaKey)) FailListedTwice("PurchaseData", row->MetaKey);
    _indexed.push_back(row);
  }
  _loaded = true;
}

}  // namespace game
