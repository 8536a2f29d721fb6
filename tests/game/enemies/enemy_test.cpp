/*
 * Lets each kind of enemy fight a squad and checks its distance, pace of fire, aim, death, drops
 * and equipment. Levels are described in JSON, where single components can be overridden to
 * isolate one behaviour. The tests then move the captain or the enemy and pass simulated time
 * until something happens. Shots are seen through the projectile pools: a falling parked count
 * means that one was launched. Launches makes the units it watches immortal and leaves them so,
 * which later steps of a test have to undo.
 */
#include "engine/nav/nav.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/sensors/enemy_sensor.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/item_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/trooper_model.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/bullet.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"
#include "tests/game/enemies/fight_test.h"

namespace {

using namespace game;
using testing::IsEmpty;
using testing::SizeIs;

class EnemyTest : public FightTest {
 protected:
  /// The moments at which a pool of projectiles gave one out, over that many seconds.
  template <class Projectile>
  std::vector<double> Launches(double seconds) {
    // Counts at most one launch a step, because it compares the pool between steps. A projectile
    // that returns in the step in which another leaves would hide it.
    std::vector<double> moments;
    int parked = Projectile::ParkedCount();
    PassUntil(
        [&] {
          // No blast may end the watch.
          Health(Captain()).GodMod = true;
          // Renewed at every step, so enemies that appear during the watch are covered too.
          for (const auto& enemy : LivingEnemies(Named("EnemyManager"))) Health(enemy).GodMod = true;
          if (Projectile::ParkedCount() < parked) moments.push_back(Time::Now());
          parked = Projectile::ParkedCount();
          return false;
        },
        seconds);
    return moments;
  }
};

TEST_F(EnemyTest, ASoldierChasesKeepsItsDistanceAndFires) {
  LandAmong(R"({"template": "Soldier", "at": [11, 11]})");
  const auto soldier = Named("Soldier");
  Pass(4);
  EXPECT_NEAR(FromCaptain(soldier), 10, 2);
  EXPECT_GT(DamageToCaptain(), 0);

  // Three metres is too close, so the soldier has to back away to about ten again.
  Teleport(soldier->Position() - kRight * 3.f);
  Pass(3);
  EXPECT_NEAR(FromCaptain(soldier), 10, 2);
}

// Within its sensor but beyond 15 m a soldier closes in without firing.
TEST_F(EnemyTest, ASoldierFiresOnlyWithinFifteenMetres) {
  LandAmong(R"({"template": "Soldier", "at": [7, 7]})");
  const auto soldier = Named("Soldier");
  const Vec3 away = Normalized(At(7, 7) - At(7, 11));
  // Just beyond and just within the 15 m, both inside the sensor.
  for (const auto& [metres, fires] : {std::pair(16.5f, false), {14.f, true}}) {
    SCOPED_TRACE(metres);
    int shots = 0;
    int parked = Bullet::ParkedCount();
    PassUntil(
        [&] {
          // Put back at every step, since the soldier would otherwise walk into range and spoil
          // the first case.
          soldier->SetPosition(Captain()->Position() + away * metres);
          shots += Bullet::ParkedCount() < parked;
          parked = Bullet::ParkedCount();
          return false;
        },
        3);
    EXPECT_EQ(shots > 0, fires) << shots;
  }
}

TEST_F(EnemyTest, ASoldierSleepsOutOfViewAndWandersWithoutATarget) {
  // The tiny sensor leaves it without a target even when the captain is near.
  LandAmong(R"({"template": "Soldier", "at": [7, 14], "set": {"Sensor": {"SphereCollider": {"Radius": 0.1}}}})");
  const auto soldier = Named("Soldier");
  // Far enough to put the soldier out of view; it must then not move at all, hence the exact
  // comparison below.
  Teleport(At(7, 0));
  Pass(2);
  const Vec3 post = soldier->Position();
  Pass(3);
  EXPECT_EQ(soldier->Position(), post);

  Teleport(At(7, 12));
  EXPECT_TRUE(PassUntil([&] { return Distance(soldier->Position(), post) > 2; }, 10));
  EXPECT_FLOAT_EQ(soldier->Get<NavAgent>()->Speed, 2.5f);
  EXPECT_EQ(DamageToCaptain(), 0);
}

TEST_F(EnemyTest, ASoldierTurnsOnTheNextTrooperWhenOneDies) {
  // The huge health keeps the squad from ending the fight before both troopers are dead.
  Land(R"({"place": [{"template": "Soldier", "at": [10, 11], "health": 1e6, "damage": 2}]})", 2);
  const auto& killed = Watch(TrooperEvent::Killed);
  ASSERT_TRUE(PassUntil([&] { return killed.size() == 2; }, 40));
}

TEST_F(EnemyTest, AHitAlertsTheEnemiesNearby) {
  LandAmong(
      R"({"template": "Soldier", "name": "Hit", "at": [0, 0]}, {"template": "Soldier", "name": "Near", "at": [4, 0]},
               {"template": "Soldier", "name": "Far", "at": [14, 0]})");
  Health(Named("Hit")).Damage(1, true, false);
  EXPECT_TRUE(Named("Near")->GetInChildren<EnemySensor>()->IsAlerted());
  EXPECT_FALSE(Named("Far")->GetInChildren<EnemySensor>()->IsAlerted());
}

TEST_F(EnemyTest, ABomberThrowsAtItsPaceButNotOnceDead) {
  LandAmong(R"({"template": "Bomber", "at": [10, 11]})");
  const auto throws = Launches<Grenade>(20);
  ASSERT_GE(throws.size(), 3u);
  // Takes the gap between the second and third throw, leaving out the first, which follows the
  // approach.
  EXPECT_NEAR(throws[2] - throws[1], 6.1, 0.3);

  // The next throw is due about 6.1 seconds after the last. Waiting 5.6 stops inside the wind-up,
  // and the three seconds after the kill cover the moment it would have come.
  ASSERT_TRUE(PassUntil([&] { return Time::Now() > throws.back() + 5.6; }));
  // Launches left it immortal, and the kill needs that undone.
  Health(Named("Bomber")).GodMod = false;
  Kill(Named("Bomber"));
  EXPECT_THAT(Launches<Grenade>(3), IsEmpty()) << "it died in the wind-up";
}

TEST_F(EnemyTest, ARocketManFiresAtItsPaceAndHits) {
  LandAmong(R"({"template": "RpgGuy", "at": [10, 11]})");
  const auto rockets = Launches<Rocket>(14);
  ASSERT_GE(rockets.size(), 2u);
  EXPECT_NEAR(rockets[1] - rockets[0], 6.1, 0.3);
  // Also left over from Launches; without this the rocket could not hurt the captain.
  Health(Captain()).GodMod = false;
  EXPECT_TRUE(PassUntil([] { return DamageToCaptain() > 0; }, 8));
}

TEST_F(EnemyTest, ASniperShootsFromOutOfViewAndWhilePausedItsShotsStandStill) {
  LandAmong(R"({"template": "Sniper", "at": [0, 14]})");
  const auto sniper = Named("Sniper");
  Teleport(At(0, 6.5f));
  Pass(2);
  // Damage taken on the way is wiped out, so the next loss must come from a shot fired after this
  // point.
  Health(Captain()).Revert();
  ASSERT_TRUE(PassUntil([] { return DamageToCaptain() > 0; }, 10));
  EXPECT_FALSE(sniper->Get<Enemy>()->BodyModel->IsVisible());
  // It fires without taking a step, unlike a soldier, which closes in first.
  EXPECT_EQ(sniper->Position(), At(0, 14));

  const auto gun = sniper->Get<FireBehaviour>();
  Time::SetScale(0);
  Frames();
  // Makes the gun ready, so that reaching Firing again shows a decision taken during the pause.
  gun->Alive();
  const float damage = DamageToCaptain();
  Frames(5);
  EXPECT_EQ(gun->State, FireBehaviourState::Firing) << "it thinks every frame, paused or not";
  // Sixty frames at time scale zero: whatever was fired must not reach the captain.
  Frames(60);
  EXPECT_EQ(DamageToCaptain(), damage);
}

TEST_F(EnemyTest, AGunnerHoldsItsPostAndLeavesItsSandbags) {
  // The extra child named "enemy" tests that the name alone does not make it vanish with the
  // gunner.
  LandAmong(R"({"template": "MachineGunner", "at": [10, 11], "children": [{"name": "enemy"}]})");
  const auto gunner = Named("MachineGunner");
  const auto bags = Named("Wallbags");
  const auto marker = Named("enemy");
  ASSERT_TRUE(bags && marker);
  const Vec3 post = gunner->Position();
  // Kept to compare twice: while the gunner turns to aim and after its body is gone.
  const Quat bagsFacing = bags->Rotation();
  Pass(4);
  EXPECT_GT(DamageToCaptain(), 0);
  Teleport(post - kRight * 5.f);
  Pass(2);
  EXPECT_EQ(gunner->Position(), post);
  EXPECT_GT(Distance(gunner->Forward(), kForward), 0.5f) << "it turned to aim";
  EXPECT_EQ(bags->Rotation(), bagsFacing) << "and its emplacement did not";

  Kill(gunner);
  // Past the six seconds after which a body is removed; the sandbags must have been detached by
  // then.
  Pass(6.2);
  EXPECT_FALSE(gunner);
  ASSERT_TRUE(bags);
  EXPECT_EQ(bags->Rotation(), bagsFacing);
  EXPECT_TRUE(marker) << "the child named \"enemy\" stays too";
}

// The sensor steers the legs; only orders given to the enemy itself are refused by the kinds that hold their post.
TEST_F(EnemyTest, AGunnerGivenLegsStepsBackAtItsSensorsBiddingButNoKindAtAPostTakesOrders) {
  // A NavAgent is added and the NavObstacle removed, so the gunner could walk if told to.
  LandAmong(R"({"template": "MachineGunner", "at": [10, 11], "NavAgent": {}, "NavObstacle": null})");
  const auto gunner = Named("MachineGunner");
  const Vec3 post = gunner->Position();
  Teleport(post - kRight * 5.f);
  EXPECT_TRUE(PassUntil([&] { return Distance(gunner->Position(), post) > 1; }, 3));

  LandAmong(R"({"template": "MachineGunner", "name": "Gunner", "at": [3, 3], "NavAgent": {}, "NavObstacle": null},
               {"template": "Sniper", "at": [12, 3], "NavAgent": {}})");
  for (const char* name : {"Gunner", "Sniper"}) {
    SCOPED_TRACE(name);
    const auto unit = Named(name);
    // Without its sensor nothing else steers the unit, so a movement seen below would come from
    // the orders.
    unit->Find("Sensor")->SetActive(false);
    // Ends a walk that the sensor may already have started, before the place is noted.
    unit->Get<MoveBehaviour>()->Stop();
    Pass(1);
    const Vec3 place = unit->Position();
    const Quat facing = unit->Rotation();
    unit->Get<Enemy>()->Move(place + kForward * 6.f);
    for (int frame = 0; frame < 10; ++frame) {
      // Repeated over ten frames, so that a slow turn would add up and show.
      unit->Get<Enemy>()->TurnBack();
      Frames();
    }
    EXPECT_LT(Distance(unit->Position(), place), 0.01f);
    EXPECT_EQ(unit->Rotation(), facing);
  }
}

// Woken again, as the enemy manager wakes it: whole, its gun ready, and its legs left at the pace they had.
TEST_F(EnemyTest, AGunnerAndASniperWakeWholeAndReadyWithTheirLegsUntouched) {
  LandAmong(R"({"template": "MachineGunner", "at": [3, 3], "NavAgent": {}, "NavObstacle": null},
               {"template": "Sniper", "at": [12, 3], "NavAgent": {}})");
  for (const char* name : {"MachineGunner", "Sniper"}) {
    SCOPED_TRACE(name);
    const auto unit = Named(name);
    const float whole = Health(unit).Health();
    // Half the health, a busy gun and a running pace give Wake something to restore, and one thing
    // to leave alone.
    Health(unit).Damage(whole / 2, true, false);
    unit->Get<FireBehaviour>()->State = FireBehaviourState::Firing;
    unit->Get<MoveBehaviour>()->Run();
    const float pace = unit->Get<NavAgent>()->Speed;

    unit->Get<Enemy>()->Wake();
    EXPECT_EQ(Health(unit).Health(), whole);
    EXPECT_EQ(unit->Get<FireBehaviour>()->State, FireBehaviourState::Normal);
    EXPECT_EQ(unit->Get<NavAgent>()->Speed, pace);
    // The scale must not be reset to 1 or grow further on waking.
    EXPECT_FLOAT_EQ(unit->LocalScale().x, 1.2f);
  }
}

TEST_F(EnemyTest, ABeatenBossDropsItsItemAndFlees) {
  LandAmong(R"({"template": "Boss", "at": [3, 2], "escape": [14, 14], "drop": "Usb"})");
  const auto& drops = Watch(GamePlayEvent::SendCollectible);
  const auto& deaths = Watch(TrooperEvent::EnemyDied);
  const auto boss = Named("Boss");
  const Vec3 post = boss->Position();
  Teleport(At(0, 2));
  Pass(3);
  EXPECT_GT(DamageToCaptain(), 0);
  EXPECT_EQ(boss->Position(), post) << "between its two ranges it holds its ground";

  // A beaten boss is not a dead one: the item drops at once, the unit runs for its escape point,
  // and no EnemyDied is raised, not even later.
  Kill(boss);
  ASSERT_THAT(drops, SizeIs(1));
  EXPECT_EQ(drops[0].As<CollectItemData>().Id, "Boss");
  Vec3 lastSeen = post;
  // Notes the position while the boss exists and ends when the reference turns empty, so lastSeen
  // is where it vanished.
  ASSERT_TRUE(PassUntil([&] { return boss ? (lastSeen = boss->Position(), false) : true; }, 5));
  EXPECT_GT(Distance(lastSeen, post), 5);
  // Over 5 from the post and also from the escape point: it got away but was removed on the way.
  EXPECT_GT(Distance(lastSeen, At(14, 14)), 5) << "it goes as soon as it is out of view";
  EXPECT_THAT(drops, SizeIs(1));
  EXPECT_THAT(deaths, IsEmpty());
}

TEST_F(EnemyTest, ABossBeatenFromBeyondItsSensorFleesToo) {
  LandAmong(R"({"template": "Boss", "at": [7, 3], "escape": [7, 0]})");
  const auto boss = Named("Boss");
  // No target was ever in its sensor, so the flight cannot depend on having one.
  Kill(boss);
  EXPECT_TRUE(PassUntil([&] { return !boss; }, 5));
}

TEST_F(EnemyTest, AStaticBossIsCaughtAndTheSquadHoldsItsFire) {
  Land(R"({"place": [{"template": "CorneredBoss", "at": [10, 11], "health": 700}]})", 2);
  const auto& collected = Watch(GamePlayEvent::ItemCollected);
  const auto boss = Named("CorneredBoss");
  ASSERT_TRUE(PassUntil([&] { return !collected.empty(); }));
  EXPECT_EQ(collected[0].As<CollectData>().Id, "CatchBoss");
  // Tag and layer both change to the squad's, so it no longer counts as an enemy target.
  EXPECT_EQ(boss->tag, "Trooper");
  EXPECT_EQ(boss->Layer(), LayerIndex("Trooper"));

  // Gives shots already under way time to end before the guns are watched.
  Pass(2);
  const auto anyoneFires = [] {
    const auto guns = FindComponents<FireBehaviour>();
    return std::any_of(guns.begin(), guns.end(),
                       [](const auto& gun) { return gun->State == FireBehaviourState::Firing; });
  };
  // PassUntil returns false when its time runs out, which here means that no gun fired for five
  // seconds.
  EXPECT_FALSE(PassUntil(anyoneFires, 5));
  EXPECT_THAT(collected, SizeIs(1));
}

TEST_F(EnemyTest, ATapKillsAndTheBodyLeavesItsItemSixSecondsLater) {
  LandAmong(R"({"template": "Soldier", "at": [9, 10], "id": "Guard", "drop": "Health", "health": 50})");
  const auto& deaths = Watch(TrooperEvent::EnemyDied);
  const auto& drops = Watch(GamePlayEvent::SendCollectible);
  const auto soldier = Named("Soldier");
  // A tap may need several shots to kill. Each waits up to 0.6 seconds, and the limit of ten stops
  // a test that would not end.
  for (int taps = 0; taps < 10 && deaths.empty(); ++taps) {
    TapAt(soldier->Position() + kUp * 2.f);
    PassUntil([&] { return !deaths.empty(); }, 0.6);
  }
  ASSERT_THAT(deaths, SizeIs(1));
  EXPECT_EQ(deaths[0].As<std::string>(), "Guard");
  EXPECT_EQ(Get<IGameModel>().DeadEnemyCount, 1);

  // 5.8 and 6.2 seconds lie on either side of the six.
  Pass(5.8);
  EXPECT_THAT(drops, IsEmpty());
  Pass(0.4);
  ASSERT_THAT(drops, SizeIs(1));
  EXPECT_EQ(drops[0].As<CollectItemData>().Type, CollectibleType::Health);
  // The soldier is switched off and not destroyed, so the reference is still good here.
  EXPECT_FALSE(soldier->IsActive());
}

TEST_F(EnemyTest, EachKindIsArmedAndDressedForTheLevel) {
  LandAmong(R"({"template": "Soldier", "at": [0, 0], "weapon": "ak47", "damage": 0.5},
               {"template": "Sniper", "at": [2, 0], "weapon": "heron", "damage": 0.5},
               {"template": "Boss", "at": [4, 0], "weapon": "glog", "damage": 0.5, "FireBehaviour": {"Accuracy": 3.5}},
               {"template": "MachineGunner", "at": [6, 0], "weapon": "heron", "damage": 0.5})",
            R"({"EnvironmentType": "SnowAreas"})", 31);
  // Range is a multiple of the weapon's own, by kind: a boss reaches twice as far, a gunner 1.5
  // times. The boss's accuracy of 3.5 comes from its placement, which must win over the default of
  // its kind.
  const struct {
    const char* name;
    float rangeFactor, accuracy;
  } kinds[] = {{"Soldier", 1, 6}, {"Sniper", 1, 1}, {"Boss", 2, 3.5f}, {"MachineGunner", 1.5f, 10}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const auto unit = Named(kind.name);
    const auto weapon = Get<IItemModel>().GetByKey(unit->Get<Enemy>()->WeaponKey);
    const auto gun = unit->Get<FireBehaviour>();
    EXPECT_FLOAT_EQ(gun->AttackRange, weapon->Range * kind.rangeFactor);
    // Each placement asks for a damage of 0.5, which scales the weapon's damage and does not
    // replace it.
    EXPECT_FLOAT_EQ(gun->Damage, weapon->Damage / 2);
    EXPECT_EQ(gun->Accuracy, kind.accuracy);
    // Level 31 is the first with the reduced scale; the next test shows 1 at level 30.
    EXPECT_FLOAT_EQ(Health(unit).GrenadeDamageScale, 0.3f);
  }
  // SnowAreas has to select the snow material of the sniper's suit.
  EXPECT_EQ(Named("Sniper")->Get<Enemy>()->BodyModel->material.Name(),
            Get<ITrooperModel>().GetEnemyData(EnemySuitType::Captain1)->SnowMaterial);
}

TEST_F(EnemyTest, AWeaponThatDoesNotExistIsReportedAndGrenadesHurtFullyUpToLevel30) {
  LandAmong(R"({"template": "Soldier", "at": [0, 0], "weapon": "sling"})", "{}", 30);
  // Exactly one error naming the weapon; the soldier is still placed, as the next check uses it.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("sling")));
  EXPECT_EQ(Health(Named("Soldier")).GrenadeDamageScale, 1);
}

}  // namespace
