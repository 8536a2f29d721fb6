#include "game/ui/lobby/trooper/trooper_screen_mediator.h"

#include "game/core/audio/play_sound.h"
#include "game/core/events/lobby_events.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/ui/lobby/trooper/squad_trooper_panel_vo.h"
#include "game/ui/lobby/weapon_wheel/gun_shop.h"

namespace game {

namespace {

constexpr float kUpgradeFontSize = 22;

CurrencyVo TrainingPrice(const PlayerTrooperVo& trooper, SkillValueType skill) {
  return {.CurrencyType = CurrencyType::Medal, .Amount = trooper.UpgradeAmount(skill)};
}

}  // namespace

void TrooperScreenMediator::OnRegister() {
  using enum TopBarElements;
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{Medal, Coin, Settings});
  AddListeners();

  const auto request = view->VoAs<SquadTrooperPanelVo>();
  _openedFor = request ? request->Member : teamModel->Selected;
  trooperVos = teamModel->List();
  view->FillWeaponCards(itemModel->GetListByType(ItemType::Weapon));
  view->HideLeftRihtButtons(trooperVos.size() > 1);
  view->ActiveSelectTrooper(gameModel->ShowActiveSelectTrooper);
  OnTrooperUpdated();
  Dispatch(TrooperRotateEvent::ResetTrooperRotation, true);
}

void TrooperScreenMediator::AddListeners() {
  Listen(view, TrooperScreenEvent::Back, &TrooperScreenMediator::OnBack);
  Listen(view, TrooperScreenEvent::WeaponTab, [this] {
    PlaySound(AudioClipKey::Button);
    UpdateList(ItemType::Weapon);
  });
  Listen(view, TrooperScreenEvent::RightPage, [this] { Page(1); });
  Listen(view, TrooperScreenEvent::LeftPage, [this] { Page(-1); });
  Listen(view, TrooperScreenEvent::Train, &TrooperScreenMediator::OnTrain);
  Listen(view, TrooperScreenEvent::UpdateWeaponId,
         [this] { view->InventoryVo = inventoryModel->GetById(view->WeaponItemid); });
  Listen(view, TrooperScreenEvent::GunShop, [] { OpenPanel(std::make_shared<GunShopPanelVo>()); });
  Listen(view, TrooperScreenEvent::UpgradeInfo, &TrooperScreenMediator::OnUpgradeInfo);
  Listen(view, TrooperScreenEvent::SellectTrooper, &TrooperScreenMediator::OnSelectTrooper);

  Listen(WalletEvent::BalanceUpdated, &TrooperScreenMediator::ShowMedals);
  Listen(TrooperRotateEvent::RotateActive, [this](bool atRest) { TrooperRotateActive = atRest; });
  Listen(GamePlayEvent::UpdateTrooperDetails, &TrooperScreenMediator::OnTrooperUpdated);
  Listen(GamePlayEvent::UpdateInventory, [this] {
    PlaySound(AudioClipKey::GiveItem);
    ShowDetails();
  });
}

void TrooperScreenMediator::OnTrooperUpdated() {
  ShowDetails();
  Dispatch(TrooperRotateEvent::ShowTrooper);
}

void TrooperScreenMediator::ShowDetails() {
  const PlayerTrooperVo& trooper = *teamModel->Selected;
  view->SetTrooperDetails(trooper);
  if (gameModel->ShowActiveSelectTrooper) view->ActiveSelectTrooper(!teamModel->GetAssignedByKey(trooper.TrooperKey));
  ShowMedals();
}

void TrooperScreenMediator::ShowMedals() {
  view->DogtagText->text = std::to_string(walletModel->GetBalance(CurrencyType::Medal));
}

void TrooperScreenMediator::OnUpgradeInfo(SkillValueType skill) {
  const PlayerTrooperVo& trooper = *teamModel->Selected;
  const int level = trooper.GetSkillLevel(skill), highest = trooper.GetSkillMaxLevel(skill);
  Log::Info("skill lv =  {}  Max lv : {}", level, highest);

  const bool canRise = level < highest;
  view->UpgradeText->text =
      localizationService->GetText(canRise ? "TrooperUpgradeInfo" : "MaxTrooperUpgrade", trooper.UpgradeAmount(skill));
  if (canRise) view->UpgradeText->fontSize = kUpgradeFontSize;
  view->ShowInfosButton(skill, canRise);
}

void TrooperScreenMediator::OnTrain(SkillValueType skill) {
  const CurrencyVo price = TrainingPrice(*teamModel->Selected, skill);
  if (!walletModel->HasEnough(price)) return;

  Dispatch(TrooperRotateEvent::DisableTrooper);
  const auto train = [this, skill] {
    Dispatch(TrooperRotateEvent::ShowTrooper);
    OnTrainSuccess(skill);
  };
  OpenPanel(ConfirmPanelVo::Question(localizationService->GetText("UpgradeConfirm", price.Amount), Callback(train),
                                     Callback([this] { Dispatch(TrooperRotateEvent::ShowTrooper); })));
}

void TrooperScreenMediator::OnTrainSuccess(SkillValueType skill) {
  PlayerTrooperVo& trooper = *teamModel->Selected;
  const CurrencyVo price = TrainingPrice(trooper, skill);
  if (walletModel->GetBalance(CurrencyType::Medal) < price.Amount) {
    view->UpgradeText->text = localizationService->GetText("NeedMedal", price.Amount);
  } else {
    const bool canRiseFurther = trooper.UpgradeSkillLevel(skill);
    if (trooper.IsFullyUpgraded()) statisticModel->RecordStat(StatType::CompletelyUpgraded);
    if (canRiseFurther) PlaySound(AudioClipKey::Upgrade);
    walletModel->Withdraw(price);
    OnUpgradeInfo(skill);
    OnTrooperUpdated();
  }
  Dispatch(BaseGameEvent::SaveGame);
}

void TrooperScreenMediator::Page(int step) {
  if (!TrooperRotateActive) return;
  PlaySound(AudioClipKey::Button);
  const auto count = std::ssize(trooperVos);
  const auto shown = std::find(trooperVos.begin(), trooperVos.end(), teamModel->Selected) - trooperVos.begin();
  teamModel->Selected = trooperVos[(shown % count + step + count) % count];
  Dispatch(TrooperRotateEvent::ResetTrooperRotation, step > 0);
  OnTrooperUpdated();
}

void TrooperScreenMediator::OnSelectTrooper() {
  if (_openedFor) teamModel->UnAssign(_openedFor->TrooperKey);
  const std::string& key = teamModel->Selected->TrooperKey;
  if (std::ssize(teamModel->AssignedList()) < missionModel->CurrentLevel->MaxTrooper) teamModel->Assign(key);
  if (gameModel->ShowActiveSelectTrooper) Dispatch(TrooperEvent::ChangeTrooper, teamModel->GetAssignedByKey(key));
  OnBack();
}

void TrooperScreenMediator::OnBack() {
  PlaySound(AudioClipKey::Button);
  Dispatch(GamePlayEvent::GoBackMission);
  Dispatch(TrooperRotateEvent::DisableTrooper);
  Dispatch(ScreenEvent::Back);
}

}  // namespace game
