// The achievements that playing through does not bring by itself can be earned in the campaign's own levels.

#include "drive/bot/hands.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "tests/game/campaign/campaign_test.h"

namespace game {
namespace {

using namespace drive::bot;
using enum Achievement;

// Most tests hand ExpectWithinAFewTries a lambda that begins a level afresh, plays it and returns
// a text. A run that ends by chance without the feat is thus tried again from a new Begin.
class LongFeat : public CampaignTest {
 protected:
  /// What ExpectWithinAFewTries takes for an answer.
  static std::string Verdict(const Result& result, bool holds) {
    // The empty text stands for success. A won run that misses the feat still returns its line, so
    // winning alone is not enough.
    return result.outcome == Outcome::Won && holds ? "" : result.Line();
  }

  /// With what the ammunition shop sells for a win's coins.
  static void StockUp() {
    // The counts are written straight into the model, not bought, so the event has to follow to
    // announce them.
    Get<IGameModel>().GrenadeCount = Get<IGameModel>().MissileCount = 3;
    Dispatch(GamePlayEvent::UpdateUiDragger);
  }

  /// Plays a moment at a time, and lets `interrupt` act in between. It stops early once it has earned `enough`.
  Result PlayWith(Arms arms, const std::function<void(const Survey&)>& interrupt,
                  std::optional<Achievement> enough = {}) {
    constexpr double kMoment = 0.2;
    constexpr double kLongest = 600;
    Result result;
    // Each slice replaces the result. At the time limit the outcome is still Unfinished, which
    // Verdict counts as a miss.
    for (const double end = Time::RealNow() + kLongest;
         result.outcome == Outcome::Unfinished && Time::RealNow() < end;) {
      // The survey is taken anew before each slice, so `interrupt` never acts on positions from an
      // earlier one. Without a captain who takes orders it is skipped, but play goes on.
      if (const Survey survey = Survey::Take(); survey.captain && survey.takesOrders) interrupt(survey);
      if (enough && IsEarned(*enough)) break;
      result = Play(Driver(), {.seconds = kMoment, .arms = arms});
    }
    return result;
  }
};

TEST_F(LongFeat, EchoWinsTheMarshAlone) {
  ExpectWithinAFewTries([this] {
    Begin(6, {"char05"});
    const Result result = Play(Driver());
    return Verdict(result, IsEarned(EchoAlone));
  });
}

TEST_F(LongFeat, TheOrchardIsWonWithGrenadesAlone) {
  ExpectWithinAFewTries([this] {
    Begin(4, {"char01"});
    const Result result = Play(Driver(), {.arms = Arms::Grenades});
    // The count of shots is checked as well as the win, so a run in which the bot fired even once
    // does not pass.
    return Verdict(result, result.shots == 0);
  });
}

TEST_F(LongFeat, ThePrisonIsWonWithEveryGuardAlive) {
  ExpectWithinAFewTries([this] {
    Begin(kStealthLevel);
    const Result result = Play(Driver(), {.arms = Arms::None});
    return Verdict(result, result.kills == 0);
  });
}

TEST_F(LongFeat, ThePrisonsCiviliansCanBeBombedWithoutAGuard) {
  constexpr float kSafeThrow = 14;
  ExpectWithinAFewTries([this] {
    Begin(kStealthLevel);
    StockUp();
    const Result result = PlayWith(Arms::None, [this](const Survey& survey) {
      for (const Vec3 civilian : survey.civilians) {
        // One grenade at a time: while a blast is still to come nothing is thrown, and a civilian
        // within 14 of the squad is left for a later slice.
        const bool isClear = survey.blastsToCome.empty() && survey.DistanceToSquad(civilian) > kSafeThrow;
        // A refused throw moves on to the next civilian; a successful one ends this turn, because
        // the survey does not know of the new blast yet.
        if (isClear && Hands(Driver()).Throw(Throwable::Grenade, civilian)) return;
      }
    });
    return Verdict(result, IsEarned(OnlyCiviliansKilled));
  });
}

TEST_F(LongFeat, TheBootCampIsWonUnhurtWithGrenadesAlone) {
  ExpectWithinAFewTries([this] {
    Begin(1);
    StockUp();
    const Result result = Play(Driver(), {.arms = Arms::Grenades});
    return Verdict(result, IsEarned(GrenadesOnly) && IsEarned(Untouched));
  });
}

TEST_F(LongFeat, TheOrchardsGuardsStandCloseEnoughForAnAirStrike) {
  constexpr float kHuddle = 8;
  Begin(4);
  StockUp();
  const auto strike = [this](const Survey& survey) {
    for (const Target& guard : survey.enemies) {
      // The guard is at distance 0 from himself and so counts too: three means him and two others
      // within 8.
      const auto isBeside = [&](const Target& other) { return Distance(other.Position(), guard.Position()) < kHuddle; };
      if (std::ranges::count_if(survey.enemies, isBeside) < 3) continue;
      // The pause lets the strike come down before the next survey chooses a target.
      if (Hands(Driver()).Throw(Throwable::AirStrike, guard.Position())) return Pass(8);
    }
  };
  PlayWith(Arms::None, strike, AirStrikeTripleKill);
  EXPECT_TRUE(IsEarned(AirStrikeTripleKill));
}

TEST_F(LongFeat, TheMotorPoolsAttackersLineUpForAMarksman) {
  ExpectWithinAFewTries([this] {
    Begin(11, {"char08"});
    const Result result = PlayWith(
        Arms::All, [](const Survey&) {}, BulletTripleKill);
    // The outcome is left out on purpose: PlayWith stops as soon as the feat is earned, usually
    // with the level Unfinished, which Verdict would reject.
    return IsEarned(BulletTripleKill) ? "" : result.Line();
  });
}

TEST_F(LongFeat, AGrenadeAtOnesOwnFeetIsEnoughForALoneTrooper) {
  Begin(2, {"char01"});
  Pass(15);
  // Without a throw the last check would say nothing about grenades, so a refusal ends the test
  // here.
  ASSERT_TRUE(Hands(Driver()).Throw(Throwable::Grenade, Survey::Take().Here()));
  Pass(4);
  EXPECT_TRUE(IsEarned(OwnSquadBombed));
}

// The campaign frees fewer than ten, but a won level frees its hostages again when it is played again.
TEST_F(LongFeat, TheMarketSquaresHostagesCountAgainInEveryReplay) {
  constexpr int kMostRuns = 10;
  int runs = 0;
  // At least one run and at most ten. A lost run ends the test at once, since only wins are meant
  // to add up.
  do {
    Begin(3);
    const Result result = Play(Driver());
    ASSERT_EQ(result.outcome, Outcome::Won) << result.Line();
  } while (++runs < kMostRuns && !IsEarned(Rescues10));
  EXPECT_TRUE(IsEarned(Rescues10)) << runs;
}

// The levels hold 99, and an achievement asks for 125.
TEST_F(LongFeat, AMedalOfAnAbandonedRunCountsAndLiesThereAgain) {
  for (int run = 1; run <= 2; ++run) {
    Begin(2);
    // An empty list at the start of the second run shows that quitting did not keep the first
    // run's medal as taken.
    ASSERT_TRUE(Get<IGameModel>().MedalIndexList.empty());
    for (int slices = 0; slices < 100 && Get<IGameModel>().MedalIndexList.empty(); ++slices) Drive("play 3");
    Drive("tap HudScreen/Pause\ntap PauseScreen/Quit\nwait 10");
    // The statistic outlives the abandoned run: 1 after the first, 2 after the second.
    EXPECT_EQ(Get<IStatisticModel>().GetStat(StatType::CollectedMedals), run);
  }
}

}  // namespace
}  // namespace game
