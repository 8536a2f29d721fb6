#pragma once

#include "game/core/prelude.h"
#include "game/model/collections.h"
#include "game/model/enums.h"
#include "game/ui/lobby/trooper/trooper_screen_view.h"

namespace game {

class IGameModel;
class IInventoryModel;
class IItemModel;
class IMissionModel;
class IStatisticModel;
class ITeamModel;
class IWalletModel;

/// Shows the team model's selected trooper, trains it for medals, and swaps it into the squad.
class TrooperScreenMediator : public Mediator<TrooperScreenView> {
 public:
  void OnRegister() override;

 private:
  void AddListeners();
  void OnTrooperUpdated();
  void ShowDetails();
  void ShowMedals();
  void UpdateList(ItemType type) { view->ActiveType = type; }
  void OnUpgradeInfo(SkillValueType skill);
  void OnTrain(SkillValueType skill);
  void OnTrainSuccess(SkillValueType skill);
  /// `step` is 1 to the right, -1 to the left.
  void Page(int step);
  void OnSelectTrooper();
  void OnBack();

  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<IItemModel> itemModel;
  Inject<IMissionModel> missionModel;
  Inject<IWalletModel> walletModel;
  Inject<ILocalizationService> localizationService;
  Inject<IStatisticModel> statisticModel;

  SharedList<PlayerTrooperVo> trooperVos;
  /// The squad member that selecting replaces; null when the screen was opened for a free place.
  std::shared_ptr<PlayerTrooperVo> _openedFor;
  /// Whether the model is at rest. Paging waits for it.
  bool TrooperRotateActive = false;
};

}  // namespace game
