#pragma once

#include <array>

#include "engine/ui/sprite.h"
#include "game/core/prelude.h"
#include "game/model/enums.h"

// How the trooper screen and the weapon wheel both describe a weapon.

namespace engine {
class Image;
}

namespace game {

class ILocalizationService;
struct ItemVo;
struct PlayerTrooperVo;

/// The values that fill a stat bar: damage, range and attack speed.
inline constexpr float AttackMax = 700;
inline constexpr float RangeMax = 1.2f;
inline constexpr float AccuracyMax = 1;

/// For damage, range and attack speed.
using StatBars = std::array<Ref<Image>, 3>;
/// For blue, green and red.
using SkillBadges = std::array<Sprite, 3>;

const Sprite& BadgeOf(const SkillBadges& badges, SkillType colour);
/// As "#rrggbb", for rich text.
std::string ColorTextOf(SkillType colour);
Color ColorOf(SkillType colour);

/// The weapon's three numbers, in the text colour of `colour`.
std::string WeaponInfoText(const ILocalizationService& localization, const ItemVo& weapon, SkillType colour);
/// Slides `base` to the weapon's own values, and `bonus` to what the trooper makes of a weapon of its own colour.
void ShowWeaponBars(const StatBars& base, const StatBars& bonus, const ItemVo& weapon, const PlayerTrooperVo& trooper,
                    float seconds);

}  // namespace game
