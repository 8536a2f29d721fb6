/*
 * Checks how enemies are counted, brought in by bases, and reused from pools. Most tests place
 * soldiers or a base with LandAmong, kill what Brought lists and let time pass to see whether and
 * when more come. Times are chosen to fall just before and just after the moment something is due.
 * The bases run under a defend quest, while the counting tests use a quest to kill all.
 */
#include "engine/nav/nav.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/spawning/enemy_base.h"
#include "game/enemies/spawning/enemy_manager.h"
#include "game/level/popups/remaining_enemy_pointers.h"
#include "tests/game/enemies/fight_test.h"

namespace {

using namespace game;
using testing::IsEmpty;
using testing::SizeIs;

constexpr auto kDefend = R"({"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "Defend", "MetaKey": "GoToInfo"}]})";
constexpr auto kKillAll =
    R"({"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "KillAll", "MetaKey": "GoToInfo"}]})";
// All three stand in row 0, at least 44 m from the captain at [7, 11].
constexpr auto kThreeFarSoldiers = R"({"template": "Soldier", "at": [0, 0]}, {"template": "Soldier", "at": [3, 0]},
                                      {"template": "Soldier", "at": [6, 0]})";

class SpawningTest : public FightTest {
 protected:
  // Builds a new list of the living on each call, so index 0 is another enemy after each kill.
  static std::vector<Ref<Object>> Brought() { return LivingEnemies(Named("EnemyManager")); }
  // Needs a base in the level, since the result is dereferenced unchecked.
  static EnemyBase& Base() { return *FindComponent<EnemyBase>(); }
};

TEST_F(SpawningTest, EarlyKillsCountTowardsTheAnnouncedTotal) {
  LandAmong(kThreeFarSoldiers, kKillAll);
  const auto& counts = Watch(GamePlayEvent::EnemyCount);
  const auto& cleared = Watch(GamePlayEvent::AllEnemiesKilled);
  const auto& won = Watch(GamePlayEvent::LevelCompleted);
  // One soldier dies before the total is announced. The total must still be 3, not the 2 left
  // alive.
  Kill(Brought()[0]);
  Pass(1);
  ASSERT_THAT(counts, SizeIs(1));
  EXPECT_EQ(counts[0].As<int>(), 3);

  Kill(Brought()[0]);
  Pass(15);
  EXPECT_THAT(won, IsEmpty());
  EXPECT_THAT(cleared, IsEmpty());
  Kill(Brought()[0]);
  // AllEnemiesKilled is heard within the last kill itself, with no frame run in between.
  // LevelCompleted may take longer.
  EXPECT_THAT(cleared, SizeIs(1));
  EXPECT_TRUE(PassUntil([&] { return !won.empty(); }));
}

TEST_F(SpawningTest, ADeathBeforeTheLandingCountsTowardsTheAnnouncedTotal) {
  // Load is used instead of LandAmong because that would skip the intro, and this death has to
  // come before the landing.
  Load(fmt::format(R"({{"place": [{}], "mission": {}}})", kThreeFarSoldiers, kKillAll));
  const auto& counts = Watch(GamePlayEvent::EnemyCount);
  Frames();
  Kill(Brought()[0]);
  ASSERT_TRUE(PassUntil([&] { return !counts.empty(); }, 10));
  EXPECT_EQ(counts[0].As<int>(), 3);
}

TEST_F(SpawningTest, PointersComeAMinuteAfterTheLastDeath) {
  LandAmong(kThreeFarSoldiers);
  Kill(Brought()[0]);
  Pass(30);
  Kill(Brought()[0]);
  // The deaths are at 0 s and 30 s, so this is second 89. A minute counted from the first death
  // would have ended at 60, which shows that the second one began the wait anew. The next check is
  // at 91.
  Pass(59);
  EXPECT_FALSE(FindComponent<RemainingEnemyPointers>());
  Pass(2);
  EXPECT_TRUE(FindComponent<RemainingEnemyPointers>());
}

TEST_F(SpawningTest, ANormalBaseStartsOnceAndRefillsUntilTimeIsUp) {
  LandAmong(R"({"template": "NormalBase", "at": [7, 0], "yaw": 180, "count": 3})", kDefend);
  Dispatch(TrooperEvent::CreateTeam);
  Pass(12);
  EXPECT_THAT(Brought(), SizeIs(3));
  // CreateTeam was sent by hand above. A base that started more than once would exceed its count
  // of 3.
  EXPECT_EQ(FindComponent<EnemyManager>()->MaxEnemyCount, 3);
  EXPECT_GT(DamageToCaptain(), 0) << "they find the squad from beyond their sensors";

  Kill(Brought()[0]);
  Pass(4.2);
  EXPECT_THAT(Brought(), SizeIs(3));
  // The gap was filled within 4.2 s, and 7 s more must not push the number past the limit.
  Pass(7);
  EXPECT_THAT(Brought(), SizeIs(3));

  Dispatch(GamePlayEvent::TimeOut);
  Kill(Brought()[0]);
  Pass(4.2);
  // The same 4.2 s that brought a replacement before now bring none.
  EXPECT_THAT(Brought(), SizeIs(2));
}

TEST_F(SpawningTest, AnAreaBaseRefillsOnlyOnceTheSquadHasLeftIt) {
  LandAmong(R"({"template": "AreaBase", "at": [7, 2], "waves": [{"SniperRatio": 1, "MaxEnemyCount": 2}]})", kDefend);
  Pass(4);
  ASSERT_THAT(Brought(), SizeIs(2));
  EXPECT_EQ(Brought()[0]->Get<Enemy>()->Type(), EnemyType::Sniper);
  // At 4 m a cell, 8 m is two cells from the base.
  EXPECT_LT(Distance(Brought()[0]->Position(), At(7, 2)), 8);
  EXPECT_NE(Brought()[0]->Position(), Brought()[1]->Position());

  Teleport(At(7, 4));
  Kill(Brought()[0]);
  // The squad stands two cells from the base, and these 10 s do not count towards the refill. It
  // comes between 4.5 s and 9.1 s after the squad has left.
  Pass(10);
  Teleport(At(7, 11));
  Pass(4.5);
  EXPECT_THAT(Brought(), SizeIs(1));
  Pass(4.6);
  EXPECT_THAT(Brought(), SizeIs(2));
}

TEST_F(SpawningTest, ACaveFillsUpOnlyForATrooperAndOnlyWhenRested) {
  LandAmong(R"({"template": "CaveBase", "at": [7, 1], "yaw": 180, "waves": [{"BigRatio": 1, "MaxEnemyCount": 3}]})",
            kDefend);
  Pass(8);
  ASSERT_THAT(Brought(), SizeIs(3));
  EXPECT_FLOAT_EQ(Brought()[0]->LocalScale().x, 1.2f) << "the first spawn of each copy starts it";
  Kill(Brought()[0]);
  Kill(Brought()[0]);

  // Steps up to the cave and out again, then gives it 5 s to answer.
  const auto visit = [this] {
    Teleport(At(7, 4));
    Teleport(At(7, 11));
    Pass(5);
  };
  visit();
  // The first visit came too soon after the last spawn and brings nobody, and neither does waiting
  // 100 s. Only a visit after that rest fills the cave back to 3.
  Pass(100);
  EXPECT_THAT(Brought(), SizeIs(1));
  visit();
  EXPECT_THAT(Brought(), SizeIs(3));

  const auto blocker = Named("Blocker")->Get<NavObstacle>();
  // The blocker closes the cave's ground to navigation while a trooper is this near, 5.6 m from
  // the base, and opens it when he goes.
  Teleport(At(7, 2.4f));
  EXPECT_TRUE(blocker->IsEnabled());
  Teleport(At(7, 11));
  EXPECT_FALSE(blocker->IsEnabled());
}

TEST_F(SpawningTest, RowsWeighTheTypesAndTheLastRowHolds) {
  LandAmong(R"({"template": "AreaBase", "at": [7, 2], "waves": [
      {"MaxEnemyCount": 2}, {"WarriorRatio": 2, "BigRatio": 1, "MaxEnemyCount": 5}]})",
            kDefend);
  Pass(5);
  EXPECT_THAT(Brought(), IsEmpty()) << "the first row has no type";
  EXPECT_EQ(Base().State, EnemyBaseState::Ready);

  // The first level-up moves on to the second row and the second finds no further row, so it
  // stays. Ratios 2 and 1 become two Warrior entries and one Big.
  for (int levelUps = 0; levelUps < 2; ++levelUps) {
    Level().Dispatch(GamePlayEvent::EnemyBaseLevelUp, EnemyTypeMap());
    EXPECT_THAT(Base().EnemyTypeList,
                testing::ElementsAre(PoolEnemyTypes::Warrior, PoolEnemyTypes::Warrior, PoolEnemyTypes::Big));
    EXPECT_EQ(Base().MaxEnemyCount, 5);
  }
  Base().EnemySpawn(2);
  Pass(3);
  EXPECT_THAT(Brought(), IsEmpty()) << "the map has no record";
}

TEST_F(SpawningTest, APooledEnemyComesBackWholeAndThePoolsEndWithTheLevel) {
  LandAmong("");
  Enemy::Pool(1);
  PoolEnemyVo vo{.SpawnPos = At(10, 11), .Transform = Named("EnemyManager"), .Id = "1", .PoolKey = kSoldierPool};
  const auto& drops = Watch(GamePlayEvent::SendCollectible);
  const Ref<Object> enemy = Enemy::Get(vo);
  ASSERT_TRUE(enemy);
  // The pool holds one soldier and he is out, so a second request gives nothing and is logged.
  EXPECT_FALSE(Enemy::Get(vo));
  EXPECT_TRUE(WasLogged("No object in pool with key . Increase pool count."));

  enemy->Get<Enemy>()->DropItemType = CollectibleType::Health;
  Frames(2);
  Kill(enemy);
  // Long enough for the dead soldier to go back to the pool, so that the next Get hands out the
  // same object.
  Pass(6.2);
  EXPECT_THAT(drops, IsEmpty());
  const float before = DamageToCaptain();
  vo.EnemyHealth = 77;
  ASSERT_EQ(Enemy::Get(vo), enemy);
  Pass(4);
  EXPECT_EQ(Health(enemy).Health(), 77);
  // The body has to be level with the captain again, whatever his death did to it.
  EXPECT_NEAR(enemy->Get<Enemy>()->BodyModel->object->Position().y, Captain()->Position().y, 0.01f);
  EXPECT_GT(DamageToCaptain(), before);

  Dispatch(GamePlayEvent::ClearLevel);
  Pass(1);
  // No sniper was ever taken out, so an empty result means that the pool itself is gone.
  EXPECT_FALSE(Enemy::Get({.PoolKey = kSniperPool}));
}

}  // namespace
