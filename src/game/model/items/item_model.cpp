/*
 * Builds the item catalogue from a table of items and a table of assets, and answers look-ups on
 * it. Two lists share the same objects: `_list` keeps the rows as loaded, while `_indexed` holds
 * one item for a key and serves the look-ups by key and by type. Both forms of Load fill the lists
 * first and then join the assets to their items by MetaKey, so the look-ups are of use after a
 * Load and until Reset.
 */
#include "game/model/items/item_model.h"

#include "game/model/table.h"

namespace game {

namespace {

constexpr auto kItemTable = "ItemData";
constexpr auto kAssetTable = "ItemAssetData";
using ItemDataObject = RowTable<ItemVo>;
using ItemAssetDataObject = RowTable<ItemAssetVo>;

const SharedList<ItemAssetVo>& AssetRows() { return RequireTable<ItemAssetDataObject>(kAssetTable).List; }

}  // namespace

void ItemAssetVo::Describe(Fields& fields) {
  fields.Require("MetaKey", MetaKey);
  fields("Name", Name);
  fields("Thumbnail", Thumbnail);
  fields("Model", Model);
  fields("AudioClip", AudioClip);
}

void ItemVo::Describe(Fields& fields) {
  fields("Id", Id);
  fields.Require("MetaKey", MetaKey);
  fields("Type", Type);
  fields("SkillType", SkillType);
  fields("UnlockLevel", UnlockLevel);
  fields("Damage", Damage);
  fields("Range", Range);
  fields("AttackSpeed", AttackSpeed);
  fields("RaundPerAttack", RaundPerAttack);
  fields("Coin", Coin);
  fields("Accuracy", Accuracy);
}

SharedList<ItemVo> ItemModel::GetListByType(ItemType type) const { return AllBy(_indexed, &ItemVo::Type, type); }

SharedList<ItemVo> ItemModel::GetUnlockedItem(int level) const { return AllBy(_list, &ItemVo::UnlockLevel, level); }

std::shared_ptr<ItemVo> ItemModel::GetByKey(std::string_view key) const {
  return FindBy(_indexed, &ItemVo::MetaKey, key);
}

std::string ItemModel::GetRandomWeaponKey() const {
  const auto weapons = GetListByType(ItemType::Weapon);
  return weapons.empty() ? std::string() : Random().Pick(weapons)->MetaKey;
}

void ItemModel::Remove(std::string_view key) {
  const auto item = GetByKey(key);
  // Both erasures compare pointers, so the object found by key leaves both lists.
  std::erase(_indexed, item);
  std::erase(_list, item);
}

void ItemModel::Add(std::shared_ptr<ItemVo> item) {
  if (!item) return;
  // Index throws for a taken key before `_list` changes, which keeps the two lists in step.
  Index(item);
  _list.push_back(std::move(item));
}

void ItemModel::Index(const std::shared_ptr<ItemVo>& item) {
  if (GetByKey(item->MetaKey)) FailListedTwice(kItemTable, item->MetaKey);
  _indexed.push_back(item);
}

void ItemModel::Load() {
  _list = RequireTable<ItemDataObject>(kItemTable).List;
  if (_list.empty()) return Log::Warning("ItemModel.Load > No item found!");
  if (AssetRows().empty()) return Log::Warning("ItemModel.Load > No item asset found!");

  for (const auto& item : _list) {
    // The first row of a key wins: a later one stays in `_list` but is not found by key and gets
    // no asset.
    if (GetByKey(item->MetaKey)) {
      Log::Warning("ItemModel.Load > Already added with key <color=#ff0000>{}</color>", item->MetaKey);
    } else {
      Index(item);
    }
  }
  for (const auto& asset : AssetRows()) {
    const auto item = GetByKey(asset->MetaKey);
    if (!item) throw ContentError(fmt::format("tables/{}: expected an item \"{}\"", kAssetTable, asset->MetaKey));
    item->Asset = asset;
  }
}

// Stricter than the other Load on items, since Index throws for a repeated key, but milder on
// assets: one without an item is logged and passed over.
void ItemModel::Load(const ItemGroupVo& group) {
  _list = group.ItemList;
  if (_list.empty()) return Log::Warning("No item found!");
  if (AssetRows().empty()) return Log::Warning("No item asset found!");

  for (const auto& item : _list) Index(item);
  for (const auto& asset : AssetRows()) {
    if (const auto item = GetByKey(asset->MetaKey)) {
      item->Asset = asset;
    } else {
      Log::Error("{}", asset->MetaKey);
    }
  }
}

void ItemModel::Reset() {
  _list.clear();
  _indexed.clear();
}

}  // namespace game
