/*
 * Boots the game and sends it single commands or events, then reads the effect from the scene, a
 * model or the recorded analytics. Both tests bind what they exercise to the root context after
 * Boot and before the dispatch that needs it.
 */
#include "game/level/quests/quest_data.h"
#include "game/level/unbound/level_extras.h"
#include "game/model/missions/result_model.h"
#include "platform/desktop/stand_ins/analytics_stand_in.h"
#include "tests/game/level/level_test.h"

namespace game {
namespace {

using UnboundLevelTest = LevelTest;

TEST_F(UnboundLevelTest, TheLocalStartLoadsTheLevelWithoutCountingAPlay) {
  enum class Request { Start };
  Boot();
  Context::Root()->On<LocalStartLevelCommand>(Request::Start);
  // Watched before the request goes out, because the wait below ends on the first event recorded
  // here.
  const auto& loaded = Watch(GamePlayEvent::LevelLoaded);
  Dispatch(Request::Start);
  ASSERT_TRUE(PassUntil([&] { return !loaded.empty(); }));
  EXPECT_TRUE(FindScene("level1"));
  EXPECT_EQ(Get<IResultModel>().GetById(1)->Plays, 0);
}

TEST_F(UnboundLevelTest, TheIntroTrackerReportsEachCompletedQuest) {
  Boot();
  Context::Root()->Mediate<IntroQuestTrackerView, IntroQuestTrackerMediator>();
  Object::Create("Tracker")->Add<IntroQuestTrackerView>();
  Frames();
  Dispatch(QuestEvent::Completed, QuestType::Shoot);
  EXPECT_EQ(Desktop().Analytics().events.back(), (platform::AnalyticsEvent{"TutorialQuest", {{"action", "Shoot"}}}));
}

}  // namespace
}  // namespace game
