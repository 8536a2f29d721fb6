/*
 * Picks the squad for a mission and shows it in the slots at the table. The same facts live in
 * three places: the team model's assigned list, the active flag and trooper of each slot, and _map
 * from trooper key to slot. OnSelectTeam builds them afresh, while the handlers for changes and
 * disbanding adjust them piece by piece, so an edit to one must carry the others along. Selected
 * in the team model holds the trooper that the team screen acts on next.
 */
#include "game/ui/lobby/team/team_slots.h"

#include <set>

#include "engine/render/camera.h"
#include "game/core/screen/panel.h"
#include "game/model/items/inventory_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/team/team_model.h"

namespace game {

REGISTER_COMPONENT(TeamSlotsView);

namespace {

// Both tests are needed. ClearTeam hides a slot but leaves its old trooper in it, while a
// disbanded trooper leaves a slot that is active but has none.
bool IsFilled(const Ref<TeamTrooperView>& slot) { return slot->object->IsActiveSelf() && slot->Vo(); }

// Empty paints the silhouette. The null that SetVo sends on is ignored by TeamTrooperMediator, so
// the figure is not dressed again.
void Vacate(TeamTrooperView& slot) {
  slot.Empty();
  slot.SetVo(nullptr);
}

}  // namespace

void TeamSlotsMediator::OnRegister() {
  Listen(GamePlayEvent::GoSelectTeamScreen, &TeamSlotsMediator::OnSelectTeam);
  Listen(ScreenEvent::OpenPanel, [this](const Event& event) {
    // A payload of another type, or none, counts as a null panel and is passed over.
    const auto panel = event.TryAs<std::shared_ptr<IPanelVo>>().value_or(nullptr);
    if (panel && panel->Name == GameElement::LevelScreen) ClearTeam();
  });
  Listen(TrooperEvent::ChangeTrooper, &TeamSlotsMediator::OnChangeTrooper);
  Listen(TrooperEvent::ChangeTrooperVo, [this](const Event& event) {
    // A payload means that a trooper has been chosen already, so the default must not replace it.
    if (!event.HasValue()) SelectDefault();
  });
  Listen(TrooperEvent::DisbandTrooper, &TeamSlotsMediator::OnDisbandTrooper);
  Listen(GamePlayEvent::UpdateInventory, &TeamSlotsMediator::UpdateWeapons);
  Listen(GamePlayEvent::RandomSelectTrooper, &TeamSlotsMediator::SelectFirstFilledSlot);
}

void TeamSlotsMediator::OnSelectTeam() {
  ClearTeam();
  const auto sorted = teamModel->SortBySkillLevel();
  const int max = missionModel->CurrentLevel->MaxTrooper;
  // Takes troopers from the front of the sorted list until the places or the troopers run out: 4
  // places and 3 owned troopers give a squad of 3.
  for (int index = 0; index < max && index < std::ssize(sorted); ++index) teamModel->Assign(sorted[index]->TrooperKey);

  const auto slots = Slots();
  const auto& squad = teamModel->AssignedList();
  for (std::size_t i = 0; i < squad.size() && i < slots.size(); ++i) SetSlot(squad[i], slots[i]);
}

void TeamSlotsMediator::ClearTeam() {
  for (const Ref<Object>& slot : object->Children()) slot->SetActive(false);
  _map.clear();
  teamModel->Disband();
}

void TeamSlotsMediator::SetSlot(const std::shared_ptr<AssignedTrooperVo>& member, const Ref<TeamTrooperView>& slot) {
  slot->object->SetActive(true);
  slot->SetVo(member->PlayerTrooper);
  // try_emplace keeps an entry that exists, so a key must be out of the map before its trooper
  // moves to another slot.
  _map.try_emplace(member->PlayerTrooper->TrooperKey, slot);
}

void TeamSlotsMediator::OnChangeTrooper(const Event& event) {
  const auto member = event.TryAs<std::shared_ptr<AssignedTrooperVo>>().value_or(nullptr);
  if (!member || !member->PlayerTrooper) return;
  RefreshTeamSlots();
  teamModel->Selected = member->PlayerTrooper;
}

/// Those who stay keep their slots, so a newcomer takes the place of the trooper it replaced.
void TeamSlotsMediator::RefreshTeamSlots() {
  // Example: A, B and C stand in slots 0, 1 and 2, and the squad becomes A, D, C. The first pass
  // empties slot 1 and forgets B, and the second skips A and C and puts D into slot 1.
  std::set<std::string, std::less<>> squad;
  for (const auto& member : teamModel->AssignedList()) squad.insert(member->PlayerTrooper->TrooperKey);

  const auto slots = Slots();
  for (const auto& slot : slots) {
    if (!slot->object->IsActiveSelf()) continue;
    if (slot->Vo() && squad.contains(slot->Vo()->TrooperKey)) continue;
    // The key is read from the slot's trooper, so this has to come before Vacate, which sets that
    // to null.
    if (slot->Vo()) _map.erase(slot->Vo()->TrooperKey);
    Vacate(*slot);
    slot->object->SetActive(false);
  }
  for (const auto& member : teamModel->AssignedList()) {
    if (_map.contains(member->PlayerTrooper->TrooperKey)) continue;
    const auto free = std::find_if_not(slots.begin(), slots.end(), IsFilled);
    // When no slot is free, the trooper stays in the squad without a figure.
    if (free != slots.end()) SetSlot(member, *free);
  }
}

// Prefers the first squad member, then the first owned trooper. With neither, Selected becomes
// null, and the team screen then does not open the trooper screen.
void TeamSlotsMediator::SelectDefault() {
  const auto& squad = teamModel->AssignedList();
  const auto owned = teamModel->List();
  if (!squad.empty()) {
    teamModel->Selected = squad.front()->PlayerTrooper;
  } else {
    teamModel->Selected = owned.empty() ? nullptr : owned.front();
  }
}

void TeamSlotsMediator::OnDisbandTrooper() {
  // Needs a selected trooper. The key is copied because Vacate and the last line both let go of
  // pointers to that trooper.
  const std::string key = teamModel->Selected->TrooperKey;
  if (const auto shown = _map.find(key); shown != _map.end()) {
    // The slot stays active as a dark silhouette, unlike in RefreshTeamSlots, which hides the
    // slots it empties.
    Vacate(*shown->second);
    _map.erase(shown);
  }
  teamModel->UnAssign(key);
  teamModel->Selected = nullptr;
}

void TeamSlotsMediator::UpdateWeapons() {
  for (const auto& member : teamModel->AssignedList()) {
    if (const auto shown = _map.find(member->PlayerTrooper->TrooperKey); shown != _map.end()) {
      shown->second->SetWeapon(inventoryModel->GetById(member->PlayerTrooper->WeaponInventoryId));
    }
  }
}

void TeamSlotsMediator::SelectFirstFilledSlot() {
  const auto slots = Slots();
  const auto filled = std::find_if(slots.begin(), slots.end(), IsFilled);
  if (filled == slots.end()) return;

  const TeamTrooperVo chosen{.TrooperVo = (*filled)->Vo(),
                             .TrooperView = *filled,
                             .ClickedPosition = Camera::Main()->WorldToScreen((*filled)->object->Position())};
  Log::Info("{}", chosen.TrooperVo->Trooper->MetaKey);
  // Selected is set before the event, because the team screen reads it while answering. Its
  // ChangeTrooperVo then carries a payload, so SelectDefault leaves this choice alone.
  teamModel->Selected = chosen.TrooperVo;
  Dispatch(GamePlayEvent::MissionHover, chosen);
}

std::vector<Ref<TeamTrooperView>> TeamSlotsMediator::Slots() const {
  // Hidden slots must be included, since a new squad member may need one that is not in use yet.
  return object->GetAllInChildren<TeamTrooperView>(Inactive::Include);
}

}  // namespace game
