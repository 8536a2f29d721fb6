#pragma once

#include <optional>

#include "drive/bot/survey.h"
#include "drive/driver.h"

namespace drive::bot {

enum class Throwable { Grenade, AirStrike };

/// Everything the bot does to the game: touches, on points that are on the screen and mean what is intended. What
/// answers false has touched nothing.
class Hands {
 public:
  explicit Hands(Driver& driver) : _driver(driver) {}

  /// Orders the squad to the point.
  bool TapGround(Vec3 point, Vec3 captain);
  static bool CanTap(const Target& target) { return AimAt(target).has_value(); }
  bool Tap(const Target& target);

  /// Whether the point will be on the screen once the camera has settled on the captain.
  static bool StaysInView(Vec3 point, Vec3 captain);
  bool TapPortrait(const Trooper& trooper);
  /// Makes the squad lie down. It starts on the captain, where a touch gives no order.
  bool SwipeDown(Vec3 captain);

  /// Whether its slot is on the HUD, stocked and ready.
  static bool CanThrow(Throwable what);
  /// Drags it from its slot and drops it on the point.
  bool Throw(Throwable what, Vec3 point);
  /// Presses the skill button, if the captain's skill is ready.
  bool UseSkill(SkillType type);
  int SkillsUsed() const { return _skillsUsed; }
  /// One press towards closing whatever covers the level, if anything does.
  bool DismissOverlay();

 private:
  static std::optional<Vec2> AimAt(const Target& target);

  Driver& _driver;
  int _skillsUsed = 0;
};

}  // namespace drive::bot
