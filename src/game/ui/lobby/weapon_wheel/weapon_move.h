#pragma once

#include <deque>

#include "engine/ui/controls.h"
#include "game/model/view/view_model.h"
#include "game/ui/lobby/trooper/weapon_stats.h"

namespace game {

enum class ShopEvent {
  Buy,  ///< Ref<ShopItemView>: the front weapon.
  Equip,
};

/// One weapon on the wheel.
class ShopItemView : public View {
 public:
  Ref<Image> Thumbnail;

  std::shared_ptr<ItemVo> Item;
  int SlotId = 0;
  /// Equals SlotId once the weapon is placed.
  int ListId = 0;
  game::SkillType SkillType = game::SkillType::Blue;
  std::string MetaKey;
  std::string Name;
  /// The catalogue's numbers, as texts.
  std::string Damage, Range, AttackSpeed;
  /// The owned copies that nobody carries.
  int InventoryCount = 0;
  int UnlockLevel = 0;
  bool IsUsed = false;
  bool IsLocked = false;
  /// In coins, as a text.
  std::string Price;

  void Describe(Fields& fields) override;
};

/// The nearest angle at which a slot is at the front; below 0, the next one towards 0.
float CheckSnap(float angle);

/// The wheel of weapons, on the object that turns. A finger spins it by anything tagged "UiSlot"; the weapon that
/// comes to rest at the front is described beside it. Slot k is at the front when the wheel stands at 45 + 22.5 k.
class WeaponMove : public ModelView {
 public:
  static constexpr int kSlots = 16;
  /// The degrees between two slots.
  static constexpr float AngleStep = 360.f / kSlots;
  /// The seconds the stat bars take to slide.
  static constexpr float Tweentime = 0.5f;

  std::array<Ref<Object>, kSlots> WeaponSlots;
  /// The mediator keeps one for each weapon of the catalogue, in the order of the slots.
  std::vector<Ref<ShopItemView>> WeaponsImage;
  SkillBadges SkillSprites;
  /// For buy, equip, equipped and locked.
  std::array<Sprite, 4> ButtonSprites;
  /// For the price, for equip, and for a button that is off.
  std::array<TextEffect, 3> Materials;
  Ref<Image> SkillImage;
  Ref<Object> Bars;
  StatBars Fills1, Fills2;
  Ref<Text> WeaponName, BarTexts, ButtonText, UnlockLevelText;
  Ref<Button> SingleButton;

  std::shared_ptr<PlayerTrooperVo> PlayerTrooper;
  std::string CurrentWeaponMetaKey;

  void Describe(Fields& fields) override;
  void OnUpdate() override;

  /// Takes slot 0 as the front, and lets the weapons pop in.
  void Init();
  void UpdateSlots();
  const Ref<ShopItemView>& SelectedWeapon() const { return WeaponsImage.at(_comingSlot); }
  void UpdateWeaponSkill(SkillType colour);

  /// The slot that is at the front when the wheel rests at `finalRot`, a whole number of steps.
  static int FindComingSlot(float finalRot);
  /// Past the last of `weaponCount` weapons the slots are empty: a fling that would rest on one goes on to slot 0
  /// when it turns that way (`speedAngle` below 0), and otherwise comes back to the last weapon.
  static void CheckEmptySlots(float speedAngle, int weaponCount, float& finalRot, int& comingSlot);

 private:
  enum class Offer { Buy, Equip, Equipped, Locked };

  Offer CurrentOffer() const;
  void OnButtonClick();
  void ShowOffer();
  void PlaceWeapons();
  void Grab();
  void Drag();
  void Throw(float speedAngle);
  /// In the units of the wheel's parent, whose origin is the hub.
  Vec2 FromHub(Vec3 worldPoint) const;
  /// Clockwise about the hub.
  float PointerAngle() const;

  Vec2 _heroPos{0};
  int _comingSlot = 0;
  /// Where the current fling comes to rest.
  float _finalRot = 0;
  bool _moveActive = false;
  float _startAngle = 0;  ///< The pointer's, at touch-down.
  float _lastAngle = 0;   ///< The pointer's, where it was last over the panel.
  float _firstAngle = 0;  ///< The wheel's, at touch-down.
  /// The pointer's angles in the last few frames of a drag, newest first.
  std::deque<float> _touchList;
};

}  // namespace game
