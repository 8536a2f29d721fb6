#pragma once

#include "game/model/shop/offer.h"

namespace game {

/// The products, and the offers made of them once the store has answered. A look-up that finds nothing gives null.
class IPurchaseModel {
 public:
  virtual ~IPurchaseModel() = default;

  virtual const SharedList<PurchaseDataVo>& List() const = 0;
  virtual SharedList<PurchaseVo> GetListByType(PurchaseType type) const = 0;
  /// Takes the place of an offer with the same id.
  virtual void Add(std::shared_ptr<PurchaseVo> offer) = 0;
  virtual std::shared_ptr<PurchaseVo> GetById(std::string_view id) const = 0;
  virtual std::shared_ptr<PurchaseDataVo> GetByIdFromDataMap(std::string_view id) const = 0;
  virtual void Reset() = 0;
  /// Reads the products, unless they are loaded. Throws ContentError for a mistake in the tables.
  virtual void Load() = 0;
  virtual void Load(const PurchaseGroupVo& group) = 0;
};

class PurchaseModel : public IPurchaseModel {
 public:
  const SharedList<PurchaseDataVo>& List() const override { return _list; }
  SharedList<PurchaseVo> GetListByType(PurchaseType type) const override;
  void Add(std::shared_ptr<PurchaseVo> offer) override;
  std::shared_ptr<PurchaseVo> GetById(std::string_view id) const override;
  std::shared_ptr<PurchaseDataVo> GetByIdFromDataMap(std::string_view id) const override;
  void Reset() override;
  void Load() override;
  void Load(const PurchaseGroupVo& group) override;

 private:
  SharedList<PurchaseDataVo> _list;
  SharedList<PurchaseDataVo> _indexed;
  SharedList<PurchaseVo> _offers;
  bool _loaded = false;
};

}  // namespace game
