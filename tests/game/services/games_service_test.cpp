#include "game/account/play_games/google_play_auth_service.h"
#include "game/services/achievements/google_play_achievements_service.h"
#include "game/services/unbound/leaderboard_service.h"
#include "platform/desktop/stand_ins/identity_stand_in.h"
#include "tests/game/services/services_test.h"

namespace game {
namespace {

using namespace testing;

constexpr auto kNotConnected = "Not connected to Google Play!";

class GamesServiceTest : public ServicesTest {
 protected:
  GamesServiceTest() {
    StartContext();
    provider = &Bind<GooglePlayAuthService, IAuthenticationProvider>(ServiceType::GooglePlay);
  }

  void SignIn() {
    provider->Login();
    Desktop().Identity().End(platform::SignInStatus::Success);
    Frames(2);
  }

  IAuthenticationProvider* provider;
};

TEST_F(GamesServiceTest, SignedOutAReportIsDroppedAndAListAsksForASignIn) {
  IAchievementsService& achievements = Bind<GooglePlayAchievementsService, IAchievementsService>();
  achievements.Unlock("achievement2");
  EXPECT_EQ(logged.back(), kNotConnected);
  EXPECT_FALSE(Desktop().Identity().IsOnScreen());
  achievements.Load();
  EXPECT_TRUE(Desktop().Identity().IsOnScreen());
  EXPECT_THAT(Desktop().Identity().progress, IsEmpty());
}

TEST_F(GamesServiceTest, TheAchievementListIsRebuiltOnlyAfterAnAcceptedReport) {
  IAchievementsService& achievements = Bind<GooglePlayAchievementsService, IAchievementsService>();
  const auto& unlocked = Watch(AchievementsEvent::Unlocked);
  const auto& ready = Watch(AchievementsEvent::DataReady);
  // The hidden entry stays out of the list until Reveal has been accepted for it.
  Desktop().Identity().progress = {{"a", {"a"}}, {"b", {"b"}}, {"secret", {.id = "secret", .hidden = true}}};
  SignIn();
  const auto load = [&] {
    achievements.Load();
    Frames(3);
    std::string percentages;
    // value() throws when no list has arrived, so a missed load cannot pass for an empty one.
    for (const AcvievementVo& vo : achievements.List.value())
      percentages += fmt::format("{}={} ", vo.Id, vo.Percentage);
    return percentages;
  };
  EXPECT_EQ(load(), "a=0 b=0 ");

  Drive("net off");
  achievements.Unlock("a");
  Drive("net on\nwait 0.1");
  EXPECT_EQ(logged.back(), "Problem unlocking achievement.");
  EXPECT_EQ(load(), "a=0 b=0 ");
  // The refused unlock left the list as it was, so the second Load was served without another
  // DataReady.
  EXPECT_THAT(ready, SizeIs(1));

  achievements.Unlock("a");
  achievements.Increment("b");
  achievements.Reveal("secret");
  Frames(2);
  // An unlock gives 100 percent and a single increment 10. Only the unlock raises Unlocked, hence
  // one event for three reports.
  EXPECT_EQ(load(), "a=100 b=10 secret=0 ");
  EXPECT_THAT(unlocked, SizeIs(1));

  achievements.Load();
  // Clear comes while the load is still under way; its late answer must not fill the list again.
  achievements.Clear();
  Frames(3);
  EXPECT_FALSE(achievements.List) << "an answer came after the reset";

  achievements.Unlock("b");
  Frames(2);
  EXPECT_THAT(unlocked, SizeIs(2)) << "after the reset an unlock takes the client again";
}

TEST_F(GamesServiceTest, APostedScoreComesBackAsARow) {
  ILeaderboardService& boards = Bind<GooglePlayLeaderboardService, ILeaderboardService>();
  const auto& ready = Watch(LeaderboardEvent::DataReady);
  boards.PostScore(900, "weekly");
  EXPECT_EQ(logged.back(), kNotConnected);
  SignIn();
  boards.LoadMore(true);
  EXPECT_THAT(logged.back(), StartsWith("No board loaded."));

  boards.PostScore(120, "weekly");
  boards.LoadBoardDataById("weekly");
  Frames(3);
  boards.LoadMore(false);
  Frames(3);
  // The row shows 120, not 900: the score posted while signed out was dropped, not kept for later.
  // Asking for more adds no second copy of the row, though it raises its own DataReady.
  EXPECT_THAT(boards.List, Optional(ElementsAre(FieldsAre(1, "Test Player", "120", nullptr, false, _, Gt(0)))));
  EXPECT_THAT(ready, SizeIs(2));

  Drive("net off");
  boards.PostScore(5, "weekly");
  Frames(2);
  EXPECT_THAT(TakeErrors(), ElementsAre("Problem posting score! (Score: 5)"));
}

TEST_F(GamesServiceTest, TheDummyBoardGrowsByTenRows) {
  ILeaderboardService& boards = Bind<DummyLeaderboardService, ILeaderboardService>();
  boards.LoadMore(false);
  EXPECT_FALSE(boards.List);
  boards.LoadBoardDataById("any");
  boards.LoadMore(false);
  ASSERT_THAT(boards.List, Optional(SizeIs(20)));
  // Ten rows come with the board and ten with LoadMore. Numbering starts again in the second
  // batch, so the eleventh row has Index 1.
  EXPECT_EQ(boards.List->at(10).Index, 1);
}

}  // namespace
}  // namespace game
