#pragma once

#include <map>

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
  void SetSlot(const std::shared_ptr<AssignedTrooperVo>& member, const Ref<TeamTrooperView>& slot);
  void OnChangeTrooper(const Event& event);
  void RefreshTeamSlots();
  void SelectDefault();
  void OnDisbandTrooper();
  void UpdateWeapons();
  void SelectFirstFilledSlot();

  /// In child order.
  std::vector<Ref<TeamTrooperView>> Slots() const;

  Inject<ITeamModel> teamModel;
  Inject<IMissionModel> missionModel;
  Inject<IInventoryModel> inventoryModel;
  /// The slot of each trooper who stands in an active one, by key.
  std::map<std::string, Ref<TeamTrooperView>, std::less<>> _map;
};

}  // namespace game
