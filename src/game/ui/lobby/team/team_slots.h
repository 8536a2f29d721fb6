#pragma once

#include "game/ui/lobby/team/team_trooper.h"

namespace game {

class ITeamModel;

/// The squad's places at the mission table: its children, each with a TeamTrooperView.
class TeamSlotsView : public View {};

/// Picks the squad for a level, and keeps the slots in step with it.
class TeamSlotsMediator : public Mediator<TeamSlotsView> {
 public:
  void OnRegister() override;

 private:
  void OnSelectTeam();
  void ClearTeam();
  void OnChangeTrooper(const Event& event);
  void RefreshTeamSlots();
  void SelectDefault();
  void OnDisbandTrooper();
  void UpdateWeapons();
  void SelectFirstFilledSlot();

  std::vector<Ref<TeamTrooperView>> Slots() const;
  /// Empty when that trooper stands in none.
  Ref<TeamTrooperView> SlotOf(const std::shared_ptr<PlayerTrooperVo>& trooper) const;

  Inject<ITeamModel> teamModel;
  Inject<IMissionModel> missionModel;
  Inject<IInventoryModel> inventoryModel;
};

}  // namespace game
