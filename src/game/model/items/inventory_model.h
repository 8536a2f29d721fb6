#pragma once

#include "game/model/items/item.h"

namespace game {

class IItemModel;
class IPlayerModel;

/// An id for a new copy of an item: at least `min`, and never 0.
int DrawInventoryId(int min = 1, int end = std::numeric_limits<int>::max());

/// The items that the player owns, oldest first. Saving is up to the caller.
class IInventoryModel {
 public:
  virtual ~IInventoryModel() = default;

  virtual SharedList<InventoryVo> GetListByType(ItemType type) const = 0;
  /// Adds an unused copy and gives its id: `inventoryId`, or a free one when that is 0 or taken. 0 for a null item.
  virtual int Add(std::shared_ptr<ItemVo> item, int inventoryId) = 0;
  /// Forgets everything until the next Load. The saved inventory stays as it is.
  virtual void Reset() = 0;
  /// Throws when a saved item is not in the catalogue.
  virtual void Load() = 0;
  /// Null when there is none.
  virtual std::shared_ptr<InventoryVo> GetById(int id) const = 0;
  /// Empty when the player owns none.
  virtual SharedList<InventoryVo> GetByKey(std::string_view key) const = 0;
  /// The catalogue items of which a copy is unused, each once.
  virtual SharedList<ItemVo> GetAllUnused() const = 0;
  virtual SharedList<ItemVo> GetAllUnused(ItemType type) const = 0;
  /// Null when there is none.
  virtual std::shared_ptr<InventoryVo> GetUnusedByKey(std::string_view key) const = 0;
  /// The keys of GetAllUnused(type).
  virtual std::vector<std::string> GetItemKeys(ItemType type) const = 0;
  /// Removes the oldest copy.
  virtual void RemoveByKey(std::string_view key) = 0;
  virtual int GetCountByKey(std::string_view key) const = 0;
  virtual int GetUnusedCountByKey(std::string_view key) const = 0;
};

class InventoryModel : public Service, public IInventoryModel {
 public:
  SharedList<InventoryVo> GetListByType(ItemType type) const override;
  int Add(std::shared_ptr<ItemVo> item, int inventoryId) override;
  void Reset() override;
  void Load() override;
  std::shared_ptr<InventoryVo> GetById(int id) const override;
  SharedList<InventoryVo> GetByKey(std::string_view key) const override;
  SharedList<ItemVo> GetAllUnused() const override;
  SharedList<ItemVo> GetAllUnused(ItemType type) const override;
  std::shared_ptr<InventoryVo> GetUnusedByKey(std::string_view key) const override;
  std::vector<std::string> GetItemKeys(ItemType type) const override;
  void RemoveByKey(std::string_view key) override;
  int GetCountByKey(std::string_view key) const override;
  int GetUnusedCountByKey(std::string_view key) const override;

  /// 0 when the player owns none.
  int GetUnlockLevelByKey(std::string_view key) const;

 private:
  int NextFreeId();

  Inject<IPlayerModel> playerModel;
  Inject<IItemModel> itemModel;
  SharedList<InventoryVo> _indexed;  ///< One copy for each id.
  int _idCounter = 999'999'999;
};

}  // namespace game
