#pragma once

#include "game/model/items/item.h"

namespace game {

struct ItemGroupVo {
  SharedList<ItemVo> ItemList;
};

/// The catalogue of items, from the tables "ItemData" and "ItemAssetData". Lists are in table order.
class IItemModel {
 public:
  virtual ~IItemModel() = default;

  virtual SharedList<ItemVo> GetListByType(ItemType type) const = 0;
  virtual void Remove(std::string_view key) = 0;
  /// Throws when the key is taken.
  virtual void Add(std::shared_ptr<ItemVo> item) = 0;
  virtual const SharedList<ItemVo>& List() const = 0;
  /// The items that exactly this player level unlocks.
  virtual SharedList<ItemVo> GetUnlockedItem(int level) const = 0;
  /// Null when there is none.
  virtual std::shared_ptr<ItemVo> GetByKey(std::string_view key) const = 0;
  /// Empty when the catalogue has no weapon.
  virtual std::string GetRandomWeaponKey() const = 0;
  /// Throws ContentError for a mistake in the tables.
  virtual void Load() = 0;
  virtual void Load(const ItemGroupVo& group) = 0;
  virtual void Reset() = 0;
};

class ItemModel : public IItemModel {
 public:
  SharedList<ItemVo> GetListByType(ItemType type) const override;
  void Remove(std::string_view key) override;
  void Add(std::shared_ptr<ItemVo> item) override;
  const SharedList<ItemVo>& List() const override { return _list; }
  SharedList<ItemVo> GetUnlockedItem(int level) const override;
  std::shared_ptr<ItemVo> GetByKey(std::string_view key) const override;
  std::string GetRandomWeaponKey() const override;
  void Load() override;
  void Load(const ItemGroupVo& group) override;
  void Reset() override;

 private:
  void Index(const std::shared_ptr<ItemVo>& item);

  SharedList<ItemVo> _list;
  SharedList<ItemVo> _indexed;  ///< One item for each key.
};

}  // namespace game
