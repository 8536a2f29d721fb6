#pragma once

#include "game/model/shop/offer.h"

namespace game {

/// The offers that are paid in coins: grenades and air strikes.
class IShopModel {
 public:
  virtual ~IShopModel() = default;

  /// The offers that give this currency, in table order.
  virtual SharedList<PurchaseVo> GetListByType(CurrencyType type) const = 0;
  virtual void Add(std::shared_ptr<PurchaseVo> offer) = 0;
  virtual void Reset() = 0;
  virtual void Load(const PurchaseGroupVo& group) = 0;
  /// Adds to the offers already there. Throws ContentError for a mistake in the tables.
  virtual void Load() = 0;
  /// Null when there is none.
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
  SharedList<PurchaseVo> _offers;
};

}  // namespace game
