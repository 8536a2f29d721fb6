/*
 * Tracks the copies of items the player owns. The player's Inventory is the saved list, and
 * _indexed holds the same shared records for those in play, so a change to a record shows in both.
 * Load links each copy to its catalogue item and indexes only those that have one, which lets the
 * queries use Item without a null check. Load adds to _indexed without clearing it, so Reset comes
 * first when the player's record is replaced.
 */
#include "game/model/items/inventory_model.h"

#include "game/model/items/item_model.h"
#include "game/model/player/player_model.h"

namespace game {

namespace {

SharedList<InventoryVo> Unused(const SharedList<InventoryVo>& copies) {
  return AllBy(copies, &InventoryVo::IsUsed, false);
}

// One entry per key, in the order the items first appear: two copies of a rifle give one item.
SharedList<ItemVo> DistinctItems(const SharedList<InventoryVo>& copies) {
  SharedList<ItemVo> items;
  for (const auto& copy : copies) {
    if (!FindBy(items, &ItemVo::MetaKey, copy->ItemKey)) items.push_back(copy->Item);
  }
  return items;
}

}  // namespace

// The lower bound is at least 1, since Add takes 0 to mean that no id was chosen.
int DrawInventoryId(int min, int end) { return Random().Range(std::max(min, 1), end); }

int InventoryModel::Add(std::shared_ptr<ItemVo> item, int inventoryId) {
  if (!item) {
    Log::Warning("You don't have item with this key. Check the keys.");
    return 0;
  }
  // An id that is already indexed is replaced by a free one, so callers must use the returned id,
  // not the one they passed.
  const int id = inventoryId == 0 || GetById(inventoryId) ? NextFreeId() : inventoryId;
  const auto copy = std::make_shared<InventoryVo>(InventoryVo{.Id = id, .ItemKey = item->MetaKey, .Item = item});
  playerModel->Player->Inventory.push_back(copy);
  _indexed.push_back(copy);
  return id;
}

int InventoryModel::NextFreeId() {
  do {
    // Counts 7 on to 8, and the largest int back to 1, without overflowing and without ever giving
    // 0.
    _idCounter = _idCounter % std::numeric_limits<int>::max() + 1;
  } while (GetById(_idCounter));
  return _idCounter;
}

// Removes one copy, the first with that key, and leaves the others. With no match the pointer is
// null and nothing is erased.
void InventoryModel::RemoveByKey(std::string_view key) {
  const auto copy = FindBy(_indexed, &InventoryVo::ItemKey, key);
  std::erase(_indexed, copy);
  std::erase(playerModel->Player->Inventory, copy);
}

// The player's own list keeps its records; only the index is emptied.
void InventoryModel::Reset() { _indexed.clear(); }

void InventoryModel::Load() {
  int largestId = 0;
  for (const auto& copy : playerModel->Player->Inventory) {
    copy->Item = itemModel->GetByKey(copy->ItemKey);
    // Of two saved copies with one id, the first is indexed and the other stays only in the save.
    if (GetById(copy->Id)) continue;
    // Owned in a save of other content: it stays in the save, and out of play while the catalogue lacks it. Its id
    // stays taken.
    largestId = std::max(largestId, copy->Id);
    if (!copy->Item) {
      Log::Warning("InventoryModel.Load > The item \"{}\" is not in ItemData; it stays in the save, out of play.",
                   copy->ItemKey);
      continue;
    }
    _indexed.push_back(copy);
  }
  // New ids continue after the largest one seen: with 3 and 9 loaded, the next is 10.
  _idCounter = largestId;
}

SharedList<InventoryVo> InventoryModel::GetListByType(ItemType type) const {
  const auto typeOf = [](const InventoryVo& copy) { return copy.Item->Type; };
  return AllBy(_indexed, typeOf, type);
}

std::shared_ptr<InventoryVo> InventoryModel::GetById(int id) const { return FindBy(_indexed, &InventoryVo::Id, id); }

SharedList<InventoryVo> InventoryModel::GetByKey(std::string_view key) const {
  return AllBy(_indexed, &InventoryVo::ItemKey, key);
}

SharedList<ItemVo> InventoryModel::GetAllUnused() const { return DistinctItems(Unused(_indexed)); }

SharedList<ItemVo> InventoryModel::GetAllUnused(ItemType type) const {
  return DistinctItems(Unused(GetListByType(type)));
}

std::shared_ptr<InventoryVo> InventoryModel::GetUnusedByKey(std::string_view key) const {
  return FindBy(GetByKey(key), &InventoryVo::IsUsed, false);
}

std::vector<std::string> InventoryModel::GetItemKeys(ItemType type) const {
  std::vector<std::string> keys;
  for (const auto& item : GetAllUnused(type)) keys.push_back(item->MetaKey);
  return keys;
}

int InventoryModel::GetCountByKey(std::string_view key) const { return static_cast<int>(GetByKey(key).size()); }

int InventoryModel::GetUnusedCountByKey(std::string_view key) const {
  return static_cast<int>(Unused(GetByKey(key)).size());
}

// Gives 0 for an item the player does not own, whatever level the catalogue sets for it.
int InventoryModel::GetUnlockLevelByKey(std::string_view key) const {
  const auto copy = FindBy(_indexed, &InventoryVo::ItemKey, key);
  return copy ? copy->Item->UnlockLevel : 0;
}

}  // namespace game
