#pragma once

#include "engine/ui/controls.h"
#include "game/core/screen/panel.h"
#include "game/model/collections.h"
#include "game/model/enums.h"
#include "game/model/team/trooper.h"
#include "game/model/view/view_model.h"
#include "game/ui/lobby/trooper/weapon_stats.h"

namespace game {

class Translate;
struct InventoryVo;

enum class TrooperScreenEvent {
  Back,
  WeaponTab,
  ArmorTab,
  RightPage,
  LeftPage,
  Train,  ///< SkillValueType
  EffectSound,
  UpdateWeaponId,
  GunShop,
  UpgradeInfo,  ///< SkillValueType
  SellectTrooper,
};

/// One of the Attack row's three colour variants.
class LobbyTrooperSkill : public Component {
 public:
  game::SkillType SkillType = game::SkillType::Blue;
  Ref<Image> FillImage;
  Ref<Text> BonusPower;
  Ref<Text> LevelLabel;
  Ref<Object> Info;

  void Describe(Fields& fields) override;
};

/// The card of one catalogue weapon. Its object's image is the colour badge, and its first child's the thumbnail.
class LobbyWeaponSkill : public Component {
 public:
  game::SkillType SkillType = game::SkillType::Blue;
  std::string weaponKey;
};

/// One owned trooper: its skills, each with a fold-out panel that trains it, and its weapon.
class TrooperScreenView : public ModelView, public IPanelView {
 public:
  Ref<Translate> NameLabel;
  /// Each holds a text and, but for the medals', the train button.
  Ref<Object> HealthInfo, SpeedInfo, MedalInfo;
  Ref<Button> SellectTrooperButton;
  Ref<Text> TrooperSelectText;
  Ref<Image> HealthFill, SpeedFill;
  Ref<Text> HealthValue, HealthLevel, SpeedText, SpeedLevel;
  /// The medal balance.
  Ref<Text> DogtagText;
  std::vector<Ref<LobbyTrooperSkill>> TrooperSkills;
  /// At least one for each weapon of the catalogue.
  std::vector<Ref<LobbyWeaponSkill>> SelectedWeapons;
  Ref<Text> WeaponInfoLabel;
  StatBars Fills1, Fills2;
  /// May be left out.
  Ref<Text> BarTexts;
  Ref<Object> LeftRightButtons;
  SkillBadges SkillSprites;
  /// The seconds the stat bars take to slide.
  static constexpr float tweentime = 0.5f;

  /// The squad member the screen works for: the trooper it opened on, until selecting swaps another in.
  std::shared_ptr<AssignedTrooperVo> SelectedTrooper = std::make_shared<AssignedTrooperVo>();
  /// The inventory id of the shown trooper's weapon. The mediator answers UpdateWeaponId with its entry.
  int WeaponItemid = 0;
  std::shared_ptr<game::InventoryVo> InventoryVo;
  /// The text of the info panel that was opened last.
  Ref<Text> UpgradeText;
  /// The kind of item that was listed last.
  ItemType ActiveType = ItemType::Weapon;

  void Describe(Fields& fields) override;
  void OnBackKey() override { Dispatch(TrooperScreenEvent::Back); }

  void SetTrooperDetails(const PlayerTrooperVo& trooper);
  void ActiveSelectTrooper(bool active);
  /// The skill's value as a percentage of the best any trooper reaches.
  static std::string CalculetaSkillValue(SkillValueType skill, const PlayerTrooperVo& trooper);
  void HideLeftRihtButtons(bool shown) { LeftRightButtons->SetActive(shown); }
  /// Whether that skill's train button can be pressed.
  void ShowInfosButton(SkillValueType skill, bool active);

 private:
  void OnWeaponTabClick();
  void OnLeftClick();
  void OnRightClick();
  /// Buttons name a skill by its word.
  void OnTrainClick(std::string skill);
  void OnClickForInfo(std::string skill);
  /// Opens the panel in place of any other, or closes it. True when it is now open.
  bool ToggleInfo(Object& info);
  void CloseInfos();
  void Page(TrooperScreenEvent direction);
  void OnSellectTrooperClick();
  void OnShopClick();
  void ActiveTrooperSkill(SkillType colour);
  void ActiveWeaponSkill(const PlayerTrooperVo& trooper);
  /// Empty for a skill that is not trained by itself.
  Ref<Object> InfoOf(SkillValueType skill) const;

  /// The variant in the shown trooper's colour.
  Ref<LobbyTrooperSkill> _attackRow;
  /// The info panel that was handled last.
  Ref<Object> _info;
};

}  // namespace game
