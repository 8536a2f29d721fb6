/*
 * Manages the troopers that the player owns and the squad chosen from them. Load builds _owned
 * from the save, Add puts a new trooper into both, and Assign and UnAssign change the squad. The
 * records are shared with the save and not copied, so a change such as IsAssigned shows in both. A
 * key stands at most once in _owned and in _squad, which the look-ups by key rely on.
 */
#include "game/model/team/team_model.h"

#include "game/core/events/events.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/team/unit_interfaces.h"

namespace game {

namespace {

constexpr int kFirstWeaponId = 9'999'999;
constexpr int kEndOfWeaponIds = 99'999'999;

// A missing object counts as dead, but an object without IVitals counts as alive.
bool IsAlive(const Ref<Object>& trooper) {
  if (!trooper) return false;
  const auto health = trooper->Get<IVitals>();
  return !health || !health->IsFallen();
}

}  // namespace

void AssignedTrooperVo::Revive() {
  const auto trooper = TrooperObject ? TrooperObject->Get<IRevivable>() : nullptr;
  if (!trooper) return;
  trooper->Revive();
  // Reached only when there was an object to revive; otherwise the record stays dead.
  IsDead = false;
}

void TeamModel::Add(std::shared_ptr<TrooperVo> trooper) {
  AddWithInventoryId(std::move(trooper), DrawInventoryId(kFirstWeaponId, kEndOfWeaponIds));
}

void TeamModel::AddWithInventoryId(std::shared_ptr<TrooperVo> trooper, int inventoryId) {
  // Checked before the weapon is added, so a trooper already owned leaves the inventory and the
  // save as they were.
  if (GetByKey(trooper->MetaKey)) return Log::Warning("TeamModel already has trooper with key {}", trooper->MetaKey);

  const auto weapon = itemModel->GetByKey(trooper->DefaultWeaponKey);
  // Granting it unarmed would put a trooper into the save that no later fix of the tables could mend.
  if (!weapon) {
    // Thrown before the inventory, the save or _owned has changed.
    throw ContentError(fmt::format("tables/TrooperData: {}.DefaultWeaponKey: expected an item \"{}\"", trooper->MetaKey,
                                   trooper->DefaultWeaponKey));
  }
  // The trooper takes the id that the inventory's Add returns, not the one asked for, and the
  // look-up below uses it too.
  const auto owned = std::make_shared<PlayerTrooperVo>(PlayerTrooperVo{
      .WeaponInventoryId = inventoryModel->Add(weapon, inventoryId),
      .TrooperKey = trooper->MetaKey,
      .Levels = PlayerTrooperVo::StartingLevels(),
      .Trooper = trooper,
  });
  inventoryModel->GetById(owned->WeaponInventoryId)->IsUsed = true;
  playerModel->EnsurePlayer().UserTroopers.push_back(owned);
  _owned.push_back(owned);
}

std::shared_ptr<PlayerTrooperVo> TeamModel::GetByKey(std::string_view key) const {
  return FindBy(_owned, &PlayerTrooperVo::TrooperKey, key);
}

SharedList<PlayerTrooperVo> TeamModel::SortBySkillLevel() const {
  // Sorts a copy, so _owned keeps its order. Equal totals stay in the order of _owned: A with 3, B
  // with 5 and C with 3 come out as B, A, C.
  auto sorted = _owned;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a->GetTotalSkillLevel() > b->GetTotalSkillLevel(); });
  return sorted;
}

void TeamModel::Assign(std::string_view key) {
  const auto owned = GetByKey(key);
  // Does nothing for a trooper who is not owned or is in the squad already, which keeps each key
  // single in _squad.
  if (!owned || GetAssignedByKey(key)) return;
  owned->IsAssigned = true;
  _squad.push_back(std::make_shared<AssignedTrooperVo>(AssignedTrooperVo{.PlayerTrooper = owned}));
}

void TeamModel::UnAssign(std::string_view key) {
  const auto member = GetAssignedByKey(key);
  if (!member) return;
  // The member leaves the squad before its PlayerTrooper is cleared, because GetAssignedByKey
  // reads that pointer of the members it goes through. The local pointer keeps the record alive
  // after the erase.
  std::erase(_squad, member);
  std::exchange(member->PlayerTrooper, nullptr)->IsAssigned = false;
}

void TeamModel::Disband() {
  // The exchange empties _squad before the links are cut, so no look-up meets a member without its
  // PlayerTrooper. IsAssigned keeps its value here, unlike in UnAssign.
  for (const auto& member : std::exchange(_squad, {})) member->PlayerTrooper = nullptr;
}

std::shared_ptr<AssignedTrooperVo> TeamModel::GetAssignedByKey(std::string_view key) const {
  const auto keyOf = [](const AssignedTrooperVo& member) { return member.PlayerTrooper->TrooperKey; };
  return FindBy(_squad, keyOf, key);
}

bool TeamModel::HasUnassigned() const { return FindBy(_owned, &PlayerTrooperVo::IsAssigned, false) != nullptr; }

// An empty squad counts as all dead, since no living member is found in it.
bool TeamModel::IsAllDead() const { return !FindBy(_squad, &AssignedTrooperVo::IsDead, false); }

Ref<Object> TeamModel::Captain() {
  // A captain who is still alive is kept. When nobody in the squad is alive, the old one is
  // returned, so the result may be null or fallen.
  if (!IsAlive(_captain)) {
    // Loops over a copy, because SetCaptain dispatches an event and a listener might change the
    // squad.
    for (const auto& member : SharedList<AssignedTrooperVo>(_squad)) {
      if (IsAlive(member->TrooperObject)) SetCaptain(member->TrooperObject);
    }
  }
  return _captain;
}

void TeamModel::SetCaptain(Ref<Object> captain) {
  // Stored before the event, so that a listener calling Captain gets the new one.
  _captain = captain;
  Dispatch(GamePlayEvent::CaptainUpdated, std::move(captain));
}

void TeamModel::Load() {
  for (const auto& owned : playerModel->EnsurePlayer().UserTroopers) {
    // Makes a repeated Load add only what is new, and takes the first of two saved records with
    // the same key.
    if (GetByKey(owned->TrooperKey)) continue;
    owned->Trooper = trooperModel->GetByKey(owned->TrooperKey);
    owned->Init();
    // Owned in a save of other content: it stays in the save, and out of the squad while the catalogue lacks it.
    if (!owned->Trooper) {
      Log::Warning("TeamModel.Load > The trooper \"{}\" is not in TrooperData; it stays in the save, out of play.",
                   owned->TrooperKey);
      continue;
    }
    _owned.push_back(owned);
  }
}

void TeamModel::Reset() {
  // Only the model's own lists are emptied. UserTroopers in the save is untouched, so a later Load
  // can build _owned again.
  _owned.clear();
  _squad.clear();
}

}  // namespace game
