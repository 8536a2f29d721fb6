#pragma once

#include <map>

#include "game/model/shop/offer.h"

namespace game {

/// The offers that are paid in coins: grenades and air strikes.
class IShopModel {
 public:
  virtual ~IShopModel() = default;

  /// The offers that give this currency, in the order they were added.
  virtual SharedList<PurchaseVo> GetListByType(CurrencyType type) const = 0;
  virtual void Add(std::shared_ptr<PurchaseVo> offer) = 0;
  virtual void Reset() = 0;
  virtual void Load(const PurchaseGroupVo& group) = 0;
  /// Adds to the offers already there. Throws ContentError for a mistake in the tables.
  virtual void Load() = 0;
  /// The last offer added with that id; null when there is none.
  virtual std::shared_ptr<PurchaseVo> GetById(std::string_view id) const = 0;
};

class ShopModel : public IShopModel {
 public:
  SharedList<PurchaseVo> GetListByType(CurrencyType type) const override;
  void Add(std::shared_ptr<PurchaseVo> offer) override;
  void Reset() override;
  void Load(const PurchaseGroupVo& group) override;
  void Load() override;
  std::shared_ptr<PurchaseVo> GetById(std::string_view id) const override;

 private:
  /// By the currency of their reward when they were added.
  OrderedMap<CurrencyType, SharedList<PurchaseVo>> _typeListMap;
  std::map<std::string, std::shared_ptr<PurchaseVo>, std::less<>> _map;
};

}  // namespace game
