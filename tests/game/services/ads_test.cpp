#include "game/core/events/events.h"
#include "game/services/ads/ad_adapters.h"
#include "game/services/ads/super_ad_service.h"
#include "game/services/connection/net_connection_service.h"
#include "game/services/tracking/tracking_service.h"
#include "game/services/unbound/ad_mob_banner.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"
#include "platform/desktop/stand_ins/analytics_stand_in.h"
#include "tests/game/services/services_test.h"

namespace game {
namespace {

using namespace testing;
using Outcome = platform::AdStandIn::Outcome;
using enum AdShowType;

constexpr int kReward = 3;
constexpr int kInterval = 60;

class AdsTest : public ServicesTest {
 protected:
  AdsTest() {
    StartContext();
    Bind<TrackingService, ITrackingService>();
    Bind<NetConnectionService, INetConnectionService>().Init(true);
    ads = &Bind<SuperAdService, IAdService>();

    const auto root = Context::Root();
    listener.Listen(root, AdEvent::AdOpening, [this] { heard.push_back("opening"); });
    listener.Listen(root, AudioEvent::Mute, [this] { heard.push_back("mute"); });
    listener.Listen(root, AudioEvent::UnMute, [this] { heard.push_back("unmute"); });
    listener.Listen(root, AudioEvent::StartGameplay, [this] { heard.push_back("music"); });
    // The amount is read while the event is being handled, so the entry holds what a listener that
    // pays out at this moment would get.
    listener.Listen(root, AdEvent::AdClosed, [this](const std::string& zone) {
      heard.push_back(fmt::format("{} paid {}", zone, ads->CurrentRewardAmount()));
    });
  }

  template <class Adapter>
  static std::shared_ptr<Adapter> Make() {
    auto adapter = std::make_shared<Adapter>();
    adapter->ZoneId = "id";
    adapter->Duration = kInterval;
    adapter->RewardAmount = kReward;
    // For the other adapters this branch is discarded at compile time, so they need no GameId
    // member.
    if constexpr (std::is_same_v<Adapter, VendraRewarded>) adapter->GameId = "game";
    return adapter;
  }

  // The half second after Init gives the zones time to load; a Show before that is refused.
  void StartZones() {
    ads->Init({{Make<AdMobRewarded>(), "Rewarded"}, {Make<VendraRewarded>(), "Placement"}, {interstitial, "Between"}});
    Pass(0.5);
  }

  void End(Outcome outcome) {
    Desktop().Ads().End(outcome);
    Pass(0.5);
  }

  /// The action of each analytics event since the last call, with its label.
  std::string TakeTracked() {
    std::string tracked;
    for (const auto& event : std::exchange(Desktop().Analytics().events, {})) {
      for (const auto& [name, value] : event.parameters) tracked += std::get<std::string>(value) + " ";
    }
    return tracked;
  }

  SuperAdService* ads;
  // The Between zone gets this same object, so a test can set its Count or read its RemainingTime
  // while the service uses it.
  std::shared_ptr<AdMobInterstitial> interstitial = Make<AdMobInterstitial>();
  Actor listener;
  std::vector<std::string> heard;
};

TEST_F(AdsTest, OnlyARewardedAdWatchedToItsEndPaysAndOnlyOnce) {
  StartZones();
  // Zone, how the view ends, the reward and the analytics. The views share one service, so a 0
  // after a paid view also shows that the earlier reward is not carried over. The interstitial
  // pays 0 although Make gives it a reward of 3.
  const std::tuple<std::string, Outcome, int, std::string> views[] = {
      {"Rewarded", Outcome::Watched, kReward, "AdRewarded_Success 10 "},
      {"Rewarded", Outcome::Skipped, 0, ""},
      {"Rewarded", Outcome::Failed, 0, ""},
      {"Placement", Outcome::Watched, kReward, "Rewarded_Show Rewarded_Success "},
      {"Between", Outcome::Watched, 0, ""},
      {"Placement", Outcome::Skipped, 0, "Rewarded_Show Rewarded_Skipped "},
      {"Placement", Outcome::Failed, 0, "Rewarded_Show "},
      {"Between", Outcome::Failed, 0, ""},
  };
  for (const auto& [zone, outcome, paid, tracked] : views) {
    ASSERT_TRUE(ads->Show(zone, Now)) << zone;
    Pass(1);
    End(outcome);
    // Ten more seconds would bring out a second close or payment, which the exact list below would
    // then reject.
    Pass(10);
    EXPECT_THAT(std::exchange(heard, {}),
                ElementsAre("opening", "mute", fmt::format("{} paid {}", zone, paid), "unmute", "music"));
    EXPECT_EQ(TakeTracked(), tracked);
  }
}

/// Shows whenever it is asked to, and reports its close only when the test does.
struct ScriptedAdapter : IAdAdapter {
  void Init(engine::Ref<IAdServiceInternal> service, const std::string&) override { adservice = std::move(service); }
  void Load() override { ++loads; }
  bool Show(bool) override {
    // Has the service watch for a close. Nothing in this adapter raises AdOpening, so the lists
    // below begin with "mute".
    if (accept) adservice->CheckClosedThreadSafely();
    return accept;
  }
  void Hide() override {}
  bool IsLoaded() const override { return true; }
  bool IsTimeUp() const override { return true; }
  int RemainingTime() const override { return 0; }
  void Destroy() override {}

  engine::Ref<IAdServiceInternal> adservice;
  bool accept = true;
  int loads = 0;
};

TEST_F(AdsTest, WhicheverZoneReportsACloseEndsTheWaitAndIsNamed) {
  const auto first = std::make_shared<ScriptedAdapter>();
  const auto second = std::make_shared<ScriptedAdapter>();
  ads->Init({{first, "First"}, {second, "Second"}});
  Pass(0.5);
  const auto closes = [this](std::initializer_list<const char*> zones) {
    // The closes are all reported before a frame runs. Two in a row therefore give one AdClosed,
    // which names the later zone.
    for (const char* zone : zones) ads->Close(zone);
    Frames(2);
    return std::exchange(heard, {});
  };

  ASSERT_TRUE(ads->Show("First", Now));
  EXPECT_THAT(closes({"Second"}), ElementsAre("mute", "Second paid 0", "unmute", "music"));
  EXPECT_EQ(std::pair(first->loads, second->loads), std::pair(1, 1)) << "every zone loads its next ad";

  ASSERT_TRUE(ads->Show("First", Now));
  EXPECT_THAT(closes({"First", "Second"}), ElementsAre("mute", "Second paid 0", "unmute", "music"));

  EXPECT_THAT(closes({"First"}), IsEmpty()) << "no ad was up";
  // The close reported while no ad was up must not be left over for this view: it would end the
  // wait at once and name First.
  ASSERT_TRUE(ads->Show("Second", Now));
  Frames(2);
  EXPECT_THAT(closes({"Second"}), ElementsAre("mute", "Second paid 0", "unmute", "music"));

  // An ad on screen does not keep the service from asking the adapter for another.
  ASSERT_TRUE(ads->Show("First", Now));
  EXPECT_TRUE(ads->Show("Second", Now));
  // Two accepted shows mean two waits and two mutes. The refused one adds neither, so two closes
  // end everything, one wait for each.
  second->accept = false;
  EXPECT_FALSE(ads->Show("Second", Now));
  EXPECT_THAT(closes({"First"}), ElementsAre("mute", "mute", "First paid 0", "unmute", "music"));
  EXPECT_THAT(closes({"Second"}), ElementsAre("Second paid 0", "unmute", "music"));
}

// A revive waits, at time scale 0, for the close of its own ad. A load that fails meanwhile, in another zone or in its
// own, must not end that wait.
TEST_F(AdsTest, AFailedLoadLeavesTheAdOnScreenToItsOwnClose) {
  // Each case makes a load or a show fail while the ad of the Rewarded zone is up; the argument is
  // the adapter of the Spare zone.
  const std::pair<const char*, std::function<void(IAdAdapter & spare)>> failures[] = {
      {"an interstitial with nothing to show", [this](IAdAdapter&) { EXPECT_FALSE(ads->Show("Between", Now)); }},
      {"a rewarded ad that reloads", [](IAdAdapter& spare) { spare.Load(); }},
      // The ad on screen cannot be shown twice, so another is asked for, in vain.
      {"the zone of the ad on screen",
       [this](IAdAdapter&) {
         Desktop().Ads().loadsFail = true;
         EXPECT_FALSE(ads->Show("Rewarded", Now));
       }},
  };
  for (const auto& [name, fail] : failures) {
    SCOPED_TRACE(name);
    const auto between = Make<AdMobInterstitial>();
    const auto spare = Make<AdMobRewarded>();
    between->ZoneId = spare->ZoneId = "";
    ads->Init({{Make<AdMobRewarded>(), "Rewarded"}, {between, "Between"}, {spare, "Spare"}});
    Pass(0.5);
    // Init replaces the zones of the round before, so whatever that raised is dropped before the
    // view under test.
    heard.clear();
    ASSERT_TRUE(ads->Show("Rewarded", Now));
    Pass(1);
    fail(*spare);
    Pass(1);
    // Loads must work again before the next round, whose Init needs a loaded ad.
    Desktop().Ads().loadsFail = false;
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("opening", "mute"));
    EXPECT_TRUE(ads->IsShowing());
    End(Outcome::Watched);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("Rewarded paid 3", "unmute", "music"));
  }
}

// A new sign-in replaces the zones, and the adapter that was to report the close of the ad on screen goes with them.
TEST_F(AdsTest, ZonesReplacedWhileAnAdShowsEndItsWait) {
  ads->Init({{Make<AdMobRewarded>(), "Rewarded"}});
  Pass(0.5);
  ASSERT_TRUE(ads->Show("Rewarded", Now));
  Pass(1);
  // The ad is still up here. Its wait ends with a reward of 0, because no adapter is left to say
  // that it was watched.
  ads->Init({{Make<AdMobRewarded>(), "Rewarded"}});
  Pass(0.5);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("opening", "mute", "Rewarded paid 0", "unmute", "music"));
  EXPECT_FALSE(ads->IsShowing());
  End(Outcome::Watched);
  EXPECT_THAT(heard, IsEmpty()) << "the dropped adapter reports nothing";

  ASSERT_TRUE(ads->Show("Rewarded", Now));
  End(Outcome::Watched);
  EXPECT_THAT(heard, ElementsAre("opening", "mute", "Rewarded paid 3", "unmute", "music"));
}

TEST_F(AdsTest, AnExpiredAdIsReplaced) {
  StartZones();
  Desktop().Ads().ExpireLoadedAds();
  for (const char* zone : {"Rewarded", "Between"}) {
    // The refused Show also sets off a new load, which is why the same call succeeds two frames
    // later.
    EXPECT_FALSE(ads->Show(zone, Now));
    Frames(2);
    EXPECT_TRUE(ads->Show(zone, Now));
    End(Outcome::Skipped);
  }
}

TEST_F(AdsTest, TimerAndCounterDecideWhenAnAdIsDue) {
  StartZones();
  Desktop().virtualClock->Advance(kInterval);
  EXPECT_FALSE(ads->Show("Between", Timer)) << "the first load started the interval, and equal is not enough";
  Desktop().virtualClock->Advance(1);
  EXPECT_TRUE(ads->Show("Between", Timer));
  // The interval passes while the ad is still up, and about 60 seconds remain after it closes. So
  // the close restarts the interval; counted from the show, next to nothing would remain.
  Desktop().virtualClock->Advance(kInterval);
  End(Outcome::Watched);
  EXPECT_NEAR(interstitial->RemainingTime(), kInterval, 1);

  // With a Count of 2 every second request shows: refused, shown, refused, shown.
  interstitial->Count = 2;
  for (const bool due : {false, true, false, true}) {
    EXPECT_EQ(ads->Show("Between", Counter), due);
    EXPECT_EQ(ads->IsShowing(), due);
    // Long enough for the ad to end by itself; otherwise IsShowing would still be true in the next
    // round, where no ad is due.
    Pass(4);
  }
}

TEST_F(AdsTest, ZonesStartAndShowOnlyWhileOnline) {
  Drive("net off");
  StartZones();
  EXPECT_FALSE(interstitial->IsLoaded());
  // The zones set up offline load once the connection is back, without another Init.
  Drive("net on\nwait 2");
  ASSERT_TRUE(ads->Show("Rewarded", Now));
  End(Outcome::Watched);

  EXPECT_FALSE(ads->Show("Unknown", Now));
  Drive("net off\nwait 2");
  EXPECT_FALSE(ads->Show("Rewarded", Now));
  // A refused Show leaves the amount of the last close as it was.
  EXPECT_EQ(ads->CurrentRewardAmount(), kReward);
}

TEST_F(AdsTest, BadZonesAreRefused) {
  Pass(0.5);
  // A name used twice throws out of Init itself, and none of that list's zones starts: the
  // interstitial is still not loaded further down.
  EXPECT_THROW(ads->Init({{interstitial, "Twice"}, {Make<AdMobRewarded>(), "Twice"}}), std::invalid_argument);
  const auto nameless = Make<VendraRewarded>();
  // A GameId of blanks counts as empty. Such a zone is logged and left out, and Init does not
  // throw.
  nameless->GameId = " ";
  ads->Init({{nameless, "Placement"}});
  Pass(0.5);
  EXPECT_FALSE(interstitial->IsLoaded());
  EXPECT_FALSE(ads->Show("Placement", Now));
  EXPECT_THAT(logged, ElementsAre("VendraRewarded skipped: Vendra Ads GameId is empty for zone Placement"));
}

TEST_F(AdsTest, ABannerAskedForEarlyShowsOnceLoadedAndNeverCloses) {
  Pass(0.5);
  ads->Init({{Make<AdMobBanner>(), "Banner"}});
  // The answer is false, yet the request is remembered: the banner appears as soon as its load is
  // done.
  EXPECT_FALSE(ads->Show("Banner", Now));
  Pass(0.5);
  ads->Hide("Banner");
  // A banner neither mutes the game nor raises AdClosed, even when it is hidden.
  EXPECT_THAT(heard, ElementsAre("opening"));
  EXPECT_THAT(logged, ElementsAre("Test banner shown.", "Test banner hidden."));
}

}  // namespace
}  // namespace game
