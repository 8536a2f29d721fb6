/*
 * Lays the test's text over a default level, launches the game on it and steers the captain by map
 * coordinates and taps. The order matters: the content is added before the boot, and the helpers
 * that look for the terrain, the camera or the captain need a level that has started.
 */
#include "tests/game/level/level_test.h"

#include "drive/level_steps.h"
#include "engine/nav/nav.h"
#include "engine/render/camera.h"
#include "game/level/cameras/level_camera.h"
#include "game/level/layout/terrain.h"
#include "game/model/team/team_model.h"
#include "game/wiring/contexts/contexts.h"

using namespace game;

namespace {

Data DefaultLevel() {
  Data::List rows(15, "...............");
  rows[11] = ".......@.......";
  const Data level = Data::Parse(R"({
    "expand": "Level",
    "mission": {
      "MaxTrooper": 8, "EnvironmentType": "RuralAreas", "SuitStyle": "Combat", "TerrainKey": "terrain",
      "StarDownLimit": 300, "StarUpLimit": 600, "QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "Repair", "MetaKey": "GoToInfo"}]
    },
    "surroundings": "."
  })",
                                 "the default level");
  return level.With("map", rows);
}

}  // namespace

void LevelTest::AddLevel(std::string_view level, int id) {
  const std::string scene = DefaultLevel().Merged(Data::Parse(level, "the test's level")).Dump();
  for (const int copy : {id, id + 1}) AddContent(fmt::format("scenes/level{}.json", copy), scene);
  AddCampaign(campaign.value_or(std::vector<Mission>{{0, {id, id + 1}}}));
}

void LevelTest::Load(std::string_view level, int squadSize, int id) {
  AddLevel(level, id);
  Boot();
  std::vector<std::string> squad;
  // The name has room for one digit: 9 gives "char09", but 10 would give "char010".
  for (int i = 1; i <= squadSize; ++i) squad.push_back(fmt::format("char0{}", i));
  drive::StartLevel(Driver(), id, squad);
}

void LevelTest::Land(std::string_view level, int squadSize, int id) {
  Load(level, squadSize, id);
  SkipIntro();
}

void LevelTest::SkipIntro() {
  Frames();
  Dispatch(GamePlayEvent::Skip);
  Pass(2.5);
}

Context& LevelTest::Level() { return *FindComponent<LevelBootstrap>()->GetContext(); }

Ref<Object> LevelTest::Captain() { return Get<ITeamModel>().Captain(); }

Vec3 LevelTest::At(float column, float row) {
  const Ref<Terrain> terrain = FindComponent<Terrain>();
  const Vec2 point = terrain->Map().ToLevel({column, row});
  return terrain->object->ToWorld({point.x, 0, point.y});
}

void LevelTest::Teleport(Vec3 point) {
  Captain()->SetPosition(point);
  Frames();
  // An order from before the jump could still lead him away, so the agent's destination becomes
  // the spot he now stands on.
  Captain()->Get<NavAgent>()->SetDestination(point);
  FindComponent<LevelCamera>()->Cursor->SetPosition(point);
  Frames(2);
}

void LevelTest::TapAt(Vec3 point) { Driver().Tap(Vec2(LevelCamera::main()->WorldToScreen(point))); }

bool LevelTest::WalkTo(Vec3 point) {
  constexpr float kStretch = 9;
  constexpr float kNear = 2.5f;
  for (int taps = 0; taps < 60; ++taps) {
    if (Distance(Captain()->Position(), point) < kNear) return true;
    Vec3 next = Captain()->Position();
    float left = kStretch;
    // Spends 9 m along the path. With corners 4 m and then another 10 m away, the first is reached
    // with 5 m left and the second is approached by 5 m. After that `left` is negative, and the
    // max keeps later corners from moving the point.
    for (const Vec3 corner : Nav::FindPath(next, point).corners) {
      const Vec3 reached = MoveTowards(next, corner, std::max(left, 0.f));
      left -= Distance(next, corner);
      next = reached;
    }
    TapAt(next);
    // He has up to 3 s to come within 1 m of the tapped point. Either way the next turn plans a
    // new path from where he is by then.
    PassUntil([&] { return Distance(Captain()->Position(), next) < 1; }, 3);
  }
  return false;
}
