/*
 * Plays from the lobby into a level and back, and checks that lobby and level replace each other
 * beside "main" and that no scene had to do without its bundle.
 */
#include "engine/assets/template.h"
#include "game/core/events/events.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class SceneBundlesTest : public GameTest {};

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const engine::Ref<engine::Scene>& scene : engine::LoadedScenes()) names.push_back(scene->name);
  return names;
}

TEST_F(SceneBundlesTest, TheLobbyAndALevelComeInBundlesOfTheirOwnAndLeaveNothingBehind) {
  Boot();
  Drive("level 1\n until HudScreen 30");
  EXPECT_THAT(SceneNames(), testing::ElementsAre("main", "level1"));
  Dispatch(BackendEvent::QuitLevel);
  Drive("until LobbyScreen 30\n wait 1");
  EXPECT_THAT(SceneNames(), testing::ElementsAre("main", "lobby"));
  // The log covers the whole run, so this holds for both directions.
  EXPECT_THAT(logged, Not(Contains(HasSubstr("Scene bundle not found"))));
}

}  // namespace
}  // namespace game
