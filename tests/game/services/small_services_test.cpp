#include "game/services/notifications/notification_service.h"
#include "game/services/unbound/config_service.h"
#include "game/services/unbound/daily_reward_service.h"
#include "game/services/unbound/dummy_services.h"
#include "game/services/unbound/friends_service.h"
#include "game/services/unbound/keyboard_service.h"
#include "game/services/unbound/share_service.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/files.h"
#include "platform/desktop/stand_ins/analytics_stand_in.h"
#include "platform/share.h"
#include "tests/game/services/services_test.h"

namespace game {
namespace {

using namespace testing;
using namespace login_rewards;

constexpr int kDay = 86'400;

class SmallServicesTest : public ServicesTest {
 protected:
  SmallServicesTest() { StartContext(); }

  int Now() { return static_cast<int>(Desktop().clock->UnixSeconds()); }

  /// A service with two rewards that has read the clock.
  IDailyRewardService& Rewards(RewardUserData streak) {
    IDailyRewardService& rewards = Bind<DailyRewardService, IDailyRewardService>();
    rewards.AddReward({"Coin", 10});
    rewards.AddReward({"Coin", 20});
    // The streak is copied into a fresh object, so claims made in one part of a test do not carry
    // over to the next call. The frames let the time arrive before a reward is asked for.
    rewards.Init(std::make_shared<RewardUserData>(streak));
    Frames(2);
    return rewards;
  }
};

TEST_F(SmallServicesTest, EachAnalyticsEventCarriesItsOwnParametersInOrder) {
  ITrackingService& tracking = Bind<TrackingService, ITrackingService>();
  tracking.Earn("level", "Coin", 2.5f);
  tracking.Purchase("rifle", "Medal", 4);
  tracking.Event("Give", "Item", "char01", "rifle");
  tracking.Event("Give", "Item", "", 7);
  tracking.Event("Punch", "Started");
  // An empty heatmap sends nothing, so these eight calls leave seven events. An empty label, by
  // contrast, is still sent as a parameter.
  tracking.Heatmap("Deaths", {});
  tracking.Screen("Lobby");
  tracking.Error("Broken");
  const std::deque<platform::AnalyticsEvent> expected{
      {"Earn_Coin", {{"value", 2.5f}, {"source", "level"}}},
      {"Spent_Medal", {{"value", 4.f}, {"item", "rifle"}}},
      {"Give", {{"action", "Item"}, {"label", "char01"}, {"value", "rifle"}}},
      {"Give", {{"action", "Item"}, {"label", ""}, {"value", 7}}},
      {"Punch", {{"action", "Started"}}},
      {"Screen", {{"name", "Lobby"}}},
      {"Error", {{"name", "Broken"}}},
  };
  EXPECT_EQ(Desktop().Analytics().events, expected);
}

TEST_F(SmallServicesTest, AReminderWaitsAtLeastASecond) {
  INotificationService& reminders = Bind<LocalNotificationService, INotificationService>();
  // A delay of -5 is raised to 1, so the reminder is due at Now() + 1 and not in the past.
  reminders.Schedule(1, -5, "soon");
  reminders.Schedule(2, 60, "later");
  reminders.Schedule(3, 60, "never");
  reminders.Cancel(3);
  EXPECT_THAT(Desktop().Notifications().Waiting(),
              ElementsAre(Pair(1, FieldsAre(1, "Pointman", "soon", Now() + 1, "default")),
                          Pair(2, FieldsAre(2, "Pointman", "later", Now() + 60, "default"))));
}

TEST_F(SmallServicesTest, TheWebClockTicksOnceASecondHoweverOftenItWasStarted) {
  IDailyRewardService& rewards = Bind<DailyRewardService, IDailyRewardService>();
  const auto& disabled = Watch(DailyRewardEvent::Disabled);
  const auto streak = std::make_shared<RewardUserData>();
  Drive("net off");
  // With no network the time cannot be read, which raises Disabled once; a later Init may try
  // again.
  rewards.Init(streak);
  Drive("wait 0.1\nnet on");
  EXPECT_THAT(disabled, SizeIs(1));

  rewards.Init(streak);
  rewards.Init(streak);
  // Were each Init to start a ticker of its own, two would add about 200 seconds here instead of
  // 100, and the service would run ahead of the real clock.
  Pass(100.5);
  EXPECT_EQ(rewards.CurrentTime(), Now());
}

TEST_F(SmallServicesTest, AStreakGoesOnAfterADayAndStartsOverWhenBrokenOrFinished) {
  // The fields are the time of the last claim and the number of rewards claimed. The last claim
  // was a day less 2 seconds ago, so 2 seconds remain; with one reward claimed, the next is the
  // second, worth 20.
  IDailyRewardService& waiting = Rewards({Now() - kDay + 2, 1});
  EXPECT_EQ(waiting.RemainingTime(), 2);
  EXPECT_FALSE(waiting.IsRewardReady());
  Pass(2.1);
  EXPECT_TRUE(waiting.IsRewardReady());
  EXPECT_EQ(waiting.GetReward().Amount, 20);
  EXPECT_EQ(waiting.RemainingTime(), kDay);
  // Both rewards are now claimed, so a further call throws instead of returning an empty reward.
  EXPECT_THAT([&] { waiting.GetReward(); }, ThrowsMessage<std::logic_error>(StrEq("All rewards collected.")));

  // Two days without a claim break the streak, so the count of 1 is ignored and the first reward,
  // 10, is due. Below, a count of 2 means the list was finished, which also leads back to 10.
  EXPECT_EQ(Rewards({Now() - 2 * kDay, 1}).GetReward().Amount, 10);
  EXPECT_EQ(Rewards({Now() - kDay, 2}).GetReward().Amount, 10);
}

TEST_F(SmallServicesTest, ASharedPictureReplacesTheOneBefore) {
  struct Sheet : platform::IShareSheet {
    void Share(const platform::SharedItem& item) override { items.push_back(item); }
    std::vector<platform::SharedItem> items;
  };
  const auto sheet = std::make_shared<Sheet>();
  Desktop().shareSheet = sheet;
  // The file exists beforehand, so decoding a picture of width 2 from it at the end proves that it
  // was overwritten.
  const std::filesystem::path file = dataFolder.Write("screenshot.png", "earlier");

  NativeShareService share;
  share.Message("hello");
  // Two pixels of four bytes each make up the 8 bytes.
  share.Image({.width = 2, .height = 1, .pixels = std::vector<std::uint8_t>(8, 255)});
  share.Link("https://a.example");
  constexpr auto kStorePage = "market://details?id=org.pointman.game";
  // A message or picture goes out with the store page as its link; an explicit link takes that
  // place.
  EXPECT_THAT(sheet->items,
              ElementsAre(FieldsAre("hello", "", kStorePage, "Pointman"), FieldsAre("", file, kStorePage, "Pointman"),
                          FieldsAre("", "", "https://a.example", "Pointman")));
  EXPECT_THAT(DecodeTexture(*platform::ReadFile(file)), Pointee(Field(&Texture::width, 2)));
}

TEST_F(SmallServicesTest, TheDummiesAnswerWithoutAPlatform) {
  IConfigService& config = Bind<DummyConfigService, IConfigService>();
  config.SetDefaults({{"OtherGames", true}, {"Version", "1.2"}});
  EXPECT_TRUE(config.GetBoolValue("OtherGames"));
  EXPECT_EQ(config.GetStringValue("Version"), "1.2");
  // A value of another type counts as missing: the stored bool is not converted to a number.
  EXPECT_THROW(config.GetIntValue("OtherGames"), std::out_of_range);
  EXPECT_THROW(config.GetStringValue("Missing"), std::out_of_range);

  IFriendsService& friends = Bind<DummyFriendsService, IFriendsService>();
  friends.Load();
  friends.Load();
  // Loading twice still leaves ten friends, so Load replaces the list and does not add to it.
  EXPECT_THAT(friends.List, AllOf(SizeIs(10), Each(Field(&FriendVo::Id, SizeIs(5)))));

  DummyKeyboardService keyboard;
  // The size of the height counts, not its sign: 0.1 is too small to be a keyboard, while 0.2 and
  // -0.2 both are.
  for (const auto& [height, visible] : {std::pair(0.1f, false), {0.2f, true}, {-0.2f, true}}) {
    keyboard.Height = height;
    EXPECT_EQ(keyboard.Visible(), visible);
  }

  EXPECT_FALSE(DummyAdService().Show("Rewarded", AdShowType::Now));
  EXPECT_THROW(DummyAdService().Load(), std::logic_error);
  DummyAchievementsService achievements;
  // The list gets one entry by hand, to show that Unlock and Load leave it alone and only Clear
  // removes it.
  achievements.List.emplace(1);
  achievements.Unlock("achievement2");
  achievements.Load();
  EXPECT_THAT(achievements.List, Optional(SizeIs(1)));
  achievements.Clear();
  EXPECT_FALSE(achievements.List);
}

}  // namespace
}  // namespace game
