/*
 * Drives the progress models of a booted game and checks levels, results, stars, experience, fail
 * reasons and achievements. The shared fixture installs a small campaign and an experience table,
 * boots, and gives short ways to the services. Tests then act through model calls or dispatched
 * events, and read the outcome from the live player, from watched events or from the stored save.
 * Tests about the achievement tables use the plain base fixture instead, because they put their
 * own tables in place before the game starts.
 */
#include "game/account/sign_in/authentication.h"
#include "game/core/services/achievements_service.h"
#include "game/model/achievements/achievement_module.h"
#include "game/model/config/config_model.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "platform/desktop/stand_ins/identity_stand_in.h"
#include "tests/game/model/model_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A campaign of levels 1 to 4, and of 5 and 6 behind five stars. Levels 1 to 4 are open.
class ProgressTest : public ModelTest {
 protected:
  // The content is added before Boot, so that the models start from these tables. All six levels
  // share one mission text and differ only in their id.
  void SetUp() override {
    AddCampaign({{0, {1, 2, 3, 4}}, {5, {5, 6}}});
    for (int id = 1; id <= 6; ++id) {
      AddContent(fmt::format("scenes/level{}.json", id), R"({"mission": {
        "MaxTrooper": 1, "StarDownLimit": 100, "StarUpLimit": 200, "CivilCount": 3,
        "QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "a"}, {"Id": 2, "MetaOrder": 2, "QuestType": "Defend", "MetaKey": "b"}]}})");
    }
    // The three numbers are totals, not steps: a player with 200 is halfway from 100 to 300. The
    // experience test below counts on exactly these rows.
    AddContent("tables/PlayerData.json", R"({"List": [{"Xp": 100}, {"Xp": 300}, {"Xp": 600}]})");
    Boot();
  }

  static IMissionModel& Missions() { return Get<IMissionModel>(); }
  static IResultModel& Results() { return Get<IResultModel>(); }
  static AchievementModule& Rules() { return *AchievementModule::Instance(); }
  // Puts a completed run straight into the results, with no medals and a medal worth of 0. No
  // level is played, so nothing but the result itself can cause what a test sees.
  static void Win(int level, int score, int stars) {
    Results().Add(std::make_shared<ResultVo>(score, stars, true, level, 0, ""));
  }

  /// The numbers of the achievements that the save shows as completed since the last call.
  static std::vector<int> TakeEarned() {
    std::vector<int> earned;
    // This is a copy, so the Reset further down cannot change what is being read.
    const auto states = Stored().Player->Achievements.value();
    // The numbers 2 to 27 make the 26 achievements that a full record holds. They are gathered in
    // rising order, which the expected lists must follow.
    for (int number = 2; number <= 27; ++number) {
      const auto id = AchievementId(static_cast<Achievement>(number));
      if (states.Get(id) == AchievementState::Completed) earned.push_back(number);
    }
    // Reset clears the live record but does not save it. Without the SaveGame after it the stored
    // copy would keep its completed entries, and the next call would report them again.
    Get<IAchievementService>().Reset();
    Dispatch(BaseGameEvent::SaveGame);
    return earned;
  }
};

TEST_F(ProgressTest, ALevelsPlaceInTheTableLinksItUp) {
  const auto level = Missions().GetLevelById(5);
  // Level 5 is the first of the second mission. Missions count from 1 and slots from 0, hence
  // mission 2 and slot 0, and the next level is its neighbour in the table.
  EXPECT_EQ(std::tuple(level->MissionId, level->SlotIndex, level->NextLevelId), std::tuple(2, 0, 6));
  EXPECT_EQ(level->Mission.lock()->FirstLevelId, 5);
  EXPECT_EQ(std::pair(level->QuestList[1]->MetaOrder, level->QuestList[1]->LevelId), std::pair(2, 5));
  EXPECT_EQ(Missions().LastLevelIdByMissionId(1), 4);
  EXPECT_TRUE(Missions().HasSurvivalQuest());
}

TEST_F(ProgressTest, StarsOpenTheNextMissionAndThePlayerGoesOnFromTheLastWin) {
  EXPECT_EQ(Results().GetCurrentLevelId(), 1);
  Win(1, 900, 3);
  Win(3, 100, 1);
  // The last win was level 3, so play goes on at 4, although level 2 was skipped.
  // GetFirstlockLevel answers another question: the first open level still without stars, which is
  // 2.
  EXPECT_EQ(Results().GetCurrentLevelId(), 4);
  EXPECT_EQ(Missions().GetFirstlockLevel()->Id, 2);
  // The wins so far bring 3 + 1 = 4 stars, one short of the five that the second mission asks for,
  // so level 5 gets no result.
  Missions().NextMission(Results().GetTotalStarCount());
  EXPECT_FALSE(Results().GetById(5));

  // The fifth star alone opens nothing: the current level stays at 4 until NextMission is called
  // with the new total.
  Win(4, 100, 1);
  EXPECT_EQ(Results().GetCurrentLevelId(), 4);
  Missions().NextMission(Results().GetTotalStarCount());
  EXPECT_EQ(Missions().CurrentLevel->Id, 5);
  // There is no third mission, so even 99 stars leave the player in the second.
  Missions().NextMission(99);
  EXPECT_EQ(Missions().Current->MetaIndex, 2);

  // Saving and booting again shows that the opened mission comes back from the save and not from
  // what the models still held in memory.
  Dispatch(BaseGameEvent::SaveGame);
  Boot();
  EXPECT_EQ(Missions().CurrentLevel->Id, 5);
  EXPECT_TRUE(Results().GetById(6));
}

// The level to go on with is looked for among all but the last level of the table.
TEST_F(ProgressTest, TheFirstOpenLevelWithoutStarsIsNeverTheLastOfTheTable) {
  for (int id = 1; id <= 4; ++id) Win(id, 900, 3);
  // Adding a level with 0 stars opens it without a win, which spares the test the call of
  // NextMission.
  Results().Add(Missions().GetLevelById(5), 0);
  EXPECT_EQ(Missions().GetFirstlockLevel()->Id, 5);
  Win(5, 900, 3);
  Results().Add(Missions().GetLevelById(6), 0);
  // Makes sure that level 6 is open and has no stars. Otherwise the null below could just mean
  // that the level was still closed.
  ASSERT_EQ(Results().GetById(6)->Star, 0);
  EXPECT_EQ(Missions().GetFirstlockLevel(), nullptr);
}

TEST_F(ProgressTest, ABetterScoreBringsItsStarsAndAWorseOneOnlyRaisesThemWhileTheMedalsAreAlwaysTheRuns) {
  // Runs of level 1 one after another: score, stars, medals and their worth, and the stored result after each.
  struct Run {
    int score, stars;
    std::string medals;
    int worth;
    int storedScore, storedStars;
  };
  // The run of 1000 beats 900 and brings its 2 stars, although 3 were stored. The run of 800 keeps
  // the score of 1000 but lifts the stars back to 3. The run of 700 with 1 star changes neither,
  // yet its medals are still the ones stored.
  for (const Run& run : {Run{900, 3, "0", 3, 900, 3}, Run{1000, 2, "0,1", 6, 1000, 2}, Run{800, 3, "0,1,2", 9, 1000, 3},
                         Run{700, 1, "0,1,2", 9, 1000, 3}}) {
    Results().Add(std::make_shared<ResultVo>(run.score, run.stars, true, 1, run.worth, run.medals));
    const ResultVo& stored = *Results().GetById(1);
    EXPECT_EQ(std::tuple(stored.Score, stored.Star, stored.MedalIndexList.value(), stored.MedalCount),
              std::tuple(run.storedScore, run.storedStars, run.medals, run.worth))
        << run.score;
    // The last result is the run as it was played, apart from the best that is kept for the level.
    EXPECT_EQ(Results().GetLastResult()->Score, run.score);
  }
  Results().Add(Missions().GetLevelById(1), 0);
  EXPECT_EQ(Results().GetById(1)->Score, 1000);
  EXPECT_EQ(Results().GetLastResult()->Score, 700) << "opening an open level changes nothing";

  // A debug session on a closed level adds nothing to the player's results, which stay at the four
  // open levels. The first win there adds a fifth entry, and the second win goes into that same
  // entry.
  Results().AddDebugSession(Missions().GetLevelById(6));
  EXPECT_EQ(Player().Results.size(), 4u);
  Win(6, 1, 1);
  Win(6, 1, 1);
  EXPECT_EQ(Player().Results.size(), 5u);
}

TEST_F(ProgressTest, ARunPaysOnlyWhatItAddsToTheBest) {
  EXPECT_EQ(Missions().calculateScore(1, 1, 4, 5, 100, 10, 1), 245);
  // Both limits are inclusive: 100 already gives the second star and 200 the third, while a score
  // below 100 still gives one.
  for (const auto& [score, stars] : {std::pair(99, 1), {100, 2}, {199, 2}, {200, 3}}) {
    EXPECT_EQ(Missions().calculateStarFromScore(1, score), stars);
  }

  ResultVo best;
  EXPECT_EQ(Missions().calculateMedalCount(best, 1, 3, "", 2), 0);
  // Two medals times 3 stars times the factor 2 pay 12. The call also writes the medals and their
  // worth into best, so the following calls build on it.
  EXPECT_EQ(Missions().calculateMedalCount(best, 1, 3, "0,2", 2), 12);
  best.Star = 3;
  // The run has 1 star, but the best 3 count: three medals are worth 3 * 3 * 2 = 18, of which 12
  // are already paid, leaving 6. Medal 1 alone then adds nothing and pays 0.
  EXPECT_EQ(Missions().calculateMedalCount(best, 1, 1, "0,2,1", 2), 6);
  EXPECT_EQ(Missions().calculateMedalCount(best, 1, 3, "1", 2), 0);
  EXPECT_EQ(best.MedalCount, 18);
  EXPECT_THAT(best.CollectedIndexList(), ElementsAre(0, 2, 1));

  // Entries that are not one whole number in range are skipped: a letter, a blank, two numbers
  // with a space between, a number too large for an int. Spaces around a number and a plus sign
  // are accepted.
  best.MedalIndexList = "3,x,, +5 ,1 2,99999999999";
  EXPECT_THAT(best.CollectedIndexList(), ElementsAre(3, 5));

  // A damaged save's numbers pay no more than a level can be worth.
  ResultVo damaged{0, 99, true, 1, -50, ""};
  // The 99 stars count as 3 and the worth of -50 counts as 0, so the medal pays 6 and not 56.
  EXPECT_EQ(Missions().calculateMedalCount(damaged, 1, 1, "0", 2), 2 * 3 * 1);
  EXPECT_EQ(damaged.MedalCount, 6);
}

TEST_F(ProgressTest, ExperienceGainsOneLevelAtATimeAndBringsItsTrooper) {
  auto& config = Get<IConfigModel>();
  // Only char06 can join within the levels of the table; the others wait for level 99. A trooper
  // who joins at level 3 therefore comes from that level alone.
  for (const auto& trooper : Get<ITrooperModel>().List()) trooper->UnlockLevel = trooper->MetaKey == "char06" ? 3 : 99;
  const auto& levelUps = Watch(PlayerEvent::LevelUp);

  // A total of exactly 100 does not yet gain a level; the next 100 goes past it.
  EXPECT_FALSE(config.UpdateXp(100));
  EXPECT_TRUE(config.UpdateXp(100));
  EXPECT_FLOAT_EQ(config.GetCurrentXpPercentage(), 50);
  // The total is now 1200, beyond the last row of the table, yet one call gains one level only.
  EXPECT_TRUE(config.UpdateXp(1000));
  EXPECT_EQ(Player().Level, 3);
  const auto joined = Get<ITeamModel>().GetByKey("char06");
  ASSERT_TRUE(joined);
  EXPECT_TRUE(Get<IInventoryModel>().GetById(joined->WeaponInventoryId)->IsUsed);

  // A gain of 0 still lets the experience left over raise the next level. After that the table has
  // no more rows, so a million more gains nothing and the required amount is the largest int.
  EXPECT_TRUE(config.UpdateXp(0));
  EXPECT_FALSE(config.UpdateXp(1e6));
  EXPECT_EQ(config.GetRequiredXp(), std::numeric_limits<int>::max());
  EXPECT_EQ(levelUps.size(), 3u);
  Get<IGameModel>().Reset();
  EXPECT_TRUE(Get<IGameModel>().LevelUp);
}

TEST_F(ProgressTest, TheFirstReasonForAFailureAfterAResetHolds) {
  auto& game = Get<IGameModel>();
  // TimeOut is also what is read before any reason is set. It does not count as a first reason, so
  // TrooperDead can still replace it.
  EXPECT_EQ(game.GetFailType(), FailType::TimeOut);
  game.SetFailType(FailType::TrooperDead);
  game.SetFailType(FailType::TimeOut);
  EXPECT_EQ(game.GetFailType(), FailType::TrooperDead);

  // A revive and a new level do not let a new reason in; only a Reset does, and it keeps the old one until then.
  Dispatch(TrooperEvent::TeamCreated);
  Dispatch(GamePlayEvent::LoadLevel, EnvironmentType::RuralAreas);
  game.SetFailType(FailType::HostageDead);
  EXPECT_EQ(game.GetFailType(), FailType::TrooperDead);
  game.Reset();
  EXPECT_EQ(game.GetFailType(), FailType::TrooperDead);
  game.SetFailType(FailType::HostageDead);
  game.SetFailType(FailType::TimeOut);
  EXPECT_EQ(game.GetFailType(), FailType::HostageDead);
}

TEST_F(ModelTest, AchievementsTakeTheirIdsFromTheirTable) {
  std::vector<std::string> rows;
  // The rows run backwards from 27 to 2, so that the order of the record can only come from the
  // numbers. Sorting the ids as text would put "game.10" first.
  for (int number = 27; number >= 2; --number)
    rows.push_back(fmt::format(R"({{"Number": {0}, "Id": "game.{0}"}})", number));
  AddContent("tables/AchievementIds.json", fmt::format(R"({{"List": [{}]}})", fmt::join(rows, ",")));
  AddContent("tables/AchievementData.json", R"({"List": [{"Id": "game.2", "Reward": 4}]})");
  Boot();
  // A new player's record is empty; Reset fills it with every id.
  Get<IAchievementService>().Reset();
  std::vector<std::string> ids;
  for (const auto& [id, state] : *Player().Achievements) ids.push_back(id);
  ASSERT_EQ(ids.size(), 26u);
  EXPECT_EQ(ids.front(), "game.2");
  EXPECT_EQ(ids.back(), "game.27");

  Get<IStatisticModel>().SetStat(StatType::DeadEnemy, 1);
  auto& service = Get<IAchievementService>();
  EXPECT_EQ(service.GetState("game.2"), AchievementState::Completed);
  service.Collect("game.2");
  EXPECT_EQ(Wallet().GetBalance(CurrencyType::Medal), 4);
}

TEST_F(ModelTest, AnAchievementWithoutAnIdIsATableMistake) {
  AddContent("tables/AchievementIds.json", R"({"List": [{"Number": 2, "Id": "a"}, {"Number": 3, "Id": "a"}]})");
  // Start-up is expected to stop at the table, so the tests use Launch and wait for the alert
  // instead of calling Boot.
  AddBlankPanel("AlertPanel");
  Launch();
  ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("AchievementIds: expected \"a\" only once")));
  // Now the ids are unique, but the numbers from 3 on have no row. The message names the first one
  // that is absent.
  AddContent("tables/AchievementIds.json", R"({"List": [{"Number": 2, "Id": "a"}]})");
  Launch();
  ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("AchievementIds: expected the achievement 3")));
}

TEST_F(ProgressTest, ARecordGainsEachAchievementAsItIsFirstEarned) {
  using States = std::vector<std::pair<std::string, AchievementState>>;
  const auto entries = [](const PlayerVo& player) {
    return States(player.Achievements->begin(), player.Achievements->end());
  };
  EXPECT_THAT(entries(*Stored().Player), IsEmpty()) << "a new player";
  auto& service = Get<IAchievementService>();
  Get<IStatisticModel>().SetStat(StatType::DeadEnemy, 1);
  const States earned{{"achievement2", AchievementState::Completed}};
  EXPECT_EQ(entries(*Stored().Player), earned);

  // Watching begins after the first achievement is stored, so only saves caused by the calls below
  // are counted.
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  service.Init();
  EXPECT_EQ(entries(Player()), earned) << "a record with fewer ids is left as it is";
  EXPECT_THAT(saves, IsEmpty());

  // The order of the rounds matters because the saves add up. Reset on an existing record comes
  // first and saves nothing; Init on an absent record then makes the one save.
  for (const bool absent : {false, true}) {
    if (absent) Player().Achievements.reset();
    absent ? service.Init() : service.Reset();
    const auto& states = Player().Achievements.value();
    ASSERT_EQ(states.size(), 26u);
    for (int number = 2; const auto& [id, state] : states) {
      EXPECT_EQ(id, fmt::format("achievement{}", number++));
      EXPECT_EQ(state, AchievementState::UnCompleted);
    }
    EXPECT_EQ(saves.size(), absent ? 1u : 0u) << "only the record without any is saved at once";
  }
}

TEST_F(ProgressTest, AnAchievementUnlocksOnceAndPaysOnce) {
  // Signing in comes before the watches are set, so events from it do not enter the counts below.
  Inject<IAuthenticationProvider>(ServiceType::GooglePlay)->Login();
  Desktop().Identity().End(platform::SignInStatus::Success);
  Frames(2);
  auto& service = Get<IAchievementService>();
  const auto& unlocks = Watch(AchievementsEvent::Unlocked);
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  const auto state = [] { return Stored().Player->Achievements->Get("achievement9"); };

  // Each step, and the unlocks, saves and medals that it leaves behind.
  const std::tuple<std::function<void()>, AchievementState, std::size_t, std::size_t, int> steps[] = {
      {[&] { service.Completed("achievement9"); }, AchievementState::Completed, 1, 1, 0},
      {[&] { service.Completed("achievement9"); }, AchievementState::Completed, 1, 1, 0},
      {[&] { service.Collect("achievement9"); }, AchievementState::Collected, 1, 2, service.GetReward("achievement9")},
      {[&] { service.Completed("achievement9"); }, AchievementState::Collected, 1, 2,
       service.GetReward("achievement9")},
      {[&] { service.Collect("achievement9"); }, AchievementState::Collected, 1, 2, service.GetReward("achievement9")},
  };
  // The counts are running totals over all steps. Only the first Completed unlocks, only the first
  // Collect pays, and each of the two makes one save; repeating them, or completing what is
  // collected, leaves everything as it was.
  for (int step = 0; const auto& [call, after, unlocked, saved, medals] : steps) {
    SCOPED_TRACE(step++);
    call();
    Frames(2);
    EXPECT_EQ(state(), after);
    EXPECT_EQ(unlocks.size(), unlocked);
    EXPECT_EQ(saves.size(), saved);
    EXPECT_EQ(Wallet().GetBalance(CurrencyType::Medal), medals);
  }
  // With a reward of 0 the medal column would prove nothing.
  EXPECT_GT(service.GetReward("achievement9"), 0);
}

TEST_F(ProgressTest, StatisticsEarnTheirAchievementsAtTheirThresholds) {
  using enum StatType;
  const std::tuple<StatType, int, std::vector<int>> cases[] = {
      {DeadEnemy, 24, {2}},         {DeadEnemy, 25, {2, 7}},
      {DeadEnemy, 249, {2, 7, 11}}, {DeadEnemy, 250, {2, 7, 11, 22}},
      {RescueHostage, 4, {4}},      {RescueHostage, 10, {4, 17, 21}},
      {CollectedMedals, 124, {}},   {CollectedMedals, 125, {23}},
      {DestroyedTruck, 1, {16}},    {BoughtItems, 1, {}},
      {CompletelyUpgraded, 1, {}},
  };
  // The statistics keep their values from case to case while TakeEarned clears the achievements. A
  // count of 25 therefore earns 2 again along with 7, and setting one statistic does not bring
  // back those of another.
  for (const auto& [type, count, earned] : cases) {
    Get<IStatisticModel>().SetStat(type, count);
    EXPECT_EQ(TakeEarned(), earned) << EnumName(type) << ' ' << count;
  }
}

TEST_F(ProgressTest, PossessionsEarnTheirAchievements) {
  SetCoins(15'000);
  // What counts is the total spent: 4,999 earns nothing, and 10,001 more brings it to 15,000.
  Wallet().Withdraw({CurrencyType::Coin, 4'999});
  EXPECT_THAT(TakeEarned(), IsEmpty());
  Wallet().Withdraw({CurrencyType::Coin, 10'001});
  EXPECT_THAT(TakeEarned(), ElementsAre(9, 13));

  for (const auto& item : Get<IItemModel>().List()) Dispatch(BackendEvent::BuyItem, item->MetaKey);
  EXPECT_THAT(TakeEarned(), testing::Contains(25));

  std::vector<std::vector<int>> earned;
  for (const auto& trooper : Get<ITrooperModel>().List()) {
    Get<ITeamModel>().Add(trooper);
    // UpgradeSkillLevel returns false once a skill can go no higher, which ends the loop.
    for (const auto skill : {SkillValueType::Health, SkillValueType::Speed, SkillValueType::Attack}) {
      while (Get<ITeamModel>().GetByKey(trooper->MetaKey)->UpgradeSkillLevel(skill)) continue;
    }
    // The statistic alone earns nothing, as the threshold test shows. It is recorded after the
    // upgrades, when the trooper is complete.
    Get<IStatisticModel>().RecordStat(StatType::CompletelyUpgraded);
    earned.push_back(TakeEarned());
  }
  EXPECT_EQ(earned, (std::vector<std::vector<int>>{{8}, {}, {15}, {}, {}, {}, {}, {24}}));
}

TEST_F(ProgressTest, AWinThatStepsOver72StarsEarnsTheAchievement) {
  // 23 * 3 + 2 makes 71 stars, and the last win makes 74. The total is never exactly 72, so a
  // check for equality would miss it. Results accepts these levels although the campaign ends at
  // 6.
  for (int level = 1; level <= 23; ++level) Win(level, 1, 3);
  Win(24, 1, 2);
  Rules().CheckTotalStarCount();
  EXPECT_THAT(TakeEarned(), IsEmpty());
  Win(25, 1, 3);
  Rules().CheckTotalStarCount();
  EXPECT_THAT(TakeEarned(), ElementsAre(27));
}

TEST_F(ProgressTest, FeatsInALevelEarnTheirAchievements) {
  const auto checkWin = [] {
    Rules().CheckDamageTaken();
    Rules().CheckDeadCivilCount();
    Rules().CheckIfOnlyUsedBomb();
    Rules().CheckIfFinishedWithOnlyKillingCivils();
    return TakeEarned();
  };
  EXPECT_THAT(checkWin(), ElementsAre(3, 5));
  AchievementModule::Counters() = {.DamageTaken = 1, .UsedOnlyBomb = false, .UsedBombCount = 1};
  // Three is the CivilCount of the levels in this fixture.
  for (int dead = 0; dead < 3; ++dead) Dispatch(TrooperEvent::PreCivilDead);
  EXPECT_THAT(checkWin(), ElementsAre(20));
  // One dead enemy is enough to lose achievement 20, while 10 now holds. The counters set above
  // stay in force, since TakeEarned clears only the achievements.
  Get<IGameModel>().DeadEnemyCount = 1;
  EXPECT_THAT(checkWin(), ElementsAre(10));

  const auto fight = [](int kills) {
    Rules().KilledWithBomb(kills);
    Rules().KillCombo(kills);
    Rules().CheckAllTroopersDead(kills);
    // Drone kills are reported one by one and add up. ResetDrone ends the count, so that one fight
    // does not carry over into the next.
    for (int bomb = 0; bomb < kills; ++bomb) Rules().KilledWithDrone(1);
    Rules().ResetDrone();
    return TakeEarned();
  };
  // A grenade that goes off once the level is left finds the squad disbanded, and has bombed nobody of it.
  EXPECT_THAT(fight(0), IsEmpty());
  // With a squad of one, achievement 14 comes at one kill and not at two or three.
  Get<ITeamModel>().Assign("char01");
  EXPECT_THAT(fight(1), ElementsAre(14));
  EXPECT_THAT(fight(2), ElementsAre(6));
  EXPECT_THAT(fight(3), ElementsAre(6, 18, 19));
}

}  // namespace
}  // namespace game
