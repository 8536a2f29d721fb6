#pragma once

#include <algorithm>

#include "game/enemies/units/enemy.h"
#include "tests/game/level/level_test.h"

/// A level in which things are placed around a captain whom bullets cannot kill, and who fires only when told to.
/// A cell is 4 m, and the captain stands at [7, 11].
class FightTest : public LevelTest {
 protected:
  /// `things` are the items of the level's "place" list.
  void LandAmong(std::string_view things, std::string_view mission = "{}", int id = kLevelId) {
    Load(fmt::format(R"({{"place": [{}], "mission": {}}})", things, mission), 1, id);
    Frames();
    Dispatch(game::GamePlayEvent::Skip);
    Health(Captain()).GodMod = true;
    Pass(2.5);
    Health(Captain()).GodMod = false;
    Health(Captain()).SetInitialHealth(kEndlessHealth);
    Teleport(At(7, 11));
  }

  static engine::Ref<engine::Object> Named(std::string_view name) { return Level().contextView->FindDescendant(name); }
  static game::DamageTaker& Health(const engine::Ref<engine::Object>& unit) { return *unit->Get<game::DamageTaker>(); }
  static void Kill(const engine::Ref<engine::Object>& unit) { Health(unit).Damage(Health(unit).Health(), true, false); }
  static float DamageToCaptain() { return kEndlessHealth - Health(Captain()).Health(); }
  static float FromCaptain(const engine::Ref<engine::Object>& unit) {
    return engine::Distance(unit->Position(), Captain()->Position());
  }
  static std::vector<engine::Ref<engine::Object>> LivingEnemies(const engine::Ref<engine::Object>& below) {
    std::vector<engine::Ref<engine::Object>> living;
    for (const auto& enemy : below->GetAllInChildren<game::Enemy>()) {
      if (!Health(enemy->object).IsDead) living.push_back(enemy->object);
    }
    return living;
  }
  bool WasLogged(std::string_view line) const { return std::ranges::count(logged, line) > 0; }

 private:
  static constexpr float kEndlessHealth = 1e6;
};
