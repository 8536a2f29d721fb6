/*
 * Fills the catalogue from the trooper table and links each look to its trooper. Both ways of
 * loading take the rows, index them and then add the appearance; that order matters, since
 * LoadAppearance finds troopers through the index. Only the end of LoadAppearance sets _loaded, so
 * a load that stops early or throws is tried again on the next call.
 */
#include "game/model/team/trooper_model.h"

#include "game/model/table.h"

namespace game {

namespace {

constexpr auto kTrooperTable = "TrooperData";
constexpr auto kAssetTable = "TrooperAssetData";

/// The table "TrooperData" is a group of troopers.
using TrooperDataObject = TrooperGroupVo;

struct TrooperAssetDataObject {
  SharedList<TrooperAssetVo> List;
  SharedList<TrooperSuitVo> SuitList;
  SharedList<EnemySuitVo> EnemyList;
  SharedList<CivilSuitVo> CivilList;

  void Describe(Fields& fields) {
    ReadRows(fields, "List", List);
    ReadRows(fields, "SuitList", SuitList);
    ReadRows(fields, "EnemyList", EnemyList);
    ReadRows(fields, "CivilList", CivilList);
  }
};

/// Warns when it has none.
bool HasAppearanceRows() {
  // Only List counts here: a table with suits but no trooper assets is taken as having none.
  const bool hasRows = !RequireTable<TrooperAssetDataObject>(kAssetTable).List.empty();
  if (!hasRows) Log::Warning("No trooper asset found!");
  return hasRows;
}

}  // namespace

void TrooperSuitVo::Describe(Fields& fields) {
  fields.Require("Type", Type);
  fields("Material", Material);
  fields("Model", Model);
}

void EnemySuitVo::Describe(Fields& fields) {
  fields.Require("SuitType", SuitType);
  fields("Material", Material);
  fields("SnowMaterial", SnowMaterial);
  fields("DesertMaterial", DesertMaterial);
  fields("Model", Model);
  fields("MaterialCount", MaterialCount);
}

void CivilSuitVo::Describe(Fields& fields) {
  fields.Require("Type", Type);
  fields("Material", Material);
  fields("Model", Model);
}

void TrooperGroupVo::Describe(Fields& fields) { ReadRows(fields, "GroupList", GroupList); }

void TrooperModel::Load() {
  // Without appearance rows this stops before indexing, so List has rows while GetByKey finds
  // none. The overload below indexes first, and its keys resolve even then.
  if (_loaded || !TakeRows(RequireTable<TrooperDataObject>(kTrooperTable)) || !HasAppearanceRows()) return;
  IndexRows();
  LoadAppearance();
}

void TrooperModel::Load(const TrooperGroupVo& group) {
  if (_loaded || !TakeRows(group)) return;
  IndexRows();
  if (HasAppearanceRows()) LoadAppearance();
}

bool TrooperModel::TakeRows(const TrooperGroupVo& group) {
  _list = group.GroupList;
  if (_list.empty()) Log::Warning("No trooper found!");
  return !_list.empty();
}

void TrooperModel::IndexRows() {
  // Without this, a second attempt after a failed load would take the rows for duplicates.
  _indexed.clear();
  for (const auto& trooper : _list) {
    // The index holds only the rows before this one, so a hit means a repeated key.
    if (GetByKey(trooper->MetaKey)) FailListedTwice(kTrooperTable, trooper->MetaKey);
    _indexed.push_back(trooper);
    trooper->Init();
  }
}

void TrooperModel::LoadAppearance() {
  const auto& table = RequireTable<TrooperAssetDataObject>(kAssetTable);
  for (const auto& asset : table.List) {
    const auto trooper = GetByKey(asset->MetaKey);
    if (!trooper) throw ContentError(fmt::format("tables/{}: expected a trooper \"{}\"", kAssetTable, asset->MetaKey));
    trooper->Asset = asset;
  }
  // When a type is listed twice, the later row replaces the earlier one.
  for (const auto& suit : table.SuitList) _suits[suit->Type] = suit;
  for (const auto& suit : table.EnemyList) _enemies[suit->SuitType] = suit;
  for (const auto& suit : table.CivilList) _civilians[suit->Type] = suit;
  _loaded = true;
}

std::shared_ptr<TrooperVo> TrooperModel::GetUnlockedTrooper(int level) {
  Load();
  return FindBy(_list, &TrooperVo::UnlockLevel, level);
}

std::shared_ptr<TrooperVo> TrooperModel::GetByKey(std::string_view key) const {
  return FindBy(_indexed, &TrooperVo::MetaKey, key);
}

// This clears _loaded too, so the next Load reads the tables again.
void TrooperModel::Reset() { *this = {}; }

}  // namespace game
