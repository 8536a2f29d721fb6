/*
 * Checks how a single unit takes hits, bleeds, shows its health, turns, walks and falls asleep out
 * of view. Units are mostly dummies with 1000 health, driven by direct calls. Their Witness adds a
 * word for each callback to one string, so an expected "alert damaged dead " fixes the order of
 * the calls as well as their number.
 */
#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "game/model/achievements/achievement_module.h"
#include "game/squad/units/cull_animator.h"
#include "game/squad/units/move_behaviour.h"
#include "tests/game/squad/arena_test.h"

namespace game {
namespace {

class UnitTest : public ArenaTest {
 protected:
  /// A unit that dies and is revived that many seconds later, and the stain it bled.
  std::pair<Ref<DamageTaker>, Ref<Decal>> KilledAndRevivedAfter(double seconds) {
    const auto unit = Dummy({0, 0, 30});
    // Taken while the unit is alive, so the caller can still follow the stain after it has left
    // the unit.
    const Ref<Decal> stain = unit->Blood;
    unit->Damage(1000, true, false);
    Pass(seconds);
    unit->Revert();
    return {unit, stain};
  }
};

TEST_F(UnitTest, AHitIsAppliedOrIgnoredByItsKind) {
  struct Case {
    const char* what;
    float damage;
    bool isGrenade;
    float grenadeScale;
    bool godMod;
    float healthLeft;
    const char* told;
  };
  // The scaled grenade does 2000 x 0.3 = 600 and leaves 400. A remainder of 0.125 is still life,
  // but one of 0.05 is rounded down to death. A hit of 0 is dropped for a grenade, yet any other
  // kind still alerts and counts as a hit.
  for (const Case& hit : std::vector<Case>{
           {"plain", 300, false, 1, false, 700, "alert damaged "},
           {"invincible", 300, false, 1, true, 1000, ""},
           {"scaled grenade", 2000, true, 0.3f, false, 400, "alert damaged "},
           {"spent grenade", 0, true, 1, false, 1000, ""},
           {"spent rocket", 0, false, 1, false, 1000, "alert damaged "},
           {"leaves a sliver", 999.875f, false, 1, false, 0.125f, "alert damaged "},
           {"leaves too little", 999.95f, false, 1, false, 0, "alert damaged dead "},
           {"overkill", 5000, false, 1, false, 0, "alert damaged dead "},
       }) {
    SCOPED_TRACE(hit.what);
    // The counters are shared by the whole program, so each case starts them afresh; otherwise the
    // counts would add up from case to case.
    AchievementModule::Counters() = {};
    const auto unit = Dummy({0, 0, 30});
    unit->GodMod = hit.godMod;
    unit->GrenadeDamageScale = hit.grenadeScale;
    unit->Damage(hit.damage, false, hit.isGrenade);

    const bool applied = !Told(unit).empty();
    EXPECT_FLOAT_EQ(unit->Health(), hit.healthLeft);
    EXPECT_EQ(Told(unit), hit.told);
    EXPECT_EQ(AchievementModule::Counters().UsedBombCount, applied ? 1 : 0);
    // The flag is true after the reset. An ignored hit leaves it so, and only a hit that is
    // applied and is no grenade clears it.
    EXPECT_EQ(AchievementModule::Counters().UsedOnlyBomb, hit.isGrenade || !applied);
  }
}

TEST_F(UnitTest, TheDeadTakeNoHitsOrHealsUntilReverted) {
  const auto unit = Dummy({0, 0, 30});
  unit->Damage(1000, true, false);
  unit->Damage(1000, true, false);
  unit->Heal(500);
  EXPECT_EQ(Told(unit), "alert damaged shot ");
  EXPECT_EQ(unit->Health(), 0);
  EXPECT_FALSE(unit->object->Get<Collider>()->IsEnabled());
  EXPECT_FALSE(unit->object->Get<NavAgent>()->IsEnabled());
  EXPECT_TRUE(unit->object->GetInChildren<Animator>()->GetBool("Die"));

  unit->Revert();
  EXPECT_TRUE(unit->object->Get<Collider>()->IsEnabled());
  unit->Damage(100, true, false);
  // From a full 1000 the hit leaves 900, and 500 more would make 1400: healing stops at the full
  // amount.
  unit->Heal(500);
  EXPECT_EQ(unit->Health(), 1000);
}

TEST_F(UnitTest, ABossYieldsInsteadOfDying) {
  const auto boss = Dummy({0, 0, 30});
  boss->IsBoss = true;
  // This leaves 150. The next hit would kill, but the boss stops at 30 and yields without a
  // "damaged", and the third is not even told.
  boss->Damage(850, true, false);
  boss->Damage(5000, true, false);
  boss->Damage(5000, true, false);
  EXPECT_EQ(Told(boss), "alert damaged alert yield ");
  EXPECT_EQ(boss->Health(), 30);
}

TEST_F(UnitTest, TheBarShowsUntilFourSecondsAfterTheLastHit) {
  const auto unit = Dummy({0, 0, 30});
  const auto bar = unit->object->GetInChildren<HealthBarView>()->BarRenderer;
  Frames();
  EXPECT_FALSE(bar->IsEnabled());
  for (int hit = 0; hit < 3; ++hit) {
    Pass(1);
    unit->Damage(250, true, false);
  }
  EXPECT_FLOAT_EQ(bar->object->LocalScale().x, 0.25f);
  // The hits fell at 1, 2 and 3 s. The bar still shows 5.8 s after the first, so each hit starts
  // the four seconds again.
  Pass(3.8);
  EXPECT_TRUE(bar->IsEnabled());
  Pass(0.4);
  EXPECT_FALSE(bar->IsEnabled());
}

TEST_F(UnitTest, AStainIsLeftOnTheGroundAndSoaksAwayEvenIfItsUnitIsRevived) {
  const auto [unit, stain] = KilledAndRevivedAfter(5);
  EXPECT_FALSE(stain->object->Parent());
  EXPECT_TRUE(stain->object->IsActive());
  EXPECT_FLOAT_EQ(stain->size, 4.8f);
  Pass(16.2);
  // The handle is empty because the decal has been destroyed, a little over 21 s after the death.
  EXPECT_FALSE(stain);
}

// Revived before the blood has spread, a unit takes its stain back whole: none is laid on the ground under the living,
// and the next death bleeds again.
TEST_F(UnitTest, AUnitRevivedBeforeItsBloodHasSpreadKeepsItsStain) {
  const auto [unit, stain] = KilledAndRevivedAfter(2);
  // Six seconds after the death the blood would long have been laid down, as it is within 5 s in
  // the test above.
  Pass(4);
  EXPECT_EQ(unit->Blood, stain);
  EXPECT_TRUE(stain->object->Parent()) << "not laid on the ground";
  EXPECT_FALSE(stain->object->IsActive());
  unit->Damage(1000, true, false);
  EXPECT_TRUE(stain->object->IsActive());
}

// A look at the unit's own spot has no direction: the unit keeps its heading.
TEST_F(UnitTest, ALookAtItsOwnSpotLeavesTheUnitsHeading) {
  const Ref<Object> unit = Dummy({0, 0, 30})->object;
  unit->SetEuler({0, 120, 0});
  unit->Get<MoveBehaviour>()->Look(unit->Position() + kUp);
  EXPECT_NEAR(unit->Euler().y, 120, 0.01f);
  // A look to the side does turn the unit, so the unchanged heading above is not merely a Look
  // that does nothing.
  unit->Get<MoveBehaviour>()->Look(unit->Position() + kRight);
  EXPECT_NEAR(unit->Euler().y, 90, 0.01f);
}

TEST_F(UnitTest, TheGaitFollowsTheAgent) {
  const Ref<Object> unit = Dummy({0, 0, 30})->object;
  const auto legs = unit->Get<MoveBehaviour>();
  const auto gaitAfterASecond = [&] {
    legs->Move({-90, 0, 30});
    Pass(1);
    return unit->GetInChildren<Animator>()->GetFloat("Speed");
  };
  EXPECT_EQ(gaitAfterASecond(), 0) << "an agent of speed 0";
  legs->Run();
  EXPECT_NEAR(gaitAfterASecond(), 1, 0.02);
  EXPECT_NEAR(legs->GetVelocity(), 6, 0.1);
  legs->Walk();
  // The animator is given the gait and not the speed: 0.5 for walking, even after SpeedUp(10), and
  // 1 for running at 6 m/s.
  legs->SpeedUp(10);
  EXPECT_EQ(gaitAfterASecond(), 0.5f);
  legs->Stop();
  Pass(1.5);
  EXPECT_EQ(unit->GetInChildren<Animator>()->GetFloat("Speed"), 0);
}

TEST_F(UnitTest, AUnitSleepsOutOfViewAndWakesOnlyOnceActiveAndAlive) {
  LandSquad(1);
  const Ref<Object> unit = Spawn(R"({"template": "Dummy", "position": [-90, 0, -90], "set": {"Body": {
    "CullAnimator": {"List": ["..:MoveBehaviour"], "ColliderList": [".."], "Agent": ".."}}}})");
  const auto culling = unit->GetInChildren<CullAnimator>();
  const auto witness = unit->Add<Witness>();
  culling->List.push_back({witness});
  const auto showAndCheck = [&](bool awake) {
    // Each round takes the unit out of view and then into it, since only the change from one to
    // the other wakes it.
    for (const Vec3 place : {Vec3(-90, 0, -90), Vec3(5, 0, 5)}) {
      unit->SetPosition(place);
      Frames(3);
    }
    EXPECT_EQ(unit->Get<Collider>()->IsEnabled(), awake);
    EXPECT_EQ(unit->Get<NavAgent>()->IsEnabled(), awake);
  };

  showAndCheck(false);
  EXPECT_FALSE(unit->Get<MoveBehaviour>()->IsEnabled());
  culling->Active = true;
  showAndCheck(true);
  // Two rounds give two offs but one on: the first return to view found Active still false.
  EXPECT_EQ(witness->told, "off off on ");
  unit->Get<DamageTaker>()->Damage(1000, true, false);
  showAndCheck(false);
}

}  // namespace
}  // namespace game
