/*
 * Checks how a level written as text becomes a playable one. The first tests hand parsed data
 * straight to the planner, the map and the ground mesh. The later ones load a whole level through
 * LevelTest and ask navigation, physics and the quest manager what came of it. Places are written
 * as column, then row, counted from zero at the top left.
 */
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "game/level/layout/ground_mesh.h"
#include "game/level/layout/level_plan.h"
#include "game/level/quests/quest_manager.h"
#include "tests/game/level/level_test.h"

using namespace game;

namespace {

class LevelPlanTest : public EngineTest {
 protected:
  // The text is laid over a bare level of one row and one quest, so a case names just the field it
  // is about. A "map" in the text replaces the row "..@" as a whole.
  static Data Level(std::string_view text) {
    constexpr auto kBare = R"({"mission": {"EnvironmentType": "RuralAreas", "QuestList": [{}]}, "map": ["..@"]})";
    return Data::Parse(kBare, "level.json").Merged(Data::Parse(text, "level.json"));
  }
};

TEST_F(LevelPlanTest, AMistakeIsReportedWithItsPlace) {
  // Raw strings leave JSON's own escapes alone: ".\\." reaches the map as three characters, with
  // the backslash in column 1. Two quests are one too many because the bare QuestList has a single
  // entry.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"map": ["..@", ".."]})", "map[1]: expected 3 characters"},
      {R"({"map": ["..@", ".\\."]})", "map[1]: '\\' in column 1 is not in the legend"},
      {R"({"map": ["@.@"]})", "map: expected one '@' on the map, found 2"},
      {R"({"palce": []})", "palce: expected one of the fields"},
      {R"({"light": "noon"})", "light: expected one of the \"lights\""},
      {R"({"legend": {"a": {"ground": "lava"}}})", "legend.a.ground: expected one of the \"grounds\""},
      {R"({"place": [{"template": "Unicorn", "at": [1, 0]}]})", "place[0].template: expected the name of a template"},
      {R"({"place": [{"template": "Tree", "at": [1, 0], "id": "x"}]})", "place[0].id: expected a template that takes"},
      {R"({"place": [{"template": "Tree"}]})", "place[0].at: expected a place"},
      {R"({"quests": [{"targets": ["X"]}]})", "quests[0].targets[0]: expected one 'X' on the map, found 0"},
      {R"({"quests": [{"dialogs": [[{"say": "Hi"}]]}]})", "dialogs[0][0]: expected \"who\" or \"at\""},
      {R"({"quests": [{}, {}]})", "quests: expected no more entries"},
  };
  for (const auto& [text, message] : cases) {
    const Data level = Level(text);
    EXPECT_THAT([&] { ExpandLevel(level); }, testing::ThrowsMessage<ContentError>(testing::AllOf(
                                                 testing::StartsWith("level.json"), testing::HasSubstr(message))));
  }
}

TEST_F(LevelPlanTest, AMarkStandsOnTheGroundAroundItAndRoadsRunOn) {
  const LevelMap map(PlanOf(Level(R"({"map": [".:...", ".$.@.", ".:..."]})")));
  const auto ground = [&](Cell cell) { return map.Grounds()[map.GroundAt(cell)].name; };
  EXPECT_EQ(ground({1, 1}), "road");
  EXPECT_EQ(ground({3, 1}), "plain");
  // Row -1 lies above the written map: the road that leaves it at column 1 goes on into the
  // margin.
  EXPECT_EQ(ground({1, -1}), "road");
}

TEST_F(LevelPlanTest, TheGroundCoversEverythingOnceAndIsFlatWhereUnitsWalk) {
  const LevelMap map(PlanOf(Level(R"({"map": ["^^^^~~^^", "^.:,~~_^", "^:@%~=_^", "^^^^~^^^"]})")));
  const GroundMesh ground(map);
  double area = 0;
  for (const GroundMesh::Chunk& chunk : ground.BuildChunks()) {
    for (const Geometry* geometry : {&chunk.plain, &chunk.raised}) {
      for (const Triangle& triangle : geometry->triangles) {
        const auto& [a, b, c] = triangle.corners;
        // Half the upward part of the cross product is the triangle's area seen from above, with
        // its sign. Upright faces add nothing, an overlap raises the sum and a hole lowers it.
        area += Cross(b - a, c - a).y / 2;
        // Cell centres have whole coordinates, so rounding finds the cell a corner lies in. The
        // mesh also covers the margin, hence IsDrawn is asked before the symbol.
        const Cell cell(glm::round(map.ToCell({a.x, a.z})));
        if (map.IsDrawn(cell) && map.SymbolAt(cell).block.empty()) ASSERT_LT(a.y, 1);
      }
    }
  }
  const Vec2 extent = Vec2(map.Size() + 2 * LevelMap::kMargin) * LevelMap::kCellSize;
  EXPECT_NEAR(area, extent.x * extent.y, 1);
}

using LevelLayoutTest = LevelTest;

TEST_F(LevelLayoutTest, BarriersStopWalkersAndOnlyTheTallOnesStopShots) {
  struct Case {
    std::array<const char*, 3> rows;
    bool passable, stopsShots;
  };
  // The shot runs along column 2, while a walker may use all five columns: "~~~|~" lets him
  // through at column 3. In the last case the '#' cells touch only at their corners, and still
  // nobody may slip between them.
  for (const auto& [rows, passable, stopsShots] : {
           Case{{".....", "~~~~~", "....."}, false, false},
           Case{{".....", "~~~|~", "....."}, true, false},
           Case{{".....", "^^***", "....."}, false, true},
           Case{{".....", "^+++^", "....."}, false, false},
           Case{{".....", "^((.^", "....."}, true, false},
           Case{{"^#...", "..#..", "...#^"}, false, true},
       }) {
    SCOPED_TRACE(rows[1]);
    Load(Data(Data::Map{{"map", Data::List{".....", rows[0], rows[1], rows[2], "..@.."}}}).Dump());
    EXPECT_EQ(Nav::FindPath(At(2, 4), At(2, 0)).status == PathStatus::Complete, passable);
    const Ray shot{At(2, 4) + kUp * 2.f, kForward};
    // Cells are 4 m wide, so 16 m takes the ray from row 4 to row 0.
    EXPECT_EQ(Physics::Raycast(shot, 16, LayerMask::Of({"Other"})).has_value(), stopsShots);
  }
}

TEST_F(LevelLayoutTest, ThingsStandWhereTheyAreMarkedAndQuestsFindThem) {
  Load(R"({
    "map": ["a....", "....b", "..@.."],
    "legend": {"a": {"put": {"template": "Crates", "name": "Stash", "offset": [0.5, 0], "face": "@"}}, "b": {}},
    "set": {"Stash": {"tag": "Changed"}},
    "quests": [{"targets": ["Stash", "b", [1.5, 2]], "dialogs": [[{"who": "Brick", "say": "Hi", "seconds": 4}]]}]
  })");
  // The targets are given in three ways: by an object's name, by a legend mark and by coordinates.
  // "Stash" is marked at [0, 0], and its offset moves it to [0.5, 0].
  const QuestObjects& quest = FindComponent<QuestManager>()->QuestObjects.at(0);
  EXPECT_EQ(quest.Targets.at(0)->Position(), At(0.5f, 0));
  EXPECT_EQ(quest.Targets[0]->tag, "Changed");
  EXPECT_LT(Angle(quest.Targets[0]->Forward(), At(2, 2) - At(0.5f, 0)), 0.1f);
  EXPECT_EQ(quest.Targets.at(1)->Position(), At(4, 1));
  EXPECT_EQ(quest.Targets.at(2)->Position(), At(1.5f, 2));
  EXPECT_EQ(quest.Dialogs.at(0)->Dialog.at(0).Char, CharEnum::Brick);
  EXPECT_EQ(quest.Dialogs[0]->Dialog[0].FocusDuration, 4);
  EXPECT_EQ(FindObject("TrooperSpawner")->Position(), At(2, 2));
}

}  // namespace
