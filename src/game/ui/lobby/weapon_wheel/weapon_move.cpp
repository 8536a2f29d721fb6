/*
 * Lets a finger drag and fling a wheel of weapons, and describes the one that will stop at the
 * front. OnUpdate reads the pointer every frame and leads from Grab through Drag to Throw, which
 * picks the resting angle and slot. PlaceWeapons keeps the weapons on the turning slots, and
 * UpdateSlots refreshes the name, bars and button for _comingSlot. The button's look and its
 * action both come from CurrentOffer, so they follow the same rules.
 */
#include "game/ui/lobby/weapon_wheel/weapon_move.h"

#include "engine/input/input.h"
#include "game/core/names/names.h"
#include "game/model/items/item.h"

namespace game {

REGISTER_COMPONENT(ShopItemView);
REGISTER_COMPONENT(WeaponMove);

namespace {

constexpr float kAngleStep = WeaponMove::AngleStep;
/// The steps from an angle of 0 to that at which slot 0 is at the front.
constexpr int kStepsToFirstSlot = 2;
constexpr std::size_t kRememberedAngles = 5;
constexpr float kFlingGain = 3;
constexpr float kFlingSecondsPerDegree = 0.05f;
constexpr float kShortestFlingSeconds = 0.2f;

/// How far from the front a weapon has shrunk all it will: to nothing below the front, to half its size above.
constexpr float kShrinkDistance = 15;
constexpr float kFarScale = 0.5f;

constexpr float kBadgeSeconds = 0.3f;
constexpr float kWeaponPopSeconds = 0.5f;
constexpr float kWeaponPopInterval = 0.05f;
constexpr float kControlPopSeconds = 1;
constexpr float kNameDelay = 0.5f;
constexpr float kButtonDelay = 0.6f;

// The present scale becomes the target, so the widget must already have its final size when this
// is called.
void PopIn(const Ref<Object>& widget, float seconds, float delay) {
  const Vec3 scale = widget->LocalScale();
  widget->SetLocalScale(kZero);
  Tween::Scale(widget, scale, seconds).Ease(Ease::OutBack).Delay(delay);
}

// Only the first widget under the pointer counts: a slot further down the list does not make this
// true.
bool IsPointerOnWheel() {
  const auto under = WidgetsAt(Input::PointerPosition());
  return !under.empty() && under.front()->tag == GameTag::UiSlot;
}

bool IsPointerOnPanel() { return IsOverInterface(Input::PointerPosition()); }

}  // namespace

// With steps of 22.5, 50 gives trunc(2.72) = 2 steps, or 45, and 60 gives trunc(3.17) = 3 steps,
// or 67.5. Below 0 nothing is added, so -60 gives trunc(-2.67) = -2 steps, or -45.
float CheckSnap(float angle) { return std::trunc(angle / kAngleStep + (angle > 0 ? 0.5f : 0)) * kAngleStep; }

// The three added turns keep the remainder from going negative for angles down to -1080. An angle
// of 67.5 is 3 steps, so (3 + 16 - 2) % 16 = slot 1; -45 becomes 315, which is 14 steps and slot
// 12.
int WeaponMove::FindComingSlot(float finalRot) {
  // A whole number of steps, which rounding keeps whole where the snap left a trace of float error.
  const int steps = RoundToInt(std::fmod(finalRot + 1080, 360.f) / kAngleStep);
  return (steps + kSlots - kStepsToFirstSlot) % kSlots;
}

// With 10 weapons and slot 12 coming, a negative speed adds 4 steps (90 degrees) and ends on slot
// 0; otherwise 3 steps (67.5 degrees) are taken off and slot 9 comes. Angle and slot change
// together so that they keep matching. The count must be at least 1, or the second branch would
// yield slot -1.
void WeaponMove::CheckEmptySlots(float speedAngle, int weaponCount, float& finalRot, int& comingSlot) {
  if (comingSlot <= weaponCount - 1) return;
  if (speedAngle < 0) {
    finalRot += static_cast<float>(kSlots - comingSlot) * kAngleStep;
    comingSlot = 0;
  } else {
    finalRot -= static_cast<float>(comingSlot - weaponCount + 1) * kAngleStep;
    comingSlot = weaponCount - 1;
  }
}

void ShopItemView::Describe(Fields& fields) { fields.Require("Thumbnail", Thumbnail); }

void WeaponMove::Describe(Fields& fields) {
  fields.Require("WeaponSlots", WeaponSlots);
  fields.Require("WeaponsImage", WeaponsImage);
  fields.Require("SkillSprites", SkillSprites);
  fields.Require("ButtonSprites", ButtonSprites);
  fields.Require("Materials", Materials);
  fields.Require("SkillImage", SkillImage);
  fields("Bars", Bars);
  fields.Require("Fills1", Fills1);
  fields.Require("Fills2", Fills2);
  fields.Require("WeaponName", WeaponName);
  fields.Require("BarTexts", BarTexts);
  fields.Require("ButtonText", ButtonText);
  fields.Require("UnlockLevelText", UnlockLevelText);
  fields.Require("SingleButton", SingleButton);
  fields.Operation("OnButtonClick", &WeaponMove::OnButtonClick);
}

// The order matters: PlaceWeapons measures from _heroPos, and it both cancels weapon tweens and
// sets the scales that PopIn takes as targets. The weapon in slot 0 does not pop in; slot 1 starts
// at once and slot 3 after 0.1 seconds.
void WeaponMove::Init() {
  _heroPos = FromHub(WeaponSlots.front()->Position());
  UpdateSlots();
  for (const auto& weapon : WeaponsImage) {
    if (weapon->SlotId > 0) PopIn(weapon->object, kWeaponPopSeconds, (weapon->SlotId - 1) * kWeaponPopInterval);
  }
  PopIn(WeaponName->object, kControlPopSeconds, kNameDelay);
  PopIn(SingleButton->object, kControlPopSeconds, kButtonDelay);
}

// Describes the weapon of _comingSlot, which Throw sets before the wheel has turned there, so the
// text and bars run ahead of the spin. It needs at least one weapon, with its Item set, and a
// PlayerTrooper; SelectedWeapon throws when the slot is out of range.
void WeaponMove::UpdateSlots() {
  PlaceWeapons();
  const ShopItemView& front = *SelectedWeapon();
  const ItemVo& weapon = *front.Item;
  if (Bars) Bars->SetActive(true);
  WeaponName->text = front.Name;
  UpdateWeaponSkill(front.SkillType);
  BarTexts->text = WeaponInfoText(*localizationService, weapon, front.SkillType);
  ShowWeaponBars(Fills1, Fills2, weapon, *PlayerTrooper, Tweentime);
  ShowOffer();
}

void WeaponMove::PlaceWeapons() {
  for (const auto& weapon : WeaponsImage) {
    const Vec2 place = FromHub(WeaponSlots[weapon->SlotId]->Position());
    // A weapon 6 units from the front has nearness 0.6, which gives scale 0.6 below the front and
    // 0.8 above it.
    const float nearness = 1 - Distance(place, _heroPos) / kShrinkDistance;
    // A pop-in still running would overwrite the scale set below.
    Tween::KillAll(weapon->object);
    weapon->object->SetPosition(WeaponSlots[weapon->SlotId]->Position());
    weapon->object->SetLocalScale(Vec3(Lerp(place.y < _heroPos.y ? 0 : kFarScale, 1, nearness)));
  }
}

void WeaponMove::UpdateWeaponSkill(SkillType colour) { SkillImage->sprite = BadgeOf(SkillSprites, colour); }

// The order of the tests decides: a locked weapon is never offered, and the carried one shows as
// equipped even when spare copies exist.
WeaponMove::Offer WeaponMove::CurrentOffer() const {
  const ShopItemView& weapon = *SelectedWeapon();
  if (weapon.IsLocked) return Offer::Locked;
  if (weapon.MetaKey == CurrentWeaponMetaKey) return Offer::Equipped;
  return weapon.InventoryCount != 0 ? Offer::Equip : Offer::Buy;
}

void WeaponMove::ShowOffer() {
  const ShopItemView& weapon = *SelectedWeapon();
  const Offer offer = CurrentOffer();
  // The enum's value is the index into ButtonSprites, so Offer and that array must keep the same
  // order.
  const auto face = static_cast<std::size_t>(offer);
  SingleButton->object->Get<Image>()->sprite = ButtonSprites[face];
  SingleButton->interactable = offer == Offer::Buy || offer == Offer::Equip;
  // Equipped (2) and Locked (3) share the last effect, since there are four offers but three
  // effects.
  ButtonText->effect = Materials[std::min(face, Materials.size() - 1)];
  // The other offers are named after their texts.
  ButtonText->text = offer == Offer::Buy ? weapon.Price : localizationService->GetText(EnumName(offer));
  UnlockLevelText->text = offer == Offer::Locked ? localizationService->GetText(
                                                       "UnlockLevel", ColorTextOf(weapon.SkillType), weapon.UnlockLevel)
                                                 : "";
}

// The offer is read once, before any event goes out, so a handler that changes the weapon's state
// cannot set off a second action from the same click.
void WeaponMove::OnButtonClick() {
  const Offer offer = CurrentOffer();
  if (offer == Offer::Buy) Dispatch(ShopEvent::Buy, SelectedWeapon());
  if (offer == Offer::Equip) Dispatch(ShopEvent::Equip);
  UpdateSlots();
}

void WeaponMove::OnUpdate() {
  if (Input::WasPressed() && IsPointerOnPanel()) {
    _touchList.clear();
    _moveActive = false;
    if (IsPointerOnWheel()) Grab();
  }
  if (Input::IsHeld()) {
    // Holding the pointer stops a spin in progress; otherwise the tween and the drag would both
    // set the wheel's angle.
    Tween::KillAll(object);
    // Off the panel the drag holds on to where it last was.
    if (IsPointerOnPanel()) {
      // Sliding off the slots ends the drag for good, as only a new press reaches Grab. The
      // remembered angles stay, so letting go still throws the wheel.
      if (_moveActive) _moveActive = IsPointerOnWheel();
      _lastAngle = PointerAngle();
    }
    if (_moveActive) Drag();
  } else if (Input::WasReleased() && IsPointerOnPanel()) {
    // A release over nothing leaves the wheel where the drag left it, until the next touch.
    _moveActive = false;
    // The speed is the turn from the oldest remembered angle to the pointer's angle at release.
    // Emptying the list here means that one drag gives at most one throw.
    if (!_touchList.empty()) Throw(DeltaAngle(std::exchange(_touchList, {}).back(), PointerAngle()));
  }
}

void WeaponMove::Grab() {
  Tween::KillAll(SkillImage->object);
  Tween::Scale(SkillImage->object, 0.f, kBadgeSeconds).Ease(Ease::InBack);
  _moveActive = true;
  _touchList.clear();
  _startAngle = _lastAngle = PointerAngle();
  _firstAngle = object->LocalEuler().z;
}

// Keeping only the newest five angles makes the fling follow the end of the drag, not its whole
// length. If the wheel stood at 45 and the pointer's angle went from 30 to 10, the wheel is set to
// 45 + 30 - 10 = 65.
void WeaponMove::Drag() {
  _touchList.push_front(_lastAngle);
  if (_touchList.size() > kRememberedAngles) _touchList.pop_back();
  object->SetLocalEuler({0, 0, _firstAngle + _startAngle - _lastAngle});
  PlaceWeapons();
}

// From 65 with a speed of -10, the target is 65 + 30 = 95, which snaps to 90 and slot 2. The wheel
// then turns by the remaining 25 degrees in 10 * 0.05 + 0.2 = 0.7 seconds.
void WeaponMove::Throw(float speedAngle) {
  // The delay equals the length of the shrinking that Grab started, so the badge grows back only
  // after that time.
  Tween::Scale(SkillImage->object, 1.f, kBadgeSeconds).Ease(Ease::OutQuad).Delay(kBadgeSeconds);
  const float angle = object->LocalEuler().z;
  _finalRot = CheckSnap(angle - speedAngle * kFlingGain);
  _comingSlot = FindComingSlot(_finalRot);
  // Must come before UpdateSlots, which looks up the weapon of _comingSlot and would throw on an
  // empty slot.
  CheckEmptySlots(speedAngle, static_cast<int>(WeaponsImage.size()), _finalRot, _comingSlot);
  UpdateSlots();
  Tween::Spin(object, {0, 0, _finalRot - angle}, std::abs(speedAngle * kFlingSecondsPerDegree) + kShortestFlingSeconds)
      .Ease(Ease::OutBack)
      .OnUpdate([this] { PlaceWeapons(); });
}

Vec2 WeaponMove::FromHub(Vec3 worldPoint) const { return object->Parent()->ToLocal(worldPoint); }

// The sign is turned round: a pointer at (0, 100) gives -90 and one at (0, -100) gives 90. This is
// why Drag subtracts the latest angle from the first.
float WeaponMove::PointerAngle() const {
  const Vec2 pointer = FromHub({Input::PointerPosition(), 0});
  return -std::atan2(pointer.y, pointer.x) * kRadToDeg;
}

}  // namespace game
