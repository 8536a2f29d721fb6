#pragma once

#include "drive/bot/hands.h"
#include "drive/bot/route.h"

namespace drive::bot {

/// Moves the squad, a tap at a time, and keeps it clear of mines. Each call makes at most one tap.
class Legs {
 public:
  /// It follows the survey as that is renewed.
  Legs(Hands& hands, const Survey& survey) : _hands(hands), _survey(survey) {}

  /// Call it again and again until the captain is within `radius`.
  void WalkTo(Vec3 place, float radius);
  /// False when there is nowhere to run.
  bool RunFrom(const std::vector<Vec3>& dangers);
  void Halt();

 private:
  std::optional<Vec3> Destination() const;
  bool StepAlong(const NavPath& way);
  bool TapNear(Vec3 point, float mineClearance);

  Hands& _hands;
  const Survey& _survey;
  /// The last order: where it was leading, and the game time.
  Vec3 _heading = kZero;
  double _orderedAt = 0;
};

}  // namespace drive::bot
