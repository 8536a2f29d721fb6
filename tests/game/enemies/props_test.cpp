/*
 * Destroys barrels, vehicles, towers, barricades and tires by gunfire, grenade or direct damage,
 * and checks the blasts, wrecks, events and statistics that follow. A test places its things with
 * LandAmong, starts to Watch an event, acts, lets time pass and then reads what was heard. Watch
 * has to come before the act, since it collects only what is sent after it. The last tests turn to
 * the escort helicopter, the radar and the arrow that points at a target.
 */
#include "engine/nav/nav.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/props/destroy_object.h"
#include "game/enemies/props/destructible.h"
#include "game/enemies/props/level_props.h"
#include "game/model/statistics/statistic_model.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"
#include "tests/game/enemies/fight_test.h"

namespace {

using namespace game;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class PropsTest : public FightTest {
 protected:
  // Keeps the order in which the events were heard. The payload of each must be a std::string.
  static std::vector<std::string> Ids(const std::vector<Event>& events) {
    std::vector<std::string> ids;
    for (const Event& event : events) ids.push_back(event.As<std::string>());
    return ids;
  }

  // The captain fires only on this call, and the 0.8 s give the shot time to take effect before
  // the caller checks anything.
  void Shoot(const Ref<Object>& target) {
    Captain()->Get<FireBehaviour>()->Fire(target);
    Pass(0.8);
  }

  // Drops a grenade from 2 m above the point, without the captain's part, and waits for it to go
  // off.
  void Bomb(Vec3 point) {
    Grenade::Get(point + kUp * 2.f, point);
    Pass(2);
  }
};

TEST_F(PropsTest, AShotBarrelSetsOffAChainOfBlasts) {
  LandAmong(R"({"template": "Barrel", "at": [7, 7]}, {"template": "FuelTank", "at": [8, 7], "health": 150},
               {"template": "Truck", "at": [9.75, 7], "health": 80}, {"template": "Mast", "at": [9.75, 5.75], "health": 1000})");
  const auto& destroyed = Watch(GamePlayEvent::DestroyedObject);
  const auto barrel = Named("Barrel");
  const auto truck = Named("Truck")->Get<Truck>();
  Shoot(barrel);
  EXPECT_THAT(Ids(destroyed), ElementsAre("FuelTank", "Truck", ""));
  // Two blasts reach the mast, each fading evenly from 300 at its centre to nothing at 10 m. The
  // truck is 1.25 cells or 5 m away and takes 150. The tank is 7 m and 5 m off along the axes,
  // about 8.6 m, and takes about 42, which leaves about 808. The barrel, some 12 m away, adds
  // nothing.
  EXPECT_NEAR(Health(Named("Mast")).Health(), 1000 - 150 - 300 * (1 - std::hypot(7.f, 5.f) / 10), 0.1f);
  EXPECT_EQ(Get<IStatisticModel>().GetStat(StatType::DestroyedTruck), 1);
  EXPECT_EQ(truck->Model->mesh, truck->DestroyedMesh);
  // The smoke starts late: it is still off when Shoot returns and on a second later.
  EXPECT_FALSE(truck->SmokeEffect->IsPlaying());
  Pass(1);
  EXPECT_TRUE(truck->SmokeEffect->IsPlaying());
  EXPECT_FALSE(barrel);
}

TEST_F(PropsTest, ATowerTakesItsSniperAlongWithoutAKill) {
  LandAmong(R"({"template": "Tower", "at": [7, 6]})");
  const auto& deaths = Watch(TrooperEvent::EnemyDied);
  const auto sniper = Named("Sniper");
  EXPECT_EQ(sniper->LocalScale(), kOne);
  // Waits until the sniper has hit the captain, so that he is known to be in action before his
  // tower falls.
  EXPECT_TRUE(PassUntil([] { return DamageToCaptain() > 0; }, 10));
  Kill(Named("Tower"));
  EXPECT_FALSE(sniper->IsActive());
  EXPECT_THAT(deaths, IsEmpty());
  EXPECT_EQ(Get<IStatisticModel>().GetStat(StatType::DestroyedTower), 1);
}

// The tank's blast brings the tower down within its own, and both reach the sniper.
TEST_F(PropsTest, ASniperReachedByAChainOfBlastsIsRemovedAndDropsHisItemOnce) {
  LandAmong(R"({"template": "Tower", "at": [7, 6], "health": 1}, {"template": "FuelTank", "at": [8, 6]})");
  const auto& deaths = Watch(TrooperEvent::EnemyDied);
  const auto& drops = Watch(GamePlayEvent::SendCollectible);
  const auto sniper = Named("Sniper");
  // Gives him something to drop, so that being removed twice would show as two drops.
  sniper->Get<Enemy>()->DropItemType = CollectibleType::Health;
  Pass(1);
  Kill(Named("FuelTank"));
  EXPECT_EQ(Get<IStatisticModel>().GetStat(StatType::DestroyedTower), 1);
  EXPECT_FALSE(sniper->IsActive());
  EXPECT_THAT(drops, SizeIs(1));
  EXPECT_THAT(deaths, IsEmpty());
}

TEST_F(PropsTest, ADestroyQuestArmsWhatIsInertAndPassesOverWrecks) {
  LandAmong(R"({"template": "Mast", "at": [7, 7], "inert": true}, {"template": "QuestBarrel", "at": [3, 11]},
               {"template": "Truck", "at": [13, 1]})");
  const auto& announced = Watch(GamePlayEvent::DestroyObjectBorn);
  const auto mast = Named("Mast"), barrel = Named("QuestBarrel");
  // The truck is a wreck before the quest is enabled, which is why it is missing from the ids
  // announced below.
  Kill(Named("Truck"));
  Bomb(At(4, 7));
  Bomb(At(2, 11));
  // The mast is still inert here, so it has lost no health. After EnableDestroyObjects a single
  // shot hurts it.
  EXPECT_EQ(Health(mast).GetNormalizedHealth(), 1);
  ASSERT_TRUE(barrel);

  Dispatch(GamePlayEvent::EnableDestroyObjects);
  EXPECT_THAT(Ids(announced), ElementsAre("Mast", "Barrel"));
  Shoot(mast);
  EXPECT_LT(Health(mast).GetNormalizedHealth(), 1);
  Shoot(barrel);
  Pass(1);
  EXPECT_FALSE(barrel);
}

TEST_F(PropsTest, ABarricadeYieldsOnlyToABlastAndAPanelFallsOnce) {
  LandAmong(R"({"template": "Barricade", "at": [7, 7]}, {"template": "TargetPanel", "at": [11, 11], "yaw": 90})");
  Dispatch(GamePlayEvent::EnableDestroyObjects);
  const auto& destroyed = Watch(GamePlayEvent::DestroyedObject);
  const auto& booms = Watch(GamePlayEvent::Boom);
  // The barricade takes a bullet and the panel two, yet just one event is heard: the panel's, from
  // the shot that felled it.
  Shoot(Named("Barricade"));
  Shoot(Named("TargetPanel"));
  Shoot(Named("TargetPanel"));
  EXPECT_THAT(Ids(destroyed), ElementsAre("TargetPanel"));
  EXPECT_THAT(booms, IsEmpty());
  // Up().y is 1 for an upright panel and 0 for one lying flat. Below 0.2 it has tipped by more
  // than about 78 degrees.
  EXPECT_LT(Named("TargetPanel")->Find("Model")->Up().y, 0.2f);

  // While the barricade stands, there is no walkable point within half a metre of its centre. The
  // blast 4 m away has to open the way again.
  EXPECT_FALSE(Nav::NearestPoint(At(7, 7), 0.5f));
  Bomb(At(7, 6));
  Pass(1);
  EXPECT_TRUE(Nav::NearestPoint(At(7, 7), 0.5f));
}

TEST_F(PropsTest, ABlastClearsTheRoadOnce) {
  // The spots are 7.2 m from the tire on the captain's side, right on it, and about 2.8 m off at a
  // slant, so it is pushed in different directions.
  for (const Vec2 spot : {Vec2(7, 5.8f), Vec2(7, 4), Vec2(6.5f, 4.5f)}) {
    SCOPED_TRACE(fmt::format("bombed at {}, {}", spot.x, spot.y));
    // It fills a pass from wall to wall, and must not stay wedged there.
    LandAmong(R"({"template": "Tire", "at": [7, 4]}, {"template": "CliffBlock", "at": [5.5, 4], "scale": [4, 1, 12]},
                 {"template": "CliffBlock", "at": [8.5, 4], "scale": [4, 1, 12]})");
    const auto& cleared = Watch(GamePlayEvent::RoadClear);
    const auto tire = Named("Tire");
    // Left alone for 3 s, the tire must not report a clear road by merely settling.
    Pass(3);
    EXPECT_THAT(cleared, IsEmpty());
    Bomb(At(spot.x, spot.y));
    EXPECT_THAT(cleared, SizeIs(1));
    EXPECT_FALSE(tire);
  }
}

TEST_F(PropsTest, ATireThatLeavesTwoThingsInOneFrameReportsOnce) {
  LandAmong(R"({"template": "Tire", "at": [7, 4]})");
  const auto& cleared = Watch(GamePlayEvent::RoadClear);
  const auto tire = FindComponent<TireView>();
  // No frame runs between the two events, so the second arrives before anything put off to the
  // next frame could stop it.
  for (int contact = 0; contact < 2; ++contact) tire->Dispatch(TireEvent::Completed);
  EXPECT_THAT(cleared, SizeIs(1));
}

TEST_F(PropsTest, EnemiesShootTheHelicopterDownAndTheLevelIsLost) {
  LandAmong(R"({"template": "EscortHelicopter", "at": [7, 2], "health": 250}, {"template": "Sniper", "at": [2, 0]})");
  const auto& failed = Watch(GamePlayEvent::Failed);
  // The captain does not fire, so it is the sniper who brings the helicopter down.
  ASSERT_TRUE(PassUntil([] { return IsOpen("FailScreen"); }));
  EXPECT_THAT(failed, SizeIs(1));
  const auto helicopter = Named("EscortHelicopter")->Get<EscortHelicopter>();
  EXPECT_EQ(helicopter->Model->mesh, helicopter->DestroyMesh);
}

TEST_F(PropsTest, TheRadarTurnsOnceRepairedAndTheArrowKeepsItsTarget) {
  LandAmong(R"({"template": "Radar", "at": [12, 11]})");
  const auto dish = Named("Dish");
  Dispatch(GamePlayEvent::InteractionCompleted, "Rescue");
  Pass(0.5);
  Dispatch(GamePlayEvent::InteractionCompleted, "Repair");
  Pass(0.5);
  // The dish has turned for the 0.5 s since the repair. Had the rescue started it, it would have
  // turned for twice as long.
  EXPECT_NEAR(dish->Euler().y, 90, 1);

  // A second arrow that has been sent neither ShowArrow nor HideArrow. It is destroyed before the
  // scene's own arrow is looked up.
  const Ref<Object> untold = Template::Load("Arrow").InstantiateUnder(Named("Arrow")->Parent());
  untold->Find("Model")->SetActive(true);
  Pass(0.1);
  EXPECT_TRUE(untold->Find("Model")->IsActive()) << "until the quests show or hide it, it looks as the scene has it";
  untold->Destroy();

  const auto arrow = Named("Arrow");
  const auto model = arrow->Find("Model");
  arrow->Get<Arrow>()->Target = nullptr;
  Dispatch(GamePlayEvent::ShowArrow);
  EXPECT_TRUE(arrow->IsActive());
  EXPECT_FALSE(model->IsActive()) << "nothing to point at";

  Dispatch(GamePlayEvent::ShowArrow, Named("Radar"));
  Dispatch(GamePlayEvent::HideArrow);
  EXPECT_FALSE(arrow->IsActive());
  // Sent without a target, ShowArrow goes back to the one given before the arrow was hidden.
  Dispatch(GamePlayEvent::ShowArrow);
  Frames(2);
  EXPECT_TRUE(model->IsActive());
  // The radar is 5 cells from the captain straight along x, which is a yaw of 90.
  EXPECT_NEAR(arrow->Euler().y, 90, 3);
}

TEST_F(PropsTest, OnceShownTheArrowHidesAsSoonAsItsTargetIsGone) {
  LandAmong(R"({"template": "Barrel", "at": [12, 11]}, {"template": "Radar", "at": [2, 11]})");
  const auto arrow = Named("Arrow");
  const auto model = arrow->Find("Model");
  Dispatch(GamePlayEvent::ShowArrow, Named("Barrel"));
  Frames();
  ASSERT_TRUE(model->IsActive());

  Named("Barrel")->Destroy();
  Frames(2);
  EXPECT_TRUE(arrow->IsActive());
  EXPECT_FALSE(model->IsActive()) << "it pointed at nothing";
  // Asking again without a target must not bring the model back, as the remembered one no longer
  // exists.
  Dispatch(GamePlayEvent::ShowArrow);
  Frames(2);
  EXPECT_FALSE(model->IsActive());

  Dispatch(GamePlayEvent::ShowArrow, Named("Radar"));
  Frames(2);
  EXPECT_TRUE(model->IsActive());
  // This radar lies 5 cells the other way along x, hence 270.
  EXPECT_NEAR(arrow->Euler().y, 270, 3);
}

}  // namespace
