/*
 * Plays civilians and hostages in small levels and checks how they move, die, get rescued and
 * count towards the result. A test places units as JSON, finds them by name, acts through damage,
 * taps or dispatched events, and lets simulated time pass. Watch collects events from the moment
 * it is called, so it comes before the action under test. Several waits stop just short of a delay
 * and then step just past it, to pin the moment down.
 */
#include "engine/nav/nav.h"
#include "game/enemies/bystanders/hostage.h"
#include "game/model/achievements/achievement_module.h"
#include "game/model/missions/result_model.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/squad/weapons/fire_behaviour.h"
#include "tests/game/enemies/fight_test.h"

namespace {

using namespace game;
using testing::IsEmpty;
using testing::SizeIs;

using BystanderTest = FightTest;

// The order matters: the tests take the manager's children by index, with "First" at 0.
constexpr auto kTwoHostages = R"({"template": "Hostage", "at": [8, 10], "id": "First"},
                                 {"template": "Hostage", "at": [6, 10], "id": "Second"})";

TEST_F(BystanderTest, ACivilianStrollsNearHomeAndRunsOnceABulletPasses) {
  LandAmong(R"({"template": "Civil", "at": [9, 10], "wander": 2},
               {"template": "Civil", "name": "Static", "at": [4, 10], "Civil": {"IsStatic": true}},
               {"template": "Truck", "at": [12, 11]})");
  const auto civil = Named("Civil");
  float farthest = 0;
  // The comma expression records the distance and yields false, so the full 60 seconds run and the
  // farthest point is kept.
  PassUntil([&] { return farthest = std::max(farthest, Distance(civil->Position(), At(9, 10))), false; }, 60);
  // The stroll radius is 2, with 0.2 allowed on top; the lower bound proves that it walks at all.
  EXPECT_THAT(farthest, testing::AllOf(testing::Gt(0.5f), testing::Lt(2.2f)));
  EXPECT_LT(Distance(Named("Static")->Position(), At(4, 10)), 0.01f);
  EXPECT_FLOAT_EQ(civil->Get<NavAgent>()->Speed, 2.5f);

  // Aimed at the truck beyond, so that the shot frightens the civilian without being meant for it.
  Captain()->Get<FireBehaviour>()->Fire(Named("Truck"));
  Pass(1);
  EXPECT_FLOAT_EQ(civil->Get<NavAgent>()->Speed, 6);
}

TEST_F(BystanderTest, ADeadCivilianCountsAtOnceAndCostsScoreEightSecondsLater) {
  LandAmong(R"({"template": "Civil", "at": [9, 10], "wander": 12})");
  const auto civil = Named("Civil");
  Health(civil).Damage(1, true, false);
  // Read after a single point of damage: the radius is 5, although the placement asks for 12.
  EXPECT_EQ(civil->Get<Civil>()->WanderRadius, 5);
  EXPECT_EQ(civil->Get<Civil>()->Time, 2);

  Kill(civil);
  // A level won while the body still lies there knows of the death.
  EXPECT_EQ(Get<IGameModel>().DeadCivilCount, 1);
  EXPECT_EQ(AchievementModule::Counters().DeadCivil, 1);
  // 7.8 and 8.2 seconds lie on either side of the delay. The death is in the game model from the
  // start, but reaches the result only with the second step.
  Pass(7.8);
  EXPECT_EQ(Get<IResultModel>().CivilDead, 0);
  Pass(0.4);
  EXPECT_EQ(Get<IResultModel>().CivilDead, 1);
  EXPECT_EQ(Get<IGameModel>().DeadCivilCount, 1);
  EXPECT_FALSE(civil);
}

TEST_F(BystanderTest, CiviliansAreCountedAfterThreeRealSeconds) {
  Load(R"({"place": [{"template": "Civil", "at": [1, 1]}, {"template": "Civil", "at": [3, 1]}]})");
  const auto& counts = Watch(GamePlayEvent::CivilCount);
  // The count must arrive although scaled time stands still.
  Time::SetScale(0);
  Pass(3.2);
  ASSERT_THAT(counts, SizeIs(1));
  EXPECT_EQ(counts[0].As<int>(), 2);
}

TEST_F(BystanderTest, OnlyLivingHostagesAreRescuedAndTheyFollow) {
  LandAmong(kTwoHostages);
  const auto& rescued = Watch(GamePlayEvent::Rescued);
  const auto hostages = Named("HostageManager")->Children();
  Kill(hostages[1]);
  // An interaction that is no rescue, so nobody may follow even though the captain moves away.
  Dispatch(GamePlayEvent::InteractionCompleted, "Info1");
  Teleport(At(7, 3));
  Pass(5);
  EXPECT_THAT(rescued, IsEmpty());
  EXPECT_GT(FromCaptain(hostages[0]), 25);

  Dispatch(GamePlayEvent::InteractionCompleted, "Rescue");
  // One hostage is dead and the other already free, so the second rescue finds nobody and the
  // event stays single.
  Dispatch(GamePlayEvent::InteractionCompleted, "IntroRescue");
  ASSERT_THAT(rescued, SizeIs(1));
  EXPECT_EQ(rescued[0].As<std::string>(), "First");
  EXPECT_EQ(Get<IStatisticModel>().GetStat(StatType::RescueHostage), 1);
  EXPECT_EQ(hostages[0]->tag, "Trooper");
  Pass(12);
  EXPECT_LE(FromCaptain(hostages[0]), 6);

  Dispatch(GamePlayEvent::TimeOut);
  EXPECT_EQ(hostages[0]->Get<NavAgent>()->Speed, 8);
}

TEST_F(BystanderTest, ATapOnAHostageWalksTheSquadToWhereSheStands) {
  LandAmong(R"({"template": "Hostage", "at": [7, 8]})");
  const auto& moves = Watch(TrooperEvent::Move);
  const auto& healthShown = Watch(GamePlayEvent::ShowHealth);
  const auto hostage = Named("Hostage");
  for (const bool rescued : {false, true}) {
    SCOPED_TRACE(rescued ? "freed" : "captive");
    // The second round frees her first; a tap must mean the same before and after.
    if (rescued) Dispatch(GamePlayEvent::InteractionCompleted, "Rescue");
    const std::size_t before = moves.size();
    TapAt(hostage->Position() + kUp * 1.8f);
    // The tap must not be taken as a request to show health.
    EXPECT_THAT(healthShown, IsEmpty());
    ASSERT_GT(moves.size(), before);
    EXPECT_LT(Distance(moves.back().As<Vec3>(), hostage->Position()), 4);
  }
}

// Her body's layer differs from a trooper's only for a tap.
TEST_F(BystanderTest, AFreedHostageDrawsFireAndTakesPickups) {
  // The tiny sensor keeps the soldier from finding targets by itself, so the shot ordered below is
  // what hurts her.
  LandAmong(R"({"template": "Hostage", "at": [7, 8]}, {"template": "Pickup", "type": "Health", "at": [4, 8]},
               {"template": "Soldier", "at": [10, 8], "set": {"Sensor": {"SphereCollider": {"Radius": 0.1}}}})");
  const auto& collected = Watch(GamePlayEvent::ItemCollected);
  const auto hostage = Named("Hostage");
  Dispatch(GamePlayEvent::InteractionCompleted, "Rescue");
  const float health = Health(hostage).Health();
  Named("Soldier")->Get<Enemy>()->Fire(hostage);
  Pass(2);
  EXPECT_LT(Health(hostage).Health(), health);

  hostage->SetPosition(At(4, 8));
  Pass(0.5);
  EXPECT_THAT(collected, SizeIs(1));
}

TEST_F(BystanderTest, TheLastHostagesDeathLosesTheLevel) {
  LandAmong(kTwoHostages);
  const auto& failed = Watch(GamePlayEvent::Failed);
  const auto hostages = Named("HostageManager")->Children();
  Kill(hostages[0]);
  // Freeing her does not end the risk: once the other is dead, her death still loses the level.
  Dispatch(GamePlayEvent::InteractionCompleted, "Rescue");
  EXPECT_THAT(failed, IsEmpty());
  Kill(hostages[1]);
  EXPECT_THAT(failed, SizeIs(1));
  EXPECT_EQ(Get<IGameModel>().GetFailType(), FailType::HostageDead);
  EXPECT_TRUE(PassUntil([] { return IsOpen("FailScreen"); }));
}

}  // namespace
