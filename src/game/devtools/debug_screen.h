#pragma once

#include "engine/ui/controls.h"
#include "game/core/screen/panel.h"
#include "game/model/enums.h"

// Short cuts for trying levels and the economy. Nothing in the game leads here; the driver's "open DebugScreen" does.

namespace game {

class IGameModel;
class IMissionModel;
class IPlayerModel;
class IResultModel;
class IWalletModel;
struct LevelVo;

enum class DebugScreenEvent {
  Success,
  Fail,
  UnlockAll,
  Die,
  AddCurrency,  ///< DebugAddCurrencyVo
};

struct DebugAddCurrencyVo {
  game::CurrencyType CurrencyType = game::CurrencyType::Coin;
  int CurrencyAmount = 0;
};

class DebugScreenView : public PanelView {
 public:
  /// Its options are the names of currencies, in any case.
  Ref<Dropdown> CurrencyTypeDropdown;
  Ref<TextField> CurrencyAmountInputField;

  void Describe(Fields& fields) override;
  void OnCancel() { object->Destroy(); }

 private:
  void OnAddCurrency();
};

class DebugScreenMediator : public Mediator<DebugScreenView> {
 public:
  void OnRegister() override;

 private:
  void OnUnlockAll();
  void OnDie();
  void OnFail();
  void OnSuccess();
  void Win(const LevelVo& level, int stars);
  void CollectSomeMedals();

  Inject<IGameModel> gameModel;
  Inject<IResultModel> resultModel;
  Inject<IMissionModel> missionModel;
  Inject<IPlayerModel> playerModel;
  Inject<IWalletModel> walletModel;
};

/// Any of the callbacks may be empty.
struct DebugStarPanelVo : IPanelVo {
  DebugStarPanelVo() : IPanelVo("DebugStarPanel", kPopupLayer) {}

  PanelCallback OnOneStar;
  PanelCallback OnTwoStar;
  PanelCallback OnThreeStar;
  PanelCallback OnCancel;
};

enum class DebugStarPanelEvent { OneStar, TwoStar, ThreeStar, Cancel };

/// Asks how well the level is to be won.
class DebugStarPanelView : public PanelView {
 public:
  void Describe(Fields& fields) override;
  void OnCancelClick() { Dispatch(DebugStarPanelEvent::Cancel); }
};

class DebugStarPanelMediator : public Mediator<DebugStarPanelView> {
 public:
  void OnRegister() override;

 private:
  void Answer(PanelCallback DebugStarPanelVo::*choice);
};

}  // namespace game
