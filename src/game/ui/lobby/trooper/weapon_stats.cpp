/*
 * Turns a weapon's numbers into bar fills, a coloured text and a badge. ShowWeaponBars maps the
 * stats through FillsFor, and Slide clamps and animates the results. Text, colour and badge all go
 * through IndexOf, so they agree on which colour is which.
 */
#include "game/ui/lobby/trooper/weapon_stats.h"

#include "engine/ui/image.h"
#include "game/core/localization/localization_service.h"
#include "game/model/items/item.h"
#include "game/model/team/trooper.h"

namespace game {

namespace {

/// The part of the damage bar that even the weakest weapon fills.
constexpr float kDamageFloor = 0.2f;

// The order must match SkillBadges and the list in ColorTextOf. A value that is neither blue nor
// green counts as red.
std::size_t IndexOf(SkillType colour) { return colour == SkillType::Blue ? 0 : colour == SkillType::Green ? 1 : 2; }

// Damage 350, range 0.6 and attack speed 0.25 give 350 * 0.8 / 700 + 0.2 = 0.6, then 0.5 and 0.75:
// a lower attack speed number fills more.
Vec3 FillsFor(Vec3 stats) {
  return {stats.x * (1 - kDamageFloor) / AttackMax + kDamageFloor, stats.y / RangeMax, 1 - stats.z / AccuracyMax};
}

// Stops a slide still under way, which would otherwise write the same fill. Clamping matters for
// the bonus, where skills can push a stat past its maximum.
void Slide(const StatBars& bars, Vec3 fills, float seconds) {
  for (int i = 0; i < Vec3::length(); ++i) {
    Tween::KillAll(bars[i]);
    Tween::Field(bars[i], &Image::fillAmount, Clamp01(fills[i]), seconds);
  }
}

}  // namespace

const Sprite& BadgeOf(const SkillBadges& badges, SkillType colour) { return badges[IndexOf(colour)]; }

std::string ColorTextOf(SkillType colour) { return std::array{"#86C0FF", "#86ff8f", "#ff9595"}[IndexOf(colour)]; }

Color ColorOf(SkillType colour) { return Data(ColorTextOf(colour)).As<Color>(); }

std::string WeaponInfoText(const ILocalizationService& localization, const ItemVo& weapon, SkillType colour) {
  const std::string tint = ColorTextOf(colour);
  return localization.GetText("WeaponInfo", tint, weapon.Damage, tint, weapon.Range, tint, weapon.AttackSpeed);
}

void ShowWeaponBars(const StatBars& base, const StatBars& bonus, const ItemVo& weapon, const PlayerTrooperVo& trooper,
                    float seconds) {
  using enum SkillValueType;
  const Vec3 stats(weapon.Damage, weapon.Range, weapon.AttackSpeed);
  const Vec3 skills(trooper.GetSkillValue(Attack), trooper.GetSkillValue(Range), trooper.GetSkillValue(Accuracy));
  Slide(base, FillsFor(stats), seconds);
  Slide(bonus, trooper.Trooper->SkillType == weapon.SkillType ? FillsFor(stats * skills) : kZero, seconds);
}

}  // namespace game
