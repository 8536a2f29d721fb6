#pragma once

#include "game/core/events/events.h"
#include "game/model/team/team_model.h"
#include "game/squad/trooper/trooper.h"
#include "game/squad/units/opponents.h"
#include "tests/game/game_test.h"

namespace game {

/// Makes its unit an enemy, and writes down what it is told.
class Witness : public Component, public IMortal, public IHostile, public IUnitSensor {
 public:
  void Damaged() override { told += "damaged "; }
  void Dead(bool isBullet) override { told += isBullet ? "shot " : "dead "; }
  void Yield() override { told += "yield "; }
  void Alert(bool) override { told += "alert "; }
  void Activate() override { told += "on "; }
  void Deactivate() override { told += "off "; }

  std::string told;
};

/// The real game in the scene "Arena", with its pools filled and no squad yet.
class ArenaTest : public GameTest {
 protected:
  void SetUp() override;
  void LoadArena();

  /// Lands the first `size` troopers of the catalogue at the origin, and lets the camera settle.
  void LandSquad(int size);
  static Ref<Trooper> Member(int index);
  static Ref<Trooper> Captain() { return Get<ITeamModel>().Captain()->Get<Trooper>(); }

  /// A unit with 1000 health, a gun and a Witness, which does nothing by itself.
  static Ref<DamageTaker> Dummy(Vec3 position, std::string tag = "EnemyTrooper");
  static Ref<Object> Spawn(std::string_view description);
  static std::string& Told(const Ref<DamageTaker>& dummy) { return dummy->object->Get<Witness>()->told; }
  static void Kill(const Ref<Trooper>& trooper) { trooper->damageTaker->Damage(1e6f, true, false); }
  static Vec2 OnScreen(Vec3 point);
  int TimesLogged(std::string_view line) const { return static_cast<int>(std::ranges::count(logged, line)); }
};

MATCHER_P2(IsNear, expected, tolerance, "") {
  *result_listener << "at (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
  return Distance(arg, expected) <= tolerance;
}

}  // namespace game
