// Every level can be won, and none by just walking through it.

#include "drive/bot/campaign.h"
#include "game/core/names/names.h"
#include "game/model/missions/result_model.h"
#include "game/model/team/team_model.h"
#include "game/services/ads/ad_service.h"
#include "game/services/cloud/firebase_sync_service.h"
#include "tests/game/campaign/campaign_test.h"

namespace game {
namespace {

using drive::bot::Arms;
using drive::bot::Play;

// The parameter is the level's id, so each level is a test of its own that can be run and can fail
// alone.
class CampaignLevel : public CampaignTest, public testing::WithParamInterface<int> {};

TEST_P(CampaignLevel, IsWonByTheSquadThatEarlierWinsPaidFor) {
  ExpectWithinAFewTries([this] {
    Begin(GetParam());
    const auto result = Play(Driver());
    return result.outcome == Outcome::Won ? "" : result.Line();
  });
}

// Range leaves out its end, so this covers levels 1 to 33. The prefix becomes part of the test's
// name, as in Long/CampaignLevel.IsWonByTheSquadThatEarlierWinsPaidFor/11, and a filter can choose
// by it.
INSTANTIATE_TEST_SUITE_P(Long, CampaignLevel, testing::Range(1, 34), testing::PrintToStringParamName());
// For the sanitizers: bases and their waves; a boss, towers and rockets.
INSTANTIATE_TEST_SUITE_P(Sample, CampaignLevel, testing::Values(11, 24), testing::PrintToStringParamName());

// A class of its own gives the walking test its own range; under CampaignLevel it would run for
// every level listed above.
class LaterLevel : public CampaignLevel {};

TEST_P(LaterLevel, IsLostByASquadThatOnlyWalks) {
  Begin(GetParam());
  const auto result = Play(Driver(), {.arms = Arms::None});
  // The stealth level is the exception, as it can be won unarmed. Elsewhere an Unfinished run
  // fails too: the squad has to lose.
  EXPECT_EQ(result.outcome, GetParam() == kStealthLevel ? Outcome::Won : Outcome::Lost) << result.Line();
}

INSTANTIATE_TEST_SUITE_P(Long, LaterLevel, testing::Range(9, 34), testing::PrintToStringParamName());

using LongCampaign = CampaignTest;

TEST_F(LongCampaign, IsFinishedFromAnEmptyFolderOnWhatItPays) {
  using enum Achievement;
  Launch();
  // Watching starts before the campaign, so that the list holds the ads closed during it.
  const auto& ads = Watch(AdEvent::AdClosed);
  drive::bot::PlayCampaign(Driver(), kLastLevel);
  for (const Event& ad : ads) EXPECT_EQ(ad.As<std::string>(), AdZone::Intersititial);

  // Booting again before the checks means that the progress has to survive a restart.
  Boot();
  EXPECT_FALSE(Settings().RemoveAds) << "which any purchase sets";
  for (int level = 1; level <= kLastLevel; ++level) EXPECT_GT(Get<IResultModel>().GetById(level)->Star, 0) << level;
  EXPECT_EQ(Get<ITeamModel>().List().size(), 8);
  EXPECT_TRUE(BadgeUnlocked(Get<IPlayerModel>()));
  // Rescues and spending count again in a replay, which brings their higher steps.
  for (const Achievement achievement :
       {FirstKill, Kills25, Kills100, Kills250, NoCivilianLost, FirstRescue, Rescues5, GrenadeDoubleKill,
        TruckDestroyed, Spent5000, Spent15000, OneTrooperUpgraded, ThreeTroopersUpgraded, Stars72}) {
    EXPECT_TRUE(IsEarned(achievement)) << EnumName(achievement);
  }
}

TEST_F(LongCampaign, TheLastLevelIsLostByTheStartingTrooperWithTheStartingWeapon) {
  Launch();
  // Only one trooper goes, with the outfit that a new player's save gives him, in contrast to the
  // squads paid for by earlier wins.
  drive::StartLevel(Driver(), kLastLevel, {"char01"}, drive::Outfit::AsSaved);
  const auto result = Play(Driver());
  EXPECT_EQ(result.outcome, Outcome::Lost) << result.Line();
}

}  // namespace
}  // namespace game
