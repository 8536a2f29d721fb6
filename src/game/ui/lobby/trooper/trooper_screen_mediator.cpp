/*
 * Fills and drives the screen on which one trooper is viewed, trained and put into the squad. The
 * view raises events, the handlers here change the team, wallet and statistic models, and
 * ShowDetails then writes the result back to the view. The team model's Selected is the trooper on
 * show and moves with paging, while the view's SelectedTrooper stays on the one the screen opened
 * for until a swap. The 3D model is reached through TrooperRotateEvent alone, and its RotateActive
 * answer holds paging back while it spins.
 */
#include "game/ui/lobby/trooper/trooper_screen_mediator.h"

#include "engine/ui/image.h"
#include "game/core/audio/play_sound.h"
#include "game/core/events/lobby_events.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"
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

  WeaponList = itemModel->GetListByType(ItemType::Weapon);
  // Cards are filled in catalogue order, one for each weapon. at() throws if the catalogue is
  // longer than the list of cards.
  for (const auto& weapon : WeaponList) {
    LobbyWeaponSkill& card = *view->SelectedWeapons.at(_listNumber++);
    card.object->Child(0)->Get<Image>()->sprite = Sprite::Load(weapon->Asset->Thumbnail);
    card.SkillType = weapon->SkillType;
    card.weaponKey = weapon->MetaKey;
    card.object->Get<Image>()->sprite = BadgeOf(view->SkillSprites, card.SkillType);
  }
  // Recorded here because paging moves Selected on; OnSelectTrooper needs the first trooper to
  // know whose place to free.
  view->SelectedTrooper->PlayerTrooper = teamModel->Selected;
  UpdateList(ItemType::Weapon);
  trooperVos = teamModel->List();
  const auto shown = std::find(trooperVos.begin(), trooperVos.end(), teamModel->Selected);
  // A trooper missing from the list counts as page 0.
  _trooperPage = shown == trooperVos.end() ? 0 : static_cast<int>(shown - trooperVos.begin());
  ShowLeftRigtButton(trooperVos.size() > 1);
  // Goes before OnTrooperUpdated, whose ShowDetails hides the button again for a trooper already
  // in the squad. The other way round, the button would show for squad members too.
  ShowActiveSellectTrooper(gameModel->ShowActiveSelectTrooper);
  OnTrooperUpdated();
  // TrooperRotateActive starts out false, so paging opens up when this first spin reports its end.
  Dispatch(TrooperRotateEvent::ResetTrooperRotation, true);
}

void TrooperScreenMediator::AddListeners() {
  Listen(view, TrooperScreenEvent::Back, &TrooperScreenMediator::OnBack);
  Listen(view, TrooperScreenEvent::WeaponTab, &TrooperScreenMediator::OnWeaponTab);
  Listen(view, TrooperScreenEvent::RightPage, &TrooperScreenMediator::OnRightPage);
  Listen(view, TrooperScreenEvent::LeftPage, &TrooperScreenMediator::OnLeftPage);
  Listen(view, TrooperScreenEvent::Train, &TrooperScreenMediator::OnTrain);
  Listen(view, TrooperScreenEvent::UpdateWeaponId, &TrooperScreenMediator::OnUpdateWeaponById);
  Listen(view, TrooperScreenEvent::GunShop, &TrooperScreenMediator::OnGunShop);
  Listen(view, TrooperScreenEvent::UpgradeInfo, &TrooperScreenMediator::OnUpgradeInfo);
  Listen(view, TrooperScreenEvent::SellectTrooper, &TrooperScreenMediator::OnSelectTrooper);

  Listen(WalletEvent::BalanceUpdated, &TrooperScreenMediator::OnBalanceUpdated);
  Listen(TrooperRotateEvent::RotateActive, &TrooperScreenMediator::OnRotateActive);
  Listen(GamePlayEvent::UpdateTrooperDetails, &TrooperScreenMediator::OnTrooperUpdated);
  Listen(GamePlayEvent::UpdateInventory, &TrooperScreenMediator::OnGiveItem);
}

void TrooperScreenMediator::UpdateList(ItemType type) { view->ActiveType = type; }

void TrooperScreenMediator::OnWeaponTab() {
  PlaySound(AudioClipKey::Button);
  UpdateList(ItemType::Weapon);
}

// Runs inside the view's SetTrooperDetails, which reads InventoryVo straight after its dispatch.
void TrooperScreenMediator::OnUpdateWeaponById() { view->InventoryVo = inventoryModel->GetById(view->WeaponItemid); }

void TrooperScreenMediator::OnGunShop() { OpenPanel(std::make_shared<GunShopPanelVo>()); }

void TrooperScreenMediator::OnRotateActive(bool atRest) { TrooperRotateActive = atRest; }

// Calls ShowDetails and not OnTrooperUpdated, so a model that is hidden at this moment stays
// hidden.
void TrooperScreenMediator::OnGiveItem() {
  PlaySound(AudioClipKey::GiveItem);
  UpdateList(ItemType::Weapon);
  ShowDetails();
}

// True shows the buttons, in spite of the name of the view's method.
void TrooperScreenMediator::ShowLeftRigtButton(bool shown) { view->HideLeftRihtButtons(shown); }

void TrooperScreenMediator::ShowActiveSellectTrooper(bool shown) { view->ActiveSelectTrooper(shown); }

void TrooperScreenMediator::CheckIfCompeletyUpgraded(const PlayerTrooperVo& trooper) {
  if (trooper.IsFullyUpgraded()) statisticModel->RecordStat(StatType::CompletelyUpgraded);
}

void TrooperScreenMediator::OnTrooperUpdated() {
  ShowDetails();
  Dispatch(TrooperRotateEvent::ShowTrooper);
}

void TrooperScreenMediator::ShowDetails() {
  const PlayerTrooperVo& trooper = *teamModel->Selected;
  view->SetTrooperDetails(trooper);
  // With the flag off, the button keeps the hidden state that it got at registration.
  if (gameModel->ShowActiveSelectTrooper) view->ActiveSelectTrooper(!teamModel->GetAssignedByKey(trooper.TrooperKey));
  OnBalanceUpdated();
}

void TrooperScreenMediator::OnBalanceUpdated() {
  view->DogtagText->text = std::to_string(walletModel->GetBalance(CurrencyType::Medal));
}

// The view points UpgradeText at the freshly opened panel before it sends this event. At level 3
// of 5 the panel shows the price and its button works; at 5 of 5 it shows the text for the top
// level and the button goes dead.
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

// With too few medals nothing happens, not even a message. Otherwise the model is hidden while the
// question is open, and each of the two answers has to bring it back.
void TrooperScreenMediator::OnTrain(SkillValueType skill) {
  const CurrencyVo price = TrainingPrice(*teamModel->Selected, skill);
  if (!walletModel->HasEnough(price)) return;

  Dispatch(TrooperRotateEvent::DisableTrooper);
  const auto train = [this, skill] {
    // Needed even though a successful training shows the model again: the branch for missing
    // medals in OnTrainSuccess does not.
    Dispatch(TrooperRotateEvent::ShowTrooper);
    OnTrainSuccess(skill);
  };
  const auto question = std::make_shared<ConfirmPanelVo>();
  question->Description = localizationService->GetText("UpgradeConfirm", price.Amount);
  question->NotCancellable = true;
  question->OnConfirm = Callback(train);
  question->OnCancel = Callback([this] { Dispatch(TrooperRotateEvent::ShowTrooper); });
  OpenPanel(question);
}

void TrooperScreenMediator::OnTrainSuccess(SkillValueType skill) {
  PlayerTrooperVo& trooper = *teamModel->Selected;
  // Worked out before the level rises, so that the withdrawal takes the amount for the step just
  // bought. The texts below ask for UpgradeAmount again, after the rise.
  const CurrencyVo price = TrainingPrice(trooper, skill);
  // The balance is compared again, since time has passed between the question and the answer.
  if (walletModel->GetBalance(CurrencyType::Medal) < price.Amount) {
    view->UpgradeText->text = localizationService->GetText("NeedMedal", price.Amount);
  } else {
    const bool canRiseFurther = trooper.UpgradeSkillLevel(skill);
    // Has to follow the upgrade, or the step that completes the trooper would not be counted.
    CheckIfCompeletyUpgraded(trooper);
    if (canRiseFurther) {
      PlaySound(AudioClipKey::Upgrade);
      view->UpgradeText->text = localizationService->GetText("TrooperUpgradeInfo", trooper.UpgradeAmount(skill));
      walletModel->Withdraw(price);
    } else {
      walletModel->Withdraw(price);
      view->ShowInfosButton(skill, false);
      view->UpgradeText->text = localizationService->GetText("MaxTrooperUpgrade", trooper.UpgradeAmount(skill));
    }
    OnTrooperUpdated();
  }
  Dispatch(BaseGameEvent::SaveGame);
}

void TrooperScreenMediator::OnRightPage() { Page(1); }

void TrooperScreenMediator::OnLeftPage() { Page(-1); }

// Turns to the neighbouring trooper, going round at both ends. Selected has to change before the
// events go out, because both the details and the model are drawn from it.
void TrooperScreenMediator::Page(int step) {
  if (!TrooperRotateActive) return;
  PlaySound(AudioClipKey::Button);
  const int count = static_cast<int>(trooperVos.size());
  // Adding count keeps the left step from going negative: with 4 troopers, page 0 and step -1 give
  // (0 - 1 + 4) % 4 = 3.
  const auto next = [&] { _trooperPage = (_trooperPage + step + count) % count; };
  next();
  // Selected may have changed elsewhere and already be the neighbour; a second step then keeps the
  // page turn from showing the same trooper again.
  if (trooperVos[_trooperPage] == teamModel->Selected) next();
  teamModel->Selected = trooperVos[_trooperPage];
  Dispatch(TrooperRotateEvent::ResetTrooperRotation, step > 0);
  OnTrooperUpdated();
}

// Frees the place of the trooper the screen opened on, then gives it to the one on show. In a full
// squad of 4, the count drops to 3, which is below the limit, and returns to 4.
void TrooperScreenMediator::OnSelectTrooper() {
  const auto openedFor = view->SelectedTrooper ? view->SelectedTrooper->PlayerTrooper : nullptr;
  if (!openedFor) return Log::Error("PlayerTrooper is null");
  teamModel->UnAssign(openedFor->TrooperKey);
  const std::string& key = teamModel->Selected->TrooperKey;
  // A screen that was reopened on a trooper outside the squad swaps nobody out: the squad keeps to its size.
  if (std::ssize(teamModel->AssignedList()) < missionModel->CurrentLevel->MaxTrooper) teamModel->Assign(key);
  // The lookup gives null when the trooper was not taken in; SelectedTrooper then stays as it was,
  // and the ChangeTrooper event below carries null.
  if (const auto member = teamModel->GetAssignedByKey(key)) view->SelectedTrooper = member;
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
