/*
 * Draws one trooper's skills and weapon, and turns button presses into events for the mediator.
 * SetTrooperDetails is the way in for data: it asks the mediator for the weapon's inventory entry,
 * picks the attack row in the trooper's colour, and then fills texts and bars. The fold-out panels
 * share CloseInfos, so opening one shuts the others. Several methods rely on _attackRow, so
 * SetTrooperDetails has to run before a panel is used.
 */
#include "game/ui/lobby/trooper/trooper_screen_view.h"

#include "game/core/localization/translate.h"
#include "game/model/items/item.h"
#include "game/model/team/trooper.h"

namespace game {

REGISTER_COMPONENT(LobbyTrooperSkill);
// Describes no fields of its own; the mediator fills in the key and the colour at registration.
REGISTER_COMPONENT(LobbyWeaponSkill);
REGISTER_COMPONENT(TrooperScreenView);

namespace {

// The values that read as 100%.
constexpr double kFullHealth = 1681.793;
constexpr double kFullSpeed = 10.77369;
constexpr double kFullAttack = 1.838554;

/// Buttons name a skill by its word.
SkillValueType SkillNamed(const std::string& name) { return Data(name).As<SkillValueType>(); }

}  // namespace

void LobbyTrooperSkill::Describe(Fields& fields) {
  fields.Require("SkillType", SkillType);
  fields.Require("FillImage", FillImage);
  fields.Require("BonusPower", BonusPower);
  fields.Require("LevelLabel", LevelLabel);
  fields.Require("Info", Info);
}

void TrooperScreenView::Describe(Fields& fields) {
  fields.Require("NameLabel", NameLabel);
  fields.Require("HealthInfo", HealthInfo);
  fields.Require("SpeedInfo", SpeedInfo);
  fields.Require("MedalInfo", MedalInfo);
  fields.Require("SellectTrooperButton", SellectTrooperButton);
  fields.Require("TrooperSelectText", TrooperSelectText);
  fields.Require("HealthFill", HealthFill);
  fields.Require("HealthValue", HealthValue);
  fields.Require("HealthLevel", HealthLevel);
  fields.Require("SpeedFill", SpeedFill);
  fields.Require("SpeedText", SpeedText);
  fields.Require("SpeedLevel", SpeedLevel);
  fields.Require("DogtagText", DogtagText);
  fields.Require("TrooperSkills", TrooperSkills);
  fields.Require("SelectedWeapons", SelectedWeapons);
  fields.Require("WeaponInfoLabel", WeaponInfoLabel);
  fields.Require("Fills1", Fills1);
  fields.Require("Fills2", Fills2);
  fields("BarTexts", BarTexts);
  fields.Require("LeftRightButtons", LeftRightButtons);
  fields.Require("SkillSprites", SkillSprites);

  // Leads to the same method as the back key, so both leave the screen alike.
  fields.Operation("OnBack", &TrooperScreenView::OnBackKey);
  fields.Operation("OnWeaponTabClick", &TrooperScreenView::OnWeaponTabClick);
  fields.Operation("OnSellectTrooperClick", &TrooperScreenView::OnSellectTrooperClick);
  fields.Operation("OnLeftClick", &TrooperScreenView::OnLeftClick);
  fields.Operation("OnRightClick", &TrooperScreenView::OnRightClick);
  fields.Operation("OnShopClick", &TrooperScreenView::OnShopClick);
  fields.Operation("OnTrainClick", &TrooperScreenView::OnTrainClick);
  fields.Operation("OnClickForInfo", &TrooperScreenView::OnClickForInfo);
  // Medals are not a skill, so this panel opens directly, without an UpgradeInfo event or a change
  // to UpgradeText.
  fields.Operation("OnMedalInfoClick", [this] { ToggleInfo(*MedalInfo); });
  fields.Operation("CloseInfos", &TrooperScreenView::CloseInfos);
}

// A health of 840.9 gives 840.9 / 1681.793 * 100, shown as "%50". The result is not capped, so a
// value above the constant reads as more than 100. Range and Accuracy have no scale here and read
// as zero; a skill not listed throws.
std::string TrooperScreenView::CalculetaSkillValue(SkillValueType skill, const PlayerTrooperVo& trooper) {
  double full = 0;
  switch (skill) {
    case SkillValueType::Health:
      full = kFullHealth;
      break;
    case SkillValueType::Speed:
      full = kFullSpeed;
      break;
    case SkillValueType::Attack:
      full = kFullAttack;
      break;
    case SkillValueType::Range:
    case SkillValueType::Accuracy:
      return "%0";
    default:
      throw std::out_of_range("type");
  }
  return fmt::format("%{}", std::lround(trooper.GetSkillValue(skill) / full * 100));
}

// The order matters. The dispatch must have filled InventoryVo before ActiveWeaponSkill reads it,
// and ActiveTrooperSkill must have chosen _attackRow before the attack values are written to it.
void TrooperScreenView::SetTrooperDetails(const PlayerTrooperVo& trooper) {
  using enum SkillValueType;
  WeaponItemid = trooper.WeaponInventoryId;
  Dispatch(TrooperScreenEvent::UpdateWeaponId);
  ActiveTrooperSkill(trooper.Trooper->SkillType);
  ActiveWeaponSkill(trooper);
  NameLabel->SetKey(trooper.Trooper->MetaKey);
  const auto show = [&](SkillValueType skill, Text& value, Text& level, Image& fill) {
    value.text = CalculetaSkillValue(skill, trooper);
    level.text = std::to_string(trooper.GetSkillLevel(skill));
    // The bar takes its length from GetSkillPercent and not from the percentage in the text, so
    // the two need not match.
    fill.fillAmount = trooper.GetSkillPercent(skill);
  };
  show(Attack, *_attackRow->BonusPower, *_attackRow->LevelLabel, *_attackRow->FillImage);
  show(Health, *HealthValue, *HealthLevel, *HealthFill);
  show(Speed, *SpeedText, *SpeedLevel, *SpeedFill);
}

void TrooperScreenView::ActiveTrooperSkill(SkillType colour) {
  for (const auto& row : TrooperSkills) {
    row->object->SetActive(row->SkillType == colour);
    // A colour without a row leaves the previous row in use, so TrooperSkills needs one row for
    // each colour.
    if (row->SkillType == colour) _attackRow = row;
  }
}

void TrooperScreenView::ActiveWeaponSkill(const PlayerTrooperVo& trooper) {
  for (const auto& card : SelectedWeapons)
    card->object->SetActive(InventoryVo && card->weaponKey == InventoryVo->ItemKey);
  // Without an inventory entry every card is off, while the label and the bars keep what they
  // showed before.
  if (!InventoryVo) return;
  const ItemVo& weapon = *InventoryVo->Item;
  WeaponInfoLabel->text = WeaponInfoText(*localizationService, weapon, trooper.Trooper->SkillType);
  ShowWeaponBars(Fills1, Fills2, weapon, trooper, tweentime);
}

void TrooperScreenView::ActiveSelectTrooper(bool active) {
  TrooperSelectText->text = localizationService->GetText("Sellecttrooper");
  SellectTrooperButton->object->SetActive(active);
}

void TrooperScreenView::ShowInfosButton(SkillValueType skill, bool active) {
  // Skills without a panel of their own are passed over.
  if (const Ref<Object> info = InfoOf(skill)) info->GetInChildren<Button>()->interactable = active;
}

// The first press opens the panel and a second one closes it. UpgradeText has to point into the
// open panel before UpgradeInfo goes out, because the mediator writes its answer there.
void TrooperScreenView::OnClickForInfo(std::string skillName) {
  const SkillValueType skill = SkillNamed(skillName);
  // A skill that is not trained by itself keeps the panel picked last.
  if (const Ref<Object> info = InfoOf(skill)) _info = info;
  // Nothing has been picked yet if the first press names a skill without a panel.
  if (!_info || !ToggleInfo(*_info)) return;
  UpgradeText = _info->GetInChildren<Text>();
  UpgradeText->color = ColorOf(_attackRow->SkillType);
  // Range sends no event, so the panel opens with the text it already had.
  if (skill != SkillValueType::Range) Dispatch(TrooperScreenEvent::UpgradeInfo, skill);
}

bool TrooperScreenView::ToggleInfo(Object& info) {
  // Read before CloseInfos, which also switches this panel off; read afterwards, it would always
  // say that the panel should open.
  const bool open = !info.IsActiveSelf();
  CloseInfos();
  info.SetActive(open);
  return open;
}

void TrooperScreenView::CloseInfos() {
  // Covers the rows of the other colours too, so none is found open when paging brings up a
  // trooper of that colour.
  for (const auto& row : TrooperSkills) row->Info->SetActive(false);
  for (const Ref<Object>& info : {HealthInfo, SpeedInfo, MedalInfo}) info->SetActive(false);
}

Ref<Object> TrooperScreenView::InfoOf(SkillValueType skill) const {
  if (skill == SkillValueType::Health) return HealthInfo;
  if (skill == SkillValueType::Speed) return SpeedInfo;
  // Attack has one panel for each colour; this is the one for the trooper on show.
  if (skill == SkillValueType::Attack) return _attackRow->Info;
  return nullptr;
}

void TrooperScreenView::OnWeaponTabClick() { Dispatch(TrooperScreenEvent::WeaponTab); }

void TrooperScreenView::OnLeftClick() { Page(TrooperScreenEvent::LeftPage); }

void TrooperScreenView::OnRightClick() { Page(TrooperScreenEvent::RightPage); }

void TrooperScreenView::OnTrainClick(std::string skill) { Dispatch(TrooperScreenEvent::Train, SkillNamed(skill)); }

// The panels close even when the mediator ignores the page turn because the model is still
// spinning.
void TrooperScreenView::Page(TrooperScreenEvent direction) {
  Dispatch(direction);
  CloseInfos();
}

void TrooperScreenView::OnSellectTrooperClick() {
  Dispatch(TrooperScreenEvent::SellectTrooper);
  // Also reached when the mediator logs an error and leaves the screen open.
  ActiveSelectTrooper(false);
}

void TrooperScreenView::OnShopClick() {
  // The cards stay off until the next SetTrooperDetails switches the matching one on again.
  for (const auto& card : SelectedWeapons) card->object->SetActive(false);
  Dispatch(TrooperScreenEvent::GunShop);
}

}  // namespace game
