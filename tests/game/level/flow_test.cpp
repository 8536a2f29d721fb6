/*
 * Plays levels from the start through win, loss, revival, retry and quit, and checks what is
 * loaded, recorded, paid and shown. Most tests land in a level, send the game events that a
 * player's actions would cause, and let time pass up to the moment a screen is due. Results,
 * wallet and team are read from the models of the root context, which outlive a level but not a
 * relaunch. StartAgain begins another play of the level within the same game, so records build up
 * from one play to the next.
 */
#include "drive/level_steps.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/loading/bundle_model.h"
#include "game/core/names/names.h"
#include "game/level/flow/level_session_clock.h"
#include "game/level/layout/terrain.h"
#include "game/model/achievements/achievement_service.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/ads/ad_service.h"
#include "game/squad/trooper/trooper_body.h"
#include "game/squad/units/damage_taker.h"
#include "game/ui/audio_manager.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"
#include "tests/game/level/level_test.h"

using namespace game;
using Outcome = platform::AdStandIn::Outcome;

namespace {

// Two rewards in the same currency, 150 coins in all.
constexpr auto kPaidLevel = R"({"mission": {"RewardList": [
  {"Id": 1, "CurrencyType": "Coin", "Count": 100}, {"Id": 2, "CurrencyType": "Coin", "Count": 50}
]}})";

// Shares the steps that replay a level, kill the squad and read the level's record.
class LevelFlowTest : public LevelTest {
 protected:
  // The level must already have a result, as it is dereferenced unchecked.
  static ResultVo& Result() { return *Get<IResultModel>().GetById(kLevelId); }
  static int Balance(CurrencyType currency) { return Get<IWalletModel>().GetBalance(currency); }

  /// Whether it opens within the time.
  bool Opens(std::string_view panel, double seconds) {
    return PassUntil([&] { return IsOpen(panel); }, seconds);
  }

  /// Sends the event and waits for a new level scene.
  void Reload(EventKey request) {
    // Holds on to the old terrain, because FindComponent alone would be satisfied by the scene
    // that is about to go. The wait ends when this reference has died and another terrain exists.
    const Ref<Terrain> old = FindComponent<Terrain>();
    Dispatch(request);
    ASSERT_TRUE(PassUntil([&] { return !old && FindComponent<Terrain>(); }));
  }

  // Damage of 1e6 is meant to exceed any trooper's health. The model is also told by hand who died
  // last, which ends up being the last member of the list.
  void WipeOut() {
    for (const auto& member : Get<ITeamModel>().AssignedList()) {
      member->TrooperObject->Get<DamageTaker>()->Damage(1e6f, true, false);
      Get<IGameModel>().LastDeadTrooperVo = member;
    }
  }

  void StartAgain() {
    // The squad is assigned before the start is requested, because leaving for the lobby empties
    // the list.
    Get<ITeamModel>().Assign("char01");
    Reload(BackendEvent::StartLevel);
  }
};

TEST_F(LevelFlowTest, TheChainLoadsThreeBundlesAndTheStartIsCounted) {
  Land(R"({"mission": {"EnvironmentType": "SnowAreas", "SuitStyle": "SnowStealth"}})");
  const auto& bundles = Watch(BundleEvent::Loaded);
  // Both flags are left set on purpose: the next start has to clear them, and the clock must go on
  // counting meanwhile.
  Get<IGameModel>().IsPaused = Get<IGameModel>().AdActive = true;
  Pass(10);
  StartAgain();

  std::vector<std::pair<std::string, BundleLayer>> loaded;
  for (const Event& event : bundles) {
    const auto bundle = event.As<BundleLoadData>();
    EXPECT_TRUE(bundle.Bundle) << bundle.Name;
    loaded.emplace_back(bundle.Name, bundle.Layer);
  }
  EXPECT_THAT(loaded, testing::ElementsAre(testing::Pair("snowareas", BundleLayer::Special1),
                                           testing::Pair("stealth", BundleLayer::Special2),
                                           testing::Pair("terrain", BundleLayer::Special3)));
  // Land was the first start and StartAgain the second. The first play lasted the 2 s after the
  // intro plus the 10 s passed above, hence 12.
  EXPECT_EQ(Result().Plays, 2);
  EXPECT_EQ(Result().TotalPlaySeconds, 12);
  EXPECT_EQ(Result().LastPlayedAt, Host().clock->UnixSeconds());
  EXPECT_FALSE(Get<IGameModel>().IsPaused || Get<IGameModel>().AdActive);
}

// Snow and desert suits come in the bundles of the plain ones; a level loads the bundle its suit is in.
TEST_F(LevelFlowTest, EachSuitIsWornFromTheBundleThatHoldsIt) {
  const std::pair<SuitStyle, const char*> cases[] = {
      {SuitStyle::Casual, "casual"},       {SuitStyle::Formal, "formal"},       {SuitStyle::SnowCombat, "combat"},
      {SuitStyle::SnowStealth, "stealth"}, {SuitStyle::DesertCombat, "combat"}, {SuitStyle::DesertStealth, "stealth"},
      {SuitStyle::Combat, "combat"},       {SuitStyle::Stealth, "stealth"}};
  Land();
  for (const auto& [style, bundle] : cases) {
    SCOPED_TRACE(EnumName(style));
    const auto& loaded = Watch(BundleEvent::Loaded);
    // Changes the suit in the loaded level data, so the next start picks its bundle by the new
    // style.
    Get<IMissionModel>().CurrentLevel->SuitStyle = style;
    StartAgain();
    ASSERT_TRUE(PassUntil([] { return static_cast<bool>(Captain()); }));
    std::vector<std::string> suits;
    for (const Event& event : loaded) {
      const auto load = event.As<BundleLoadData>();
      // Each start also loads bundles for the other layers. Special2 is the one for suits, and
      // exactly one must be loaded there.
      if (load.Layer != BundleLayer::Special2) continue;
      suits.push_back(load.Name);
      EXPECT_TRUE(load.Bundle) << load.Name << " was not found";
    }
    EXPECT_THAT(suits, testing::ElementsAre(bundle));
    // The right bundle is not enough: the captain must also wear the material listed for this
    // style, as two styles may share a bundle.
    const std::string suit = Get<ITrooperModel>().GetSuitData(style)->Material;
    EXPECT_EQ(Captain()->Get<TrooperBody>()->BodyModel->material.Name(), suit);
  }
}

TEST_F(LevelFlowTest, TheClockCountsWholeRealSecondsAndAtLeastOne) {
  Boot();
  int levelId = -1;
  // Stopping a clock that was never started gives 0 seconds and sets the id to 0.
  EXPECT_EQ(LevelSessionClock::Stop(levelId), 0);
  EXPECT_EQ(levelId, 0);
  // With game time frozen, whatever the clock counts must be real time.
  Time::SetScale(0);
  // Fractions are cut off, so 1.9 gives 1 and 65.9 gives 65, but 0.4 is raised to the minimum of
  // 1.
  for (const auto& [stay, seconds] : {std::pair(0.4, 1), {1.9, 1}, {5.9, 5}, {65.9, 65}}) {
    LevelSessionClock::Start(7);
    Pass(stay);
    EXPECT_EQ(LevelSessionClock::Stop(levelId), seconds);
  }
  // A second Stop has nothing left to count, though it still reports the last level's id, 7.
  EXPECT_EQ(LevelSessionClock::Stop(levelId), 0);
  EXPECT_EQ(levelId, 7);
}

TEST_F(LevelFlowTest, TheTutorialShowsOnceInTheFirstLevel) {
  Load("{}", 1, 1);
  const auto& shown = Watch(GamePlayEvent::ShowTutorial);
  Dispatch(GamePlayEvent::Skip);
  // The tutorial is due between 1.4 s and 1.6 s after the intro is skipped.
  Pass(1.4);
  EXPECT_TRUE(shown.empty());
  Pass(0.2);
  EXPECT_EQ(shown.size(), 1u);
  StartAgain();
  SkipIntro();
  // The list still holds the one event from the first play, so the replay has added none.
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LevelFlowTest, AWinPaysAfterFourSecondsAndAWorseReplayKeepsTheBest) {
  Land(kPaidLevel);
  const int coins = Balance(CurrencyType::Coin);
  for (int kill = 0; kill < 6; ++kill) Dispatch(TrooperEvent::EnemyDied, "");
  Dispatch(GamePlayEvent::LevelCompleted);
  // The win is reported twice, but must be paid once.
  Dispatch(GamePlayEvent::LevelCompleted);
  EXPECT_FALSE(Opens("SuccessScreen", 3.9));
  EXPECT_EQ(Balance(CurrencyType::Coin), coins);
  // The screen and the coins arrive together, between 3.9 s and 4.2 s after the win.
  ASSERT_TRUE(Opens("SuccessScreen", 0.3));
  EXPECT_EQ(Balance(CurrencyType::Coin), coins + 150);
  // GainedCoin is 50, the count of the second reward, although the balance grew by both.
  EXPECT_EQ(Get<IGameModel>().GainedCoin, 50);
  EXPECT_EQ(Get<IGameModel>().SuccessLevel, std::to_string(kLevelId));
  const float xp = Get<IPlayerModel>().Player->Xp;

  Frames(5);
  StartAgain();
  SkipIntro();
  Pass(3);
  Dispatch(TrooperEvent::EnemyDied, "");
  Dispatch(GamePlayEvent::LevelCompleted);
  // One kill scores 100 and earns one star. The record keeps the 600 and three stars of the first
  // play.
  EXPECT_EQ(Get<IGameModel>().GainedScore, 100);
  EXPECT_EQ(Get<IGameModel>().StarCount, 1);
  EXPECT_EQ(Result().Score, 600);
  EXPECT_EQ(Result().Star, 3);
  // The first play took 2 s and the replay 2 + 3 = 5 s, so the best time is 2 and the total 7. The
  // wait for the success screen is not counted.
  EXPECT_EQ(Result().BestTimeSeconds, 2);
  EXPECT_EQ(Result().TotalPlaySeconds, 7);
  EXPECT_EQ(Get<IPlayerModel>().Player->Xp, xp);
}

TEST_F(LevelFlowTest, ReplaysKeepTheMedalsTakenAndPayOnlyForNewOnes) {
  Land(R"({"mission": {"MedalMultiplier": 2}, "map": ["h..$..$..$", "..........", "..........", "....@....."]})");
  // Each play: its kills (6 earn three stars, 1 one), the medals picked up in it, what it pays, and the best since.
  const std::tuple<int, std::vector<int>, int, int> plays[] = {
      {6, {0, 1}, 12, 12}, {1, {2}, 6, 18}, {1, {}, 0, 18}, {1, {}, 0, 18}};
  std::vector<int> taken;
  for (int play = 0; const auto& [kills, picked, paid, best] : plays) {
    SCOPED_TRACE(play);
    if (play++ > 0) {
      StartAgain();
      SkipIntro();
    }
    EXPECT_EQ(Get<IGameModel>().MedalIndexList, taken) << "the medals taken earlier stay taken";
    // Stands in for picking the medals up, by adding their indexes to the list that the level
    // start filled with those taken earlier.
    for (const int medal : picked) Get<IGameModel>().MedalIndexList.push_back(medal);
    taken.insert(taken.end(), picked.begin(), picked.end());
    for (int kill = 0; kill < kills; ++kill) Dispatch(TrooperEvent::EnemyDied, "");
    const int medals = Balance(CurrencyType::Medal);
    Dispatch(GamePlayEvent::LevelCompleted);
    ASSERT_TRUE(Opens("SuccessScreen", 5));
    EXPECT_EQ(Balance(CurrencyType::Medal) - medals, paid);
    // The record grows by what each play pays: 12, then 12 + 6 = 18. It stays there, since the
    // last two plays find no new medal.
    EXPECT_EQ(Result().CollectedIndexList(), taken);
    EXPECT_EQ(Result().MedalCount, best);
    Frames(5);
  }
}

TEST_F(LevelFlowTest, AWinThatBringsTheStarsOfTheNextMissionOpensItAtItsFirstLevel) {
  // The second mission needs three stars, and its only level is the one after kLevelId.
  campaign = {{0, {kLevelId}}, {3, {kLevelId + 1}}};
  Land();
  for (const int kills : {0, 6}) {
    SCOPED_TRACE(kills);
    if (kills > 0) {
      StartAgain();
      SkipIntro();
    }
    for (int kill = 0; kill < kills; ++kill) Dispatch(TrooperEvent::EnemyDied, "");
    Dispatch(GamePlayEvent::LevelCompleted);
    ASSERT_TRUE(Opens("SuccessScreen", 5));
    const bool opened = kills > 0;  // three stars, where one was not enough
    // The next level has no result record until its mission opens. The win without kills must
    // leave both the current level and the mission as they were.
    EXPECT_EQ(Get<IResultModel>().GetById(kLevelId + 1) != nullptr, opened);
    EXPECT_EQ(Get<IMissionModel>().CurrentLevel->Id, opened ? kLevelId + 1 : kLevelId);
    EXPECT_EQ(Get<IMissionModel>().Current->MetaIndex, opened ? 2 : 1);
    Frames(5);
  }
}

TEST_F(LevelFlowTest, LeavingBeforeTheSuccessScreenKeepsTheResultButNotTheRewards) {
  Land(kPaidLevel);
  const int coins = Balance(CurrencyType::Coin);
  Dispatch(GamePlayEvent::LevelCompleted);
  // Marks the level as left during the four-second wait. The result was stored at the moment of
  // the win, while the rewards would have come with the screen.
  Get<IGameModel>().IsFinished = true;
  EXPECT_FALSE(Opens("SuccessScreen", 5));
  EXPECT_TRUE(Result().IsLevelCompleted);
  EXPECT_EQ(Balance(CurrencyType::Coin), coins);
}

TEST_F(LevelFlowTest, TheFirstOutcomeHoldsUnlessItIsCalledOff) {
  using enum GamePlayEvent;
  // Each row lists events sent 0.3 s apart and the screen that must be open in the end. In the
  // last row the win comes while the failure stands and is not lost: once the failure is called
  // off, the win takes effect.
  const std::pair<std::vector<GamePlayEvent>, std::string> cases[] = {
      {{Failed}, "FailScreen"},
      {{Failed, LevelCompleted}, "FailScreen"},
      {{LevelCompleted, Failed}, "SuccessScreen"},
      {{Failed, CancelFail}, "HudScreen"},
      {{Failed, CancelFail, Failed}, "FailScreen"},
      {{Failed, CancelFail, LevelCompleted}, "SuccessScreen"},
      {{Failed, LevelCompleted, CancelFail}, "SuccessScreen"},
  };
  for (const auto& [events, screen] : cases) {
    SCOPED_TRACE(testing::PrintToString(events));
    Land();
    const auto& results = Watch(BackendEvent::ResultSuccess);
    for (const GamePlayEvent event : events) {
      Dispatch(event);
      Pass(0.3);
    }
    // Outlasts the four seconds that a success screen takes to open.
    Pass(5);
    EXPECT_TRUE(IsOpen(screen));
    // ResultSuccess must come exactly once with a success and not at all otherwise.
    EXPECT_EQ(results.size(), screen == "SuccessScreen" ? 1u : 0u);
  }
}

TEST_F(LevelFlowTest, ADisasterAfterTheWinBringsNoDirgeAndNoReviveOffer) {
  const auto dirgePlays = [] {
    return FindComponent<AudioManager>()->StartedSong->Clip == AudioClip::Find("FailSong");
  };
  Land();
  Dispatch(GamePlayEvent::LevelCompleted);
  WipeOut();
  // These 3 s, and the 1.3 s allowed further down, still fit round the success screen, which is
  // due about 4 s after the win.
  EXPECT_FALSE(Opens("CountDownScreen", 3));
  Dispatch(GamePlayEvent::Failed);
  EXPECT_FALSE(dirgePlays());
  ASSERT_TRUE(Opens("SuccessScreen", 1.3));

  Frames(5);
  StartAgain();
  SkipIntro();
  // The counter-check: without a win first, the same event does start the song, so the test above
  // could have caught it.
  Dispatch(GamePlayEvent::Failed);
  EXPECT_TRUE(dirgePlays());
}

TEST_F(LevelFlowTest, AWatchedAdRevivesTenTimesInARow) {
  Land("{}", 2);
  for (int round = 0; round < 10; ++round) {
    WipeOut();
    Dispatch(GamePlayEvent::Revive, ReviveType::Ad);
    Pass(1);
    ASSERT_TRUE(Get<IGameModel>().AdActive) << round;
    // The game is frozen behind the ad, while Pass still moves the driver's time on.
    EXPECT_EQ(Time::Scale(), 0);
    Desktop().Ads().End(Outcome::Watched);
    Pass(0.5);
    // Pauses are answered again as soon as the trooper is back.
    EXPECT_FALSE(Get<IGameModel>().AdActive) << round;
    Pass(5.5);
    ASSERT_FALSE(Get<ITeamModel>().IsAllDead());
    // Two troopers landed and both were killed, but a revival brings back just one. From the
    // second round on he is alone.
    EXPECT_EQ(Get<IGameModel>().TeamCount, 1);
    EXPECT_EQ(Time::Scale(), 1);
  }
}

TEST_F(LevelFlowTest, AnotherAdsCloseLeavesTheRevivalWaitingForItsOwn) {
  Land();
  WipeOut();
  Dispatch(GamePlayEvent::Revive, ReviveType::Ad);
  const auto& failed = Watch(GamePlayEvent::Failed);
  // This close belongs to another ad zone. It must neither count as the revival's reward nor as
  // its refusal, so the game stays frozen and no failure is heard.
  Dispatch(AdEvent::AdClosed, std::string(AdZone::Intersititial));
  Pass(1);
  EXPECT_TRUE(failed.empty());
  EXPECT_TRUE(Get<IGameModel>().AdActive);
  EXPECT_EQ(Time::Scale(), 0);
  Desktop().Ads().End(Outcome::Watched);
  Pass(1);
  EXPECT_FALSE(Get<ITeamModel>().IsAllDead());
  EXPECT_TRUE(failed.empty());
}

// Level 6 won with Echo alone brings its achievement; Echo with a companion does not.
TEST_F(LevelFlowTest, EchoMustWinTheSixthLevelAlone) {
  constexpr int kEchoLevel = 6;
  // Any state other than UnCompleted counts as earned.
  const auto echoAlone = [] {
    return Get<IAchievementService>().GetState(AchievementId(Achievement::EchoAlone)) != AchievementState::UnCompleted;
  };
  // The squad that earns it comes last, because each Boot starts on the same data folder and an
  // achievement could carry over into the next case.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"char05", "char01"}, false}, {{"char01"}, false}, {{"char05"}, true}};
  AddLevel("{}", kEchoLevel);
  for (const auto& [squad, earned] : cases) {
    SCOPED_TRACE(squad.size());
    Boot();
    drive::StartLevel(Driver(), kEchoLevel, squad);
    SkipIntro();
    ASSERT_EQ(Get<ITeamModel>().AssignedList().size(), squad.size());
    Dispatch(GamePlayEvent::LevelCompleted);
    EXPECT_EQ(echoAlone(), earned);
  }
}

TEST_F(LevelFlowTest, ARevivalWithoutItsRewardLosesTheLevel) {
  for (const bool adShows : {true, false}) {
    Land();
    Desktop().Ads().loadsFail = !adShows;
    Desktop().Ads().End(Outcome::Skipped);
    // Failing loads affect new requests, so an ad that was loaded earlier has to be expired as
    // well.
    if (!adShows) Desktop().Ads().ExpireLoadedAds();
    WipeOut();
    Dispatch(GamePlayEvent::Revive, ReviveType::Ad);
    EXPECT_EQ(Get<IGameModel>().AdActive, adShows);
    // Without an ad the player is told why first.
    if (!adShows) Drive("until AlertPanel 1\n tap AlertPanel/Confirm");
    // Both ways end alike: the squad stays dead, the ad flag is cleared and the level is lost.
    EXPECT_TRUE(Opens("FailScreen", 1.8));
    EXPECT_TRUE(Get<ITeamModel>().IsAllDead());
    EXPECT_FALSE(Get<IGameModel>().AdActive);
  }
}

TEST_F(LevelFlowTest, TenRetriesKeepTheSquadAndLeaveNothingBehind) {
  Land("{}", 3);
  Get<IWalletModel>().Add(CurrencyType::Grenade, 20);
  // The wallet was filled after the level had started, so the level's own count is brought into
  // line by hand.
  const int grenades = Get<IGameModel>().GrenadeCount = Balance(CurrencyType::Grenade);
  for (int round = 1; round <= 10; ++round) {
    --Get<IGameModel>().GrenadeCount;
    Dispatch(TrooperEvent::EnemyDied, "");
    Dispatch(GamePlayEvent::Failed);
    ASSERT_TRUE(Opens("FailScreen", 1.2));
    // Long enough for an interstitial to fall due now and then.
    Desktop().virtualClock->Advance(100);
    Get<IGameModel>().IsFinished = true;
    // Unlike StartAgain, this assigns nobody, so the three troopers found afterwards were kept by
    // the retry itself.
    Reload(GamePlayEvent::TryAgain);
    SkipIntro();

    // Each round uses up one grenade, and a retry must not give it back: after round 3 there are 3
    // fewer than at the start.
    EXPECT_EQ(Get<IGameModel>().GrenadeCount, grenades - round);
    EXPECT_EQ(Get<IResultModel>().EnemyDead, 0);
    EXPECT_EQ(FindAllWithTag("Trooper").size(), 3u);
    EXPECT_EQ(Captain(), Get<ITeamModel>().GetAssignedByKey("char03")->TrooperObject);
    EXPECT_EQ(LoadedScenes().size(), 2u);
    EXPECT_THAT(drive::Driver::PanelNames(), testing::ElementsAre("HudScreen"));
  }
  // The landing and ten retries.
  EXPECT_EQ(Result().Plays, 11);
}

TEST_F(LevelFlowTest, TenQuitsEachEndInTheLobbyWithTheTimeCredited) {
  Land();
  for (int round = 1; round <= 10; ++round) {
    // Quitting from a frozen game must still reach the lobby and set the time scale back to 1.
    Dispatch(GamePlayEvent::SetTimescale, 0);
    Dispatch(BackendEvent::QuitLevel);
    // The squad is still there right after the request and is cleared by the time the lobby is
    // open.
    EXPECT_FALSE(Get<ITeamModel>().AssignedList().empty());
    ASSERT_TRUE(Opens("LobbyScreen", 10));
    EXPECT_EQ(LoadedScenes().back()->name, "lobby");
    EXPECT_FALSE(FindComponent<Terrain>());
    EXPECT_TRUE(Get<ITeamModel>().AssignedList().empty());
    EXPECT_EQ(Time::Scale(), 1);
    // Each play lasts the 2 s that follow the intro, so round 3 brings the total to 6.
    EXPECT_EQ(Result().TotalPlaySeconds, 2 * round);
    StartAgain();
    SkipIntro();
  }
}

TEST_F(LevelFlowTest, ThrowablesAreSettledButMissilesNotWhereThereIsNoAirStrike) {
  for (const bool noAirStrike : {false, true}) {
    Load(fmt::format(R"({{"mission": {{"DisableAirStrike": {}}}}})", noAirStrike));
    Get<IWalletModel>().Add(CurrencyType::Missile, 4);
    const int grenades = Balance(CurrencyType::Grenade), missiles = Balance(CurrencyType::Missile);
    // The missiles were added after Load, and a level takes its counts from the wallet when it
    // starts, so it is started again.
    StartAgain();
    IGameModel& gameModel = Get<IGameModel>();
    EXPECT_EQ(gameModel.MissileCount, noAirStrike ? 0 : missiles);

    gameModel.GrenadeCount += 2;
    if (!noAirStrike) --gameModel.MissileCount;
    Dispatch(GamePlayEvent::CalculateThrowables);
    // Launches the game anew on the same data folder, so the balances below are the ones that were
    // saved.
    Boot();
    EXPECT_EQ(Balance(CurrencyType::Grenade), grenades + 2);
    // Without an air strike the level's count is 0. Settling that would wipe out the player's
    // missiles, so the wallet has to keep them.
    EXPECT_EQ(Balance(CurrencyType::Missile), noAirStrike ? missiles : missiles - 1);
  }
}

}  // namespace
