#pragma once

#include "game/model/enums.h"
#include "tests/game/level/level_test.h"

namespace game {
class DamageTaker;
}

/// A level played through its HUD. Of the first four troopers, the second sprints, the fourth drops health packs and
/// the other two raise shields. The last of the squad starts as its captain.
class HudFixture : public LevelTest {
 protected:
  /// Lands with that in the wallet, and waits until the whole HUD has popped in.
  void LandWith(int coins, int grenades, int missiles, int squadSize = 1, std::string_view level = "{}");

  /// Drags from the slot to where the camera shows that point.
  void DragTo(const std::string& slot, engine::Vec3 point);
  /// The text of a widget, with its tags.
  static std::string Label(std::string_view name);
  static game::DamageTaker& Body(int member);
  static void Kill(int member);
  static int Balance(game::CurrencyType currency);
};
