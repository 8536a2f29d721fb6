#include "game/ui/lobby/team/team_slots.h"

#include "engine/render/camera.h"
#include "game/core/screen/panel.h"
#include "game/model/items/inventory_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/team/team_model.h"

namespace game {

REGISTER_COMPONENT(TeamSlotsView);

namespace {

bool IsFilled(const Ref<TeamTrooperView>& slot) { return slot->object->IsActiveSelf() && slot->Vo(); }

void Vacate(TeamTrooperView& slot) {
  slot.Empty();
  slot.SetVo(nullptr);
}

}  // namespace

void TeamSlotsMediator::OnRegister() {
  Listen(GamePlayEvent::GoSelectTeamScreen, &TeamSlotsMediator::OnSelectTeam);
  Listen(ScreenEvent::OpenPanel, [this](const Event& event) {
    const auto panel = event.TryAs<std::shared_ptr<IPanelVo>>().value_or(nullptr);
    if (panel && panel->Name == GameElement::LevelScreen) ClearTeam();
  });
  Listen(TrooperEvent::ChangeTrooper, &TeamSlotsMediator::OnChangeTrooper);
  Listen(TrooperEvent::ChangeTrooperVo, [this](const Event& event) {
    if (!event.HasValue()) SelectDefault();
  });
  Listen(TrooperEvent::DisbandTrooper, &TeamSlotsMediator::OnDisbandTrooper);
  Listen(GamePlayEvent::UpdateInventory, &TeamSlotsMediator::UpdateWeapons);
  Listen(GamePlayEvent::RandomSelectTrooper, &TeamSlotsMediator::SelectFirstFilledSlot);
}

void TeamSlotsMediator::OnSelectTeam() {
  ClearTeam();
  for (const auto& trooper : teamModel->SortBySkillLevel()) {
    if (std::ssize(teamModel->AssignedList()) >= missionModel->CurrentLevel->MaxTrooper) break;
    teamModel->Assign(trooper->TrooperKey);
  }
  RefreshTeamSlots();
}

void TeamSlotsMediator::ClearTeam() {
  for (const Ref<Object>& slot : object->Children()) slot->SetActive(false);
  teamModel->Disband();
}

void TeamSlotsMediator::OnChangeTrooper(const Event& event) {
  const auto member = event.TryAs<std::shared_ptr<AssignedTrooperVo>>().value_or(nullptr);
  if (!member || !member->PlayerTrooper) return;
  RefreshTeamSlots();
  teamModel->Selected = member->PlayerTrooper;
}

/// Those who stay keep their slots, so a newcomer takes the place of the trooper it replaced.
void TeamSlotsMediator::RefreshTeamSlots() {
  const auto slots = Slots();
  for (const auto& slot : slots) {
    if (!slot->object->IsActiveSelf()) continue;
    if (slot->Vo() && teamModel->GetAssignedByKey(slot->Vo()->TrooperKey)) continue;
    Vacate(*slot);
    slot->object->SetActive(false);
  }
  for (const auto& member : teamModel->AssignedList()) {
    const auto free = std::find_if_not(slots.begin(), slots.end(), IsFilled);
    if (free == slots.end() || SlotOf(member->PlayerTrooper)) continue;
    (*free)->object->SetActive(true);
    (*free)->SetVo(member->PlayerTrooper);
  }
}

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
  const auto trooper = std::exchange(teamModel->Selected, nullptr);
  if (const auto slot = SlotOf(trooper)) Vacate(*slot);
  teamModel->UnAssign(trooper->TrooperKey);
}

void TeamSlotsMediator::UpdateWeapons() {
  for (const auto& slot : Slots()) {
    if (IsFilled(slot)) slot->SetWeapon(inventoryModel->GetById(slot->Vo()->WeaponInventoryId));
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
  teamModel->Selected = chosen.TrooperVo;
  Dispatch(GamePlayEvent::MissionHover, chosen);
}

std::vector<Ref<TeamTrooperView>> TeamSlotsMediator::Slots() const {
  return object->GetAllInChildren<TeamTrooperView>(Inactive::Include);
}

Ref<TeamTrooperView> TeamSlotsMediator::SlotOf(const std::shared_ptr<PlayerTrooperVo>& trooper) const {
  for (const auto& slot : Slots()) {
    if (IsFilled(slot) && slot->Vo() == trooper) return slot;
  }
  return nullptr;
}

}  // namespace game
