#pragma once

#include "game/core/events/events.h"
#include "tests/game/game_test.h"

/// The real game in a small level that the test writes itself, in the format of content/scenes/README.md:
///
///     Land(R"({"map": ["..s..", ".....", "..@.."], "legend": {"s": {"put": "Soldier"}}})");
///
/// What the test leaves out comes from a default: an open field of 15 by 15 cells with the landing at [7, 11], in
/// "RuralAreas", and one quest that never ends. "mission" merges field by field.
class LevelTest : public GameTest {
 protected:
  /// The campaign is this level and, with the next id, a copy of it.
  static constexpr int kLevelId = 90;

  /// Makes it the campaign of the next launch.
  void AddLevel(std::string_view level, int id = kLevelId);
  /// When set, the campaign that AddLevel writes in place of the level and its copy as one mission.
  std::optional<std::vector<Mission>> campaign;
  /// Boots the game and loads the level. The squad is the first `squadSize` troopers, still in the helicopter.
  void Load(std::string_view level = "{}", int squadSize = 1, int id = kLevelId);
  /// The same, then skips the flight and waits until the camera has come down and touches count.
  void Land(std::string_view level = "{}", int squadSize = 1, int id = kLevelId);
  void SkipIntro();

  /// The level's context, for events that are not bridged.
  static engine::Context& Level();
  static engine::Ref<engine::Object> Captain();
  /// The point on the ground at that column and row of the map.
  static engine::Vec3 At(float column, float row);
  /// Puts the captain there at once.
  void Teleport(engine::Vec3 point);
  /// Taps the screen where the level's camera shows that point.
  void TapAt(engine::Vec3 point);
  /// Taps the captain towards the point, a stretch at a time. False when he does not get there.
  bool WalkTo(engine::Vec3 point);
};
