#include "game/ui/lobby/weapon_wheel/weapon_move.h"

#include "engine/input/input.h"
#include "game/core/names/names.h"
#include "game/model/items/item.h"

namespace game {

REGISTER_COMPONENT(ShopItemView);
REGISTER_COMPONENT(WeaponMove);

namespace {

constexpr float kAngleStep = 360.f / WeaponMove::kSlots;
/// The steps from an angle of 0 to that at which slot 0 is at the front.
constexpr int kStepsToFirstSlot = 2;
constexpr std::size_t kRememberedAngles = 5;
constexpr float kFlingGain = 3;
constexpr float kFlingSecondsPerDegree = 0.05f;
constexpr float kShortestFlingSeconds = 0.2f;

/// How far from the front a weapon has shrunk all it will: to nothing below the front, to half its size above.
constexpr float kShrinkDistance = 15;
constexpr float kFarScale = 0.5f;
constexpr Color kLockedTint{0.42f, 0.42f, 0.42f};

constexpr float kBadgeSeconds = 0.3f;
constexpr float kWeaponPopSeconds = 0.5f;
constexpr float kWeaponPopInterval = 0.05f;
constexpr float kControlPopSeconds = 1;
constexpr float kNameDelay = 0.5f;
constexpr float kButtonDelay = 0.6f;

void PopIn(const Ref<Object>& widget, float seconds, float delay) {
  const Vec3 scale = widget->LocalScale();
  widget->SetLocalScale(kZero);
  Tween::Scale(widget, scale, seconds).Ease(Ease::OutBack).Delay(delay);
}

bool IsPointerOnWheel() {
  const auto under = WidgetsAt(Input::PointerPosition());
  return !under.empty() && under.front()->tag == GameTag::UiSlot;
}

}  // namespace

float CheckSnap(float angle) { return std::trunc(angle / kAngleStep + (angle > 0 ? 0.5f : 0)) * kAngleStep; }

WheelStop FindWheelStop(float angle, float speedAngle, int weaponCount) {
  constexpr int kSlots = WeaponMove::kSlots;
  int steps = RoundToInt(CheckSnap(angle - speedAngle * kFlingGain) / kAngleStep);
  int slot = ((steps - kStepsToFirstSlot) % kSlots + kSlots) % kSlots;
  if (slot >= weaponCount) {
    const int filled = speedAngle < 0 ? kSlots : weaponCount - 1;
    steps += filled - slot;
    slot = filled % kSlots;
  }
  return {steps * kAngleStep, slot};
}

void ShopItemView::Describe(Fields& fields) {
  fields.Require("Thumbnail", Thumbnail);
  fields.Require("Plate", Plate);
  fields.Require("Lock", Lock);
}

void ShopItemView::Show(std::shared_ptr<ItemVo> weapon, bool locked) {
  Item = std::move(weapon);
  IsLocked = locked;
  Thumbnail->sprite = Sprite::Load(Item->Asset->Thumbnail);
  Thumbnail->color = locked ? kLockedTint : kWhite;
  Plate->color = Lerp(ColorOf(Item->SkillType), kLockedTint, locked ? 0.7f : 0);
  Lock->SetActive(locked);
  object->name = Item->MetaKey;
  object->SetActive(true);
}

void WeaponMove::Describe(Fields& fields) {
  fields.Require("WeaponSlots", WeaponSlots);
  fields.Require("WeaponsImage", WeaponsImage);
  fields.Require("SkillSprites", SkillSprites);
  fields.Require("ButtonSprites", ButtonSprites);
  fields.Require("Materials", Materials);
  fields.Require("SkillImage", SkillImage);
  fields.Require("Fills1", Fills1);
  fields.Require("Fills2", Fills2);
  fields.Require("WeaponName", WeaponName);
  fields.Require("BarTexts", BarTexts);
  fields.Require("ButtonText", ButtonText);
  fields.Require("UnlockLevelText", UnlockLevelText);
  fields.Require("SingleButton", SingleButton);
  fields.Require("PriceIcon", PriceIcon);
  fields.Operation("OnButtonClick", &WeaponMove::OnButtonClick);
}

void WeaponMove::Init() {
  _heroPos = FromHub(WeaponSlots.front()->Position());
  UpdateSlots();
  for (const auto& weapon : WeaponsImage) {
    if (weapon->SlotId > 0) PopIn(weapon->object, kWeaponPopSeconds, (weapon->SlotId - 1) * kWeaponPopInterval);
  }
  PopIn(WeaponName->object, kControlPopSeconds, kNameDelay);
  PopIn(SingleButton->object, kControlPopSeconds, kButtonDelay);
}

void WeaponMove::UpdateSlots() {
  PlaceWeapons();
  const ItemVo& weapon = *SelectedWeapon()->Item;
  WeaponName->text = weapon.Asset->Name;
  SkillImage->sprite = BadgeOf(SkillSprites, weapon.SkillType);
  BarTexts->text = WeaponInfoText(*localizationService, weapon, weapon.SkillType);
  ShowWeaponBars(Fills1, Fills2, weapon, *PlayerTrooper);
  ShowOffer();
}

void WeaponMove::PlaceWeapons() {
  for (const auto& weapon : WeaponsImage) {
    const Vec2 place = FromHub(WeaponSlots[weapon->SlotId]->Position());
    const float nearness = 1 - Distance(place, _heroPos) / kShrinkDistance;
    Tween::KillAll(weapon->object);
    weapon->object->SetPosition(WeaponSlots[weapon->SlotId]->Position());
    weapon->object->SetLocalScale(Vec3(Lerp(place.y < _heroPos.y ? 0 : kFarScale, 1, nearness)));
  }
}

WeaponMove::Offer WeaponMove::CurrentOffer() const {
  const ShopItemView& weapon = *SelectedWeapon();
  if (weapon.IsLocked) return Offer::Locked;
  if (weapon.Item->MetaKey == CurrentWeaponMetaKey) return Offer::Equipped;
  return weapon.InventoryCount != 0 ? Offer::Equip : Offer::Buy;
}

void WeaponMove::ShowOffer() {
  const ItemVo& weapon = *SelectedWeapon()->Item;
  const Offer offer = CurrentOffer();
  const auto face = static_cast<std::size_t>(offer);
  SingleButton->object->Get<Image>()->sprite = ButtonSprites[face];
  SingleButton->interactable = offer == Offer::Buy || offer == Offer::Equip;
  PriceIcon->SetActive(offer == Offer::Buy);
  ButtonText->effect = Materials[std::min(face, Materials.size() - 1)];
  // The other offers are named after their texts.
  ButtonText->text = offer == Offer::Buy ? std::to_string(weapon.Coin) : localizationService->GetText(EnumName(offer));
  UnlockLevelText->text = offer == Offer::Locked ? localizationService->GetText(
                                                       "UnlockLevel", ColorTextOf(weapon.SkillType), weapon.UnlockLevel)
                                                 : "";
}

void WeaponMove::OnButtonClick() {
  const Offer offer = CurrentOffer();
  if (offer == Offer::Buy) Dispatch(ShopEvent::Buy, SelectedWeapon());
  if (offer == Offer::Equip) Dispatch(ShopEvent::Equip);
  UpdateSlots();
}

void WeaponMove::OnUpdate() {
  if (Input::WasPressed() && IsPointerOnWheel()) Grab();
  if (Input::IsHeld()) {
    _moveActive = _moveActive && IsPointerOnWheel();
    if (_moveActive) Drag();
  } else if (!_touchList.empty()) {
    _moveActive = false;
    Throw(DeltaAngle(std::exchange(_touchList, {}).back(), PointerAngle()));
  }
}

void WeaponMove::Grab() {
  Tween::KillAll(object);
  Tween::KillAll(SkillImage->object);
  Tween::Scale(SkillImage->object, 0.f, kBadgeSeconds).Ease(Ease::InBack);
  _moveActive = true;
  _startAngle = PointerAngle();
  _firstAngle = object->LocalEuler().z;
}

void WeaponMove::Drag() {
  const float angle = PointerAngle();
  _touchList.push_front(angle);
  if (_touchList.size() > kRememberedAngles) _touchList.pop_back();
  object->SetLocalEuler({0, 0, _firstAngle + _startAngle - angle});
  PlaceWeapons();
}

void WeaponMove::Throw(float speedAngle) {
  Tween::Scale(SkillImage->object, 1.f, kBadgeSeconds).Delay(kBadgeSeconds);
  const float angle = object->LocalEuler().z;
  const WheelStop stop = FindWheelStop(angle, speedAngle, static_cast<int>(WeaponsImage.size()));
  _comingSlot = stop.slot;
  UpdateSlots();
  Tween::Spin(object, {0, 0, stop.angle - angle}, std::abs(speedAngle * kFlingSecondsPerDegree) + kShortestFlingSeconds)
      .Ease(Ease::OutBack)
      .OnUpdate([this] { PlaceWeapons(); });
}

Vec2 WeaponMove::FromHub(Vec3 worldPoint) const { return object->Parent()->ToLocal(worldPoint); }

float WeaponMove::PointerAngle() const {
  const Vec2 pointer = FromHub({Input::PointerPosition(), 0});
  return -std::atan2(pointer.y, pointer.x) * kRadToDeg;
}

}  // namespace game
