/*
 * Reads the product rows and their pictures from two content tables, and turns a row into the
 * offer that a shop shows. The tables are shared, so a change that a loader makes to a row is seen
 * by later readers of the same table.
 */
#include "game/model/shop/offer.h"

#include "game/model/table.h"

namespace game {

namespace {

struct PurchaseAssetDataVo {
  std::string MetaKey;
  std::string Thumbnail;

  void Describe(Fields& fields) {
    fields.Require("MetaKey", MetaKey);
    fields.Require("Thumbnail", Thumbnail);
  }
};

using PurchaseDataObject = RowTable<PurchaseDataVo>;
using PurchaseAssetDataObject = RowTable<PurchaseAssetDataVo>;

}  // namespace

void PurchaseDataVo::Describe(Fields& fields) {
  fields.Require("MetaKey", MetaKey);
  fields("Price", Price);
  fields("Name", Name);
  fields("Type", Type);
  fields.Require("Reward", Reward);
}

std::shared_ptr<PurchaseVo> PurchaseVo::From(const PurchaseDataVo& row) {
  // Price becomes a float here and CoinPrice casts it back: 250 turns into 250.0f and then into
  // 250 coins. A float holds whole numbers exactly up to 16,777,216.
  return std::make_shared<PurchaseVo>(PurchaseVo{
      .Id = row.MetaKey,
      .MetaKey = row.MetaKey,
      .Name = row.Name,
      .Price = static_cast<float>(row.Price),
      .Type = row.Type,
      .Reward = row.Reward,
      .Thumbnail = row.Thumbnail,
  });
}

// Copies the list but not the rows, which stay the table's own objects.
PurchaseGroupVo ProductTable() { return {RequireTable<PurchaseDataObject>("PurchaseData").List}; }

std::optional<std::string> ProductThumbnail(std::string_view id) {
  const auto& assets = RequireTable<PurchaseAssetDataObject>("PurchaseAssetData").List;
  const auto asset = FindBy(assets, &PurchaseAssetDataVo::MetaKey, id);
  return asset ? std::optional(asset->Thumbnail) : std::nullopt;
}

}  // namespace game
