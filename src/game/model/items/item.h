#pragma once

#include "game/core/prelude.h"
#include "game/model/collections.h"
#include "game/model/enums.h"

namespace game {

/// How an item looks and sounds, by the names of its assets.
struct ItemAssetVo {
  std::string MetaKey;
  std::string Name;  ///< Shown as it stands, in every language.
  std::string Thumbnail;
  std::string Model;
  std::string AudioClip;

  void Describe(Fields& fields);
};

/// An item of the catalogue.
struct ItemVo {
  std::string Id;
  std::string MetaKey;
  ItemType Type = ItemType::Weapon;
  game::SkillType SkillType = game::SkillType::Red;
  int UnlockLevel = 0;  ///< The player level from which it can be bought.
  float Damage = 0;     ///< Of one hit.
  float Range = 0;
  float AttackSpeed = 0;
  int RaundPerAttack = 0;  ///< Shots in one burst.
  int Coin = 0;            ///< Its price.
  float Accuracy = 0;
  std::shared_ptr<ItemAssetVo> Asset;  ///< Set when the catalogue loads.

  void Describe(Fields& fields);
};

/// One copy of an item that the player owns.
struct InventoryVo {
  int Id = 0;  ///< Unique within the inventory.
  std::string ItemKey;
  bool IsUsed = false;           ///< A trooper carries it.
  std::shared_ptr<ItemVo> Item;  ///< Not saved: set when the inventory loads.
};

}  // namespace game
