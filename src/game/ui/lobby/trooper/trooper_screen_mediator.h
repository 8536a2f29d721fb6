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
  /// The refresh without bringing the model back.
  void ShowDetails();
  void OnBalanceUpdated();
  /// The screen lists no items: it only remembers the kind.
  void UpdateList(ItemType type);
  void OnWeaponTab();
  void OnUpdateWeaponById();
  void OnGunShop();
  void OnRotateActive(bool atRest);
  void OnGiveItem();
  void ShowLeftRigtButton(bool shown);
  void ShowActiveSellectTrooper(bool shown);
  /// Counts a trooper whose every skill is at its top.
  void CheckIfCompeletyUpgraded(const PlayerTrooperVo& trooper);
  void OnUpgradeInfo(SkillValueType skill);
  void OnTrain(SkillValueType skill);
  void OnTrainSuccess(SkillValueType skill);
  void OnRightPage();
  void OnLeftPage();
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

  /// Where the shown trooper stands in trooperVos.
  /// Counts the weapon cards filled at registration.
  int _listNumber = 0;
  int _trooperPage = 0;
  SharedList<PlayerTrooperVo> trooperVos;
  SharedList<ItemVo> WeaponList;
  /// Whether the model is at rest. Paging waits for it.
  bool TrooperRotateActive = false;
};

}  // namespace game
