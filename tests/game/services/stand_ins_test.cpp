#include "engine/assets/content.h"
#include "game/account/sign_in/authentication.h"
#include "game/core/events/events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/names/names.h"
#include "game/core/services/purchase_service.h"
#include "game/model/player/player_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/ads/ad_service.h"
#include "game/services/cloud/firebase_sync_service.h"
#include "game/services/store/store_client.h"
#include "platform/desktop/files.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using namespace testing;

/// The whole game with no settings, answered through the stand-ins' own screens.
class StandInsTest : public GameTest {
 protected:
  StandInsTest() { BootToEnglish(); }

  void BootToEnglish() {
    Boot();
    Pass(1);
    Get<ILocalizationService>().SetLanguageByCode("en");
  }

  static int Coins() { return Get<IWalletModel>().GetBalance(CurrencyType::Coin); }
  static bool RemoveAds() { return Get<IPlayerModel>().Settings->RemoveAds; }
  // Looked up on each call, because a reference taken before a restart would belong to the earlier
  // launch.
  static IAuthenticationProvider& Provider() { return *Inject<IAuthenticationProvider>(ServiceType::GooglePlay); }
};

TEST_F(StandInsTest, ARewardedAdPaysWhenWatchedAndNotWhenClosedEarlyWhileTimeStandsStill) {
  IAdService& ads = Get<IAdService>();
  const auto& closed = Watch(AdEvent::AdClosed);
  Time::SetScale(0);
  // Each script ends one ad, paired with the reward expected: 1 for an ad watched to its end, 0
  // for one closed, left or failed.
  const std::pair<const char*, int> views[] = {
      {"wait 5", 1}, {"tap TestAd/Close", 0}, {"ad reward", 1}, {"back", 0}, {"ad fail", 0}};
  for (std::size_t count = 0; const auto& [steps, reward] : views) {
    SCOPED_TRACE(steps);
    ASSERT_TRUE(ads.Show(AdZone::Rewarded, AdShowType::Now));
    EXPECT_THAT(Drive("wait 0.5\ntree"), HasSubstr("Test ad"));
    Drive(steps);
    Pass(0.5);
    // The counter lives across the whole loop: a view must raise exactly one AdClosed, even when
    // the ad fails.
    EXPECT_THAT(closed, SizeIs(++count));
    // Paid and unpaid views alternate, so an amount left over from the view before would show up
    // here.
    EXPECT_EQ(ads.CurrentRewardAmount(), reward);
    EXPECT_THAT(drive::Driver::PanelNames(), ElementsAre("LobbyScreen"));
  }
}

TEST_F(StandInsTest, APurchaseCreditsItsCoinsOnceRemovesAdsAndSurvivesARestart) {
  const int before = Coins();
  for (const char* refusal : {"back", "tap Decline", "tap TestPurchase/Close"}) {
    Get<IPurchaseService>().Buy("pcoin2");
    EXPECT_THAT(Drive("wait 0.2\ntree"), HasSubstr("Test purchase: no money is taken"));
    Drive(refusal);
    Pass(0.5);
    EXPECT_FALSE(IsOpen("TestPurchase"));
  }
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(RemoveAds());

  Get<IPurchaseService>().Buy("pcoin2");
  Drive("tap Pay\nwait 1");
  constexpr int kPack = 4500;
  EXPECT_EQ(Coins(), before + kPack);
  BootToEnglish();
  // The restart must not credit the order again, which would make it before + 9000.
  EXPECT_EQ(Coins(), before + kPack);
  EXPECT_TRUE(RemoveAds());
}

/// A paid order is confirmed whatever becomes of its reward, so none may lack one.
TEST_F(StandInsTest, EveryProductOfTheCatalogueHasAReward) {
  ASSERT_TRUE(PassUntil([] { return Get<IPurchaseService>().IsInitialized(); }));
  const auto catalog = Content::LoadTable<StoreCatalog>("StoreCatalog");
  // With an empty catalogue the loop below would check nothing and still pass.
  ASSERT_THAT(catalog->Products, Not(IsEmpty()));
  for (const auto& product : catalog->Products) {
    const auto offer = Get<IPurchaseModel>().GetById(product.id);
    EXPECT_TRUE(offer && offer->Reward.Amount > 0) << product.id;
  }
}

TEST_F(StandInsTest, AfterOneSignInLaterLaunchesSignInSilently) {
  Provider().Login();
  // Backing out of the screen leaves the player signed out, and a new Login must open it again.
  Drive("until TestSignIn\nback\nwait 0.5");
  EXPECT_FALSE(Provider().Connected());
  Provider().Login();
  Drive("tap TestSignIn/SignIn\nwait 2");
  EXPECT_EQ(Provider().Username(), "Test Player");
  BootToEnglish();
  // No Login and no tap come before this: the restart alone has to restore the sign-in.
  EXPECT_TRUE(Provider().Connected());
}

TEST_F(StandInsTest, TheCloudIdentityOutlastsALaunchButNotAUserReset) {
  // Held as a copy, so that it can still be compared after the restart and the reset.
  const std::string first = Get<IFirebaseSyncService>().Uid();
  ASSERT_THAT(first, Not(IsEmpty()));
  BootToEnglish();
  EXPECT_EQ(Get<IFirebaseSyncService>().Uid(), first);

  Dispatch(SystemEvent::ResetUser);
  Pass(25);
  const std::string second = Get<IFirebaseSyncService>().Uid();
  EXPECT_NE(second, first);
  const Data documents = Data::Parse(*platform::ReadFile(dataFolder.Path() / "stand_ins/cloud.json"), "cloud.json");
  // Documents are stored under the user's identity. The reset starts a second one and leaves the
  // first in place.
  EXPECT_THAT(documents.Members(), ElementsAre(Key(first), Key(second)));
  EXPECT_TRUE(documents[second].Has("playerLevel"));
  EXPECT_THAT(logged, Each(Not(HasSubstr("failed"))));
}

}  // namespace
}  // namespace game
