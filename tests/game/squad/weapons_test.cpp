/*
 * Fires guns, grenades, rockets, mines and the drone at dummies and kegs, and checks who is hurt,
 * when, and how far off. Projectiles come from pools, which the arena fills with 50 bullets, 6
 * grenades and 10 rockets, so a parked count tells how many are out, and a full pool that all have
 * come back. Tests wait for their shots to end before they count or fire again, because shots of
 * one test share the same pools.
 */
#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "game/level/cameras/level_camera.h"
#include "game/model/achievements/achievement_module.h"
#include "game/squad/weapons/bullet.h"
#include "game/squad/weapons/drone.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"
#include "tests/game/squad/arena_test.h"

namespace game {
namespace {

// A target that only counts its hits and is never used up, so a double hit shows as 2. When
// bulletproof, it gets no TakeHit from bullets but still gets one from a blast.
class Keg : public Component, public IDetonable {
 public:
  void TakeHit() override { ++hits; }
  bool IsBulletproof() const override { return bulletproof; }

  int hits = 0;
  bool bulletproof = false;
};

class WeaponTest : public ArenaTest {
 protected:
  /// At chest height, along the z axis.
  static void Shoot(Vec3 from, BulletType side, SkillType type = SkillType::Red) {
    const Ref<Object> muzzle = Object::Create("Muzzle");
    muzzle->SetPosition(WithY(from, 2));
    // The new muzzle has no rotation, so the bullet flies along z. A range of 0.5 carries it past
    // 15 m but not to 25 m, so the number is not in metres.
    Bullet::Get(*muzzle, {.damage = 100, .range = 0.5f, .type = side, .skillType = type});
  }

  // With these values a burst is three shots 0.2 s apart. The next burst starts after a further
  // 0.2 + 0.4 s, which puts the shots at 0, 0.2, 0.4 and then 1.0 s.
  static Ref<FireBehaviour> Gunman(Vec3 position) {
    const auto gun = Dummy(position, "Trooper")->object->Get<FireBehaviour>();
    gun->Accuracy = 0;
    gun->Damage = 100;
    gun->AttackCount = 3;
    gun->AttackSpeed = 0.2f;
    gun->FireSpeed = 0.4f;
    return gun;
  }

  static Ref<Keg> PlaceKeg(Vec3 position) {
    const Ref<Object> keg =
        Spawn(R"({"tag": "Destroyable", "layer": "Destroyable", "BoxCollider": {"Size": [2, 6, 2]}})");
    keg->SetPosition(position);
    return keg->Add<Keg>();
  }

  static Ref<Mine> PlaceMine(Vec3 position) { return Template::Load("Mine").Instantiate(position)->Get<Mine>(); }
};

TEST_F(WeaponTest, ABurstKeepsItsTimingAndIgnoresOrdersMeanwhile) {
  const auto gun = Gunman(kZero);
  // The target is 80 m off so that no bullet gets back to its pool during the loop. One that did
  // would lower the number in flight and hide the next shot.
  const auto target = Dummy({-80, 0, 0});
  Frames();

  const double start = Time::Now();
  std::vector<float> shotAt;
  while (Time::Now() - start < 1.3) {
    // Ordered again in each frame. A burst that restarted on a new order would shoot far more
    // often than the times below allow.
    gun->Fire(target->object);
    if (std::cmp_less(shotAt.size(), 50 - Bullet::ParkedCount()))
      shotAt.push_back(static_cast<float>(Time::Now() - start));
    EXPECT_EQ(gun->object->Get<NavAgent>()->AngularSpeed, 0);
    Frames();
  }
  EXPECT_THAT(shotAt, testing::Pointwise(testing::FloatNear(0.02f), {0.f, 0.2f, 0.4f, 1.f, 1.2f}));
  EXPECT_THAT(gun->object->Forward(), IsNear(-kRight, 0.01f));
  Pass(3);
  // Orders stop at 1.3 s, but the second burst still fires its third shot at 1.4 s: six hits of
  // 100 leave 400.
  EXPECT_EQ(target->Health(), 400);
}

TEST_F(WeaponTest, ABurstEndsWithItsLineOfSightOrItsShooter) {
  const auto gun = Gunman({10, 0, -20});
  gun->Fire(Dummy({30, 0, -20})->object);
  EXPECT_EQ(Bullet::ParkedCount(), 50) << "behind the wall";
  EXPECT_EQ(gun->State, FireBehaviourState::Normal);

  const auto target = Dummy({-10, 0, -20});
  gun->Fire(target->object);
  Pass(0.1);
  // The first shot left at once and the second is due at 0.2 s. Death at 0.1 s stops it, so the
  // target loses 100 and no more.
  gun->object->Get<DamageTaker>()->Damage(1000, true, false);
  Pass(2);
  EXPECT_EQ(target->Health(), 900);
  EXPECT_EQ(gun->State, FireBehaviourState::Normal);

  gun->Alive();
  gun->Fire(target->object);
  target->object->Destroy();
  Pass(0.3);
  EXPECT_EQ(gun->State, FireBehaviourState::Normal);
  // Turning is held at 0 during a burst and has to be given back even when the target vanishes, or
  // the shooter could not turn any more.
  EXPECT_EQ(gun->object->Get<NavAgent>()->AngularSpeed, 1000);
  EXPECT_FALSE(gun->object->GetInChildren<Animator>()->GetBool("Shoot"));
}

TEST_F(WeaponTest, ABulletHurtsByItsSideAndTheTargetsTag) {
  struct Case {
    const char* tag;
    bool bySquad, byEnemy;
  };
  float x = -60;
  for (const Case& target : std::vector<Case>{{"EnemyTrooper", true, false},
                                              {"Destroyable", true, false},
                                              {"Civil", true, true},
                                              {"Trooper", false, true},
                                              {"Hostage", false, false}}) {
    for (const BulletType side : {BulletType::Trooper, BulletType::Enemy}) {
      // Each case moves 5 m along x, from -55 to -10, so a bullet meets only its own target and
      // not those left by earlier cases.
      const auto unit = Dummy({x += 5, 0, 10}, target.tag);
      Shoot({x, 0, 0}, side);
      Pass(0.6);
      EXPECT_EQ(unit->Health() < 1000, side == BulletType::Trooper ? target.bySquad : target.byEnemy) << target.tag;
      // The bullet is back whether it hurt or not, as with the hostage, whom neither side harms.
      EXPECT_EQ(Bullet::ParkedCount(), 50);
    }
  }
}

TEST_F(WeaponTest, OnlyGreenBulletsPierceAndAllStopAtTheirRange) {
  const std::array row{Dummy({0, 0, 5}), Dummy({0, 0, 10}), Dummy({0, 0, 15}), Dummy({0, 0, 25})};
  const auto health = [&] {
    return std::array{row[0]->Health(), row[1]->Health(), row[2]->Health(), row[3]->Health()};
  };
  Shoot(kZero, BulletType::Trooper);
  Pass(1);
  EXPECT_THAT(health(), testing::ElementsAre(900, 1000, 1000, 1000));
  Shoot(kZero, BulletType::Trooper, SkillType::Green);
  Pass(1);
  // Red stopped at the first dummy. Green takes 100 from each of the first three, so the first is
  // at 800, and the fourth, at 25 m, is out of range.
  EXPECT_THAT(health(), testing::ElementsAre(800, 900, 900, 1000));
  EXPECT_EQ(TimesLogged("Kill combo ----> 3"), 1);
}

TEST_F(WeaponTest, TwoContactsInOneStepSpendABulletOnce) {
  // Both kegs stand on one spot, so the bullet touches them in the same step. Only the first
  // contact may count and park it.
  const std::array kegs{PlaceKeg({0, 0, 10}), PlaceKeg({0, 0, 10})};
  Shoot(kZero, BulletType::Trooper);
  Pass(1);
  EXPECT_EQ(kegs[0]->hits + kegs[1]->hits, 1);
  EXPECT_EQ(Bullet::ParkedCount(), 50);

  kegs[0]->bulletproof = kegs[1]->bulletproof = true;
  Shoot(kZero, BulletType::Trooper);
  Pass(1);
  // Still the one hit from the first shot: a bulletproof keg stops the bullet but is not told.
  EXPECT_EQ(kegs[0]->hits + kegs[1]->hits, 1);

  FindComponent<Bullet>()->Remove();
  EXPECT_EQ(Bullet::ParkedCount(), 50) << "one that is parked is not parked again";
}

// The impact borrows the scenery it struck; when that scenery is destroyed, the effect goes with it, and the bullet
// still stops at the next wall.
TEST_F(WeaponTest, ABulletWhoseImpactWentWithItsSceneryStillStopsAtTheNext) {
  const auto wall = [] {
    return Spawn(
        R"({"tag": "Other", "layer": "Destroyable", "position": [0, 0, 10], "BoxCollider": {"Size": [4, 6, 1]}})");
  };
  const Ref<Object> first = wall();
  Shoot(kZero, BulletType::Trooper);
  Pass(0.5);
  first->Destroy();
  Frames();
  wall();
  // As many shots as the pool holds, so that the bullet which lost its effect gets its turn again.
  for (int shot = 0; shot < 50; ++shot) {
    Shoot(kZero, BulletType::Trooper);
    Pass(0.1);
  }
  Pass(2.5);
  EXPECT_EQ(Bullet::ParkedCount(), 50);
}

TEST_F(WeaponTest, AnEmptyPoolWarnsAndANewLevelStartsAFullOne) {
  // Six grenades are handed out, and the seventh request gets an empty handle and one line in the
  // log.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bool(Grenade::Get({0, 3, 0}, {0, 0, 10})), i < 6);
  EXPECT_EQ(TimesLogged("No object in pool with key Grenade. Increase pool count."), 1);

  LoadArena();
  EXPECT_EQ(Grenade::ParkedCount(), 6);
  UnloadSceneAsync("Arena");
  Frames(3);
  EXPECT_FALSE(Grenade::Get(kZero, kForward)) << "a copy of the level that has ended";
}

TEST_F(WeaponTest, AGrenadeGoesOffWhereItWasAimed) {
  for (const Vec3 target : {Vec3(0, 0, 12), Vec3(-30, 0, -20), Vec3(25, 0, 25), kZero}) {
    const Ref<Grenade> grenade = Grenade::Get({0, 3.5f, 0}, target);
    ASSERT_TRUE(PassUntil([&] { return !grenade->IsLit(); }, 5));
    EXPECT_THAT(grenade->object->Position(), IsNear(target, 1.5f));
  }
  // A spent grenade is no longer lit but stays out of the pool for about 4 s, so the count waits
  // for the last one.
  Pass(4.1);
  EXPECT_EQ(Grenade::ParkedCount(), 6);
  // The height of the aim is ignored, and an aim straight above the thrower leaves no direction,
  // which gives a zero velocity and not a division by zero.
  EXPECT_EQ(Grenade::LaunchVelocity(kZero, {0, 30, 10}), Grenade::LaunchVelocity(kZero, {0, 0, 10}));
  EXPECT_EQ(Grenade::LaunchVelocity(kZero, {0, 30, 0}), kZero);
}

TEST_F(WeaponTest, ABlastFallsOffWithDistanceAndSetsOffWhatItReaches) {
  // The distances step outwards: 2 m and 6.5 m are deadly, 10.5 m costs half the health, and 14.5
  // m is out of reach, with not even an alert.
  const std::array units{Dummy({2, 0, 0}), Dummy({0, 0, 6.5f}), Dummy({-10.5f, 0, 0}), Dummy({0, 0, -14.5f})};
  // The keg and the mine are both 11.3 m off diagonally, inside the reach. The keg is bulletproof
  // to show that this does not help against a blast.
  const auto keg = PlaceKeg({8, 0, 8});
  keg->bulletproof = true;
  const auto mine = PlaceMine({-8, 0, -8});
  // The crate starts kinematic, so it can be thrown only if the blast frees it first.
  const Ref<Object> crate =
      Spawn(R"({"layer": "Loose", "position": [-3, 0.5, 3], "BoxCollider": {}, "Rigidbody": {"IsKinematic": true}})");

  const Ref<Grenade> grenade = Grenade::Get({0, 0.5f, 0}, kZero);
  Pass(0.5);
  EXPECT_TRUE(grenade->IsLit()) << "the fuse";
  Pass(0.5);
  EXPECT_EQ(grenade->KilledEnemyCount, 2);
  EXPECT_NEAR(units[2]->Health(), 500, 5);
  EXPECT_EQ(Told(units[3]), "");
  EXPECT_EQ(keg->hits, 1);
  EXPECT_FALSE(mine->IsArmed());
  EXPECT_GT(Distance(crate->Position(), Vec3(-3, 0.5f, 3)), 0.5f);
}

TEST_F(WeaponTest, ARocketBouncesOffEnemiesAndBurstsOnTheSquadsSide) {
  const auto comrade = Dummy({0, 0, 4});
  const auto behind = Dummy({0, 0, 15}, "Trooper");
  const auto trooper = Dummy({15, 0, 0}, "Trooper");
  // Dummy sets the tag only. The layer has to be set as well for these two to stand on the squad's
  // side.
  for (const auto& squad : {behind, trooper}) squad->object->SetLayer(LayerIndex("Trooper"));
  const Ref<Rocket> bounced = Rocket::Get({0, 2.5f, 0}, {0, 0, 15});
  Rocket::Get({0, 2.5f, 0}, {15, 0, 0});
  Pass(0.3);
  EXPECT_EQ(comrade->Health(), 1000) << "touched, and not set off";
  EXPECT_LT(bounced->object->Position().z, 3.5f) << "sent back";
  Pass(0.7);
  EXPECT_NEAR(trooper->GetNormalizedHealth(), 0.7f, 0.1f);
  EXPECT_EQ(behind->Health(), 1000);
  Pass(4.5);
  EXPECT_EQ(Rocket::ParkedCount(), 10) << "the bounced one went off where it fell";
}

TEST_F(WeaponTest, AGrenadeBouncesOffUnitsAndGoesOffOnlyOnTheGround) {
  for (const std::string tag : {"EnemyTrooper", "Trooper"}) {
    SCOPED_TRACE(tag);
    const auto wall = Dummy({0, 0, 3}, tag);
    if (tag == "Trooper") wall->object->SetLayer(LayerIndex("Trooper"));
    // The unit stands at z = 3, between the throw at 0 and the aim at 5, so a grenade that ends
    // short of 3 has bounced back.
    const Ref<Grenade> grenade = Grenade::Get({0, 1.6f, 0}, {0, 0, 5});
    ASSERT_TRUE(PassUntil([&] { return !grenade->IsLit(); }, 5));
    EXPECT_LT(grenade->object->Position().z, 3) << "it fell on the thrower's side";
    Pass(4.1);
    wall->object->Destroy();
    Frames();
  }
}

TEST_F(WeaponTest, WhatMeetsNothingGoesBackToItsPool) {
  Grenade::Get({150, 0, 0}, {160, 0, 0});
  Rocket::Get({150, 0, 0}, {160, 0, 0});
  Pass(14.8);
  // Two of the 16 are still out at 14.8 s and back at 15.2 s, so a projectile that meets nothing
  // is taken back after 15 s.
  EXPECT_EQ(Grenade::ParkedCount() + Rocket::ParkedCount(), 14);
  Pass(0.4);
  EXPECT_EQ(Grenade::ParkedCount() + Rocket::ParkedCount(), 16);
}

TEST_F(WeaponTest, AMineGoesOffOnceForTwoWalkersAndASpecialOneHurtsOnlyTheFirst) {
  for (const bool special : {false, true}) {
    const Vec3 place{special ? -40 : 0, 0, 30};
    const std::array walkers{Dummy(place + kRight), Dummy(place - kRight)};
    const auto mine = PlaceMine(place);
    mine->Power = 500;
    mine->Special = special;
    Pass(0.2);
    // A third trigger, after both walkers. One blast takes 400 from each and leaves 600; a second
    // one would leave 200.
    mine->TakeHit();
    Pass(2);
    EXPECT_NEAR(walkers[0]->Health(), 600, 15);
    EXPECT_NEAR(walkers[1]->Health(), special ? 1000 : 600, 15);
    // An ordinary mine is destroyed once it has gone off, which empties the handle, while the
    // special one stays.
    EXPECT_EQ(bool(mine), special);
  }
}

TEST_F(WeaponTest, TheDroneComesFromTheViewersSideAndStraddlesThePoint) {
  LandSquad(1);
  const auto rig = FindComponent<LevelCamera>();
  // The view now looks along +x, so its own side is -x, and the drone has to start 100 m that way
  // from the point.
  rig->camRot = 90;
  rig->object->SetEuler({0, 90, 0});
  const auto drone = FindComponent<DroneView>();
  const Vec3 point{40, 0, 50};

  for (int run = 0; run < 2; ++run) {
    // The three victims lie along the line of flight, 10 m apart. The spared one is 15 m to the
    // side of it.
    const std::array victims{Dummy(point), Dummy(point + kRight * 10.f), Dummy(point - kRight * 10.f)};
    const auto spared = Dummy(point + kForward * 15.f);
    Dispatch(GamePlayEvent::AirStrike, point);
    EXPECT_THAT(drone->object->Position(), IsNear(point + Vec3(-100, 9.25f, 0), 0.1f));
    Pass(1);
    // The squad stands near the origin, so a second strike that was accepted would show in the
    // captain's health.
    Dispatch(GamePlayEvent::AirStrike, kZero);
    Pass(3);
    for (const auto& victim : victims) EXPECT_TRUE(victim->IsDead);
    EXPECT_EQ(spared->Health(), 1000);
    EXPECT_EQ(Captain()->damageTaker->GetNormalizedHealth(), 1) << "a call during a run is ignored";
    EXPECT_EQ(AchievementModule::Counters().KilledWithDroneCount, 3);

    Pass(2);
    EXPECT_FALSE(drone->IsAttacking());
    // The count is cleared after the run, which is why the second run again finds 3 and not 6.
    EXPECT_EQ(AchievementModule::Counters().KilledWithDroneCount, 0);
  }

  Dispatch(GamePlayEvent::AirStrike, Vec3(0, 0, 300));
  Pass(10.2);
  for (const auto& bomb : drone->BombsRigidbodies) {
    EXPECT_FALSE(bomb->object->IsActive()) << "a bomb that met nothing";
    // The bombs belong to the drone and are used again, so those that hit nothing must also be
    // switched off and hung back under it.
    EXPECT_EQ(bomb->object->Parent(), drone->object);
  }
}

}  // namespace
}  // namespace game
