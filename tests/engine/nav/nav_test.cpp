/*
 * Checks path finding and walking agents against one small level, built anew for each test. Path
 * and point queries go straight to Nav and answer at once, while an agent takes a destination and
 * then needs frames to pass, so the walking tests alternate orders with Pass or Frames and compare
 * positions within a tolerance. The level object owns the surface, the colliders and the gate;
 * agents are objects of their own and outlive it. The expected lengths and stopping places follow
 * from the sizes in the level's description.
 */
#include "engine/nav/nav.h"

#include "support/engine_test.h"

namespace {

using namespace engine;

/// Ground at height 9 from -50 to 50: a house at the centre, and a thin fence right across at z = 30 with a gap at x =
/// 0. The corner beyond x = 40, z = -40 is walled off.
class NavTest : public EngineTest {
 protected:
  // The fences run from x = -50 to -3 and from 3 to 50, so the gap is 6 wide. The gate spans -4 to
  // 4 and closes it with 1 to spare on either side, but starts disabled. The slanted wall lies on
  // the line x - z = 80 and reaches past both edges of the ground. Boxes that name no layer block
  // the way, except the trigger at x = 20.
  NavTest() {
    level = Spawn(
        R"({"position": [0, 9, 0], "layer": "Other", "NavSurface": {"Walkable": ["Ground"], "Blocking": ["Other"]},
      "children": [
        {"layer": "Ground", "BoxCollider": {"Center": [0, -1, 0], "Size": [100, 2, 100]}},
        {"BoxCollider": {"Center": [0, 3, 0], "Size": [12, 6, 12]}},
        {"position": [-26.5, 1, 30], "BoxCollider": {"Size": [47, 2, 0.1]}},
        {"position": [26.5, 1, 30], "BoxCollider": {"Size": [47, 2, 0.1]}},
        {"position": [40, 1, -40], "rotation": [0, -45, 0], "BoxCollider": {"Size": [40, 2, 0.1]}},
        {"position": [-20, 0, 0], "CapsuleCollider": {"Radius": 2, "Height": 10}},
        {"position": [20, 0, 0], "BoxCollider": {"Size": 8, "IsTrigger": true}},
        {"name": "Gate", "position": [0, 1, 30], "NavObstacle": {"Size": [8, 2, 1], "enabled": false}}]})");
  }

  static Vec3 At(float x, float z) { return {x, 9, z}; }

  static Ref<NavAgent> Walker(Vec3 position, float speed = 6) {
    const Ref<Object> made = Object::Create("Walker");
    made->SetPosition(position);
    const auto agent = made->Add<NavAgent>();
    agent->Speed = speed;
    return agent;
  }

  static float Off(const Ref<NavAgent>& agent, Vec3 point) { return Distance(agent->object->Position(), point); }

  Ref<Object> level;
};

TEST_F(NavTest, PathsAreCompletePartialOrNone) {
  // The line crosses the trigger at x = 20, so its straight length of about 47.2 also shows that
  // triggers do not block.
  const NavPath straight = Nav::FindPath(At(10, -20), At(35, 20));
  EXPECT_EQ(straight.status, PathStatus::Complete);
  EXPECT_NEAR(straight.Length(), Distance(At(10, -20), At(35, 20)), 0.01f);

  const NavPath around = Nav::FindPath(At(0, -10), At(0, 10));
  EXPECT_EQ(around.status, PathStatus::Complete);
  // Round the bare corners of the house it would be 7.2 + 12 + 7.2 = 26.4; the path is longer
  // because it keeps clear of the walls.
  EXPECT_NEAR(around.Length(), 27.5f, 1);

  const NavPath cutOff = Nav::FindPath(At(20, -20), At(46, -46));
  EXPECT_EQ(cutOff.status, PathStatus::Partial);
  // The goal has x - z = 92, beyond the wall at 80, so a partial path must end on the near side.
  EXPECT_LT(cutOff.corners.back().x - cutOff.corners.back().z, 80);

  EXPECT_EQ(Nav::FindPath(At(0, -10), At(0, 0)).status, PathStatus::None) << "a house is not hollow";
  EXPECT_EQ(Nav::FindPath(At(0, -10), At(0, -70)).status, PathStatus::None);
}

TEST_F(NavTest, TheNearestPointIsLookedForWithinTheDistance) {
  // The ground lies 60 - 9 = 51 below this point: within 100, but not within the 50 of the last
  // check.
  EXPECT_LT(Distance(Nav::NearestPoint({20, 60, 0}, 100).value(), At(20, 0)), 0.01f);
  // The house ends at x = 6 and the mesh a little further out, so from x = 4 a distance of 5
  // reaches it and 2 does not.
  EXPECT_NEAR(Nav::NearestPoint(At(4, 0), 5).value().x, 6.8f, 0.5f);
  EXPECT_FALSE(Nav::NearestPoint(At(4, 0), 2));
  EXPECT_FALSE(Nav::NearestPoint(At(-20, 0), 1.5f));
  EXPECT_FALSE(Nav::NearestPoint({20, 60, 0}, 50));
}

TEST_F(NavTest, AnAgentWalksRoundTheHouseAtItsSpeedAndStopsOnTheSpot) {
  for (const float speed : {2.5f, 8.f, 20.f}) {
    // Start and goal hang 2 and 5 above the ground. The check of the start runs before any frame,
    // so the agent must already have come down to the mesh.
    const auto agent = Walker({0, 11, -10}, speed);
    agent->Acceleration = std::max(40.f, speed * 5);
    EXPECT_LT(Off(agent, At(0, -10)), 0.01f);
    ASSERT_TRUE(agent->SetDestination({0, 14, 10}));
    const double start = Time::Now();
    ASSERT_TRUE(PassUntil([&] {
      const Vec3 position = glm::abs(agent->object->Position());
      // The larger of |x| and |z| is above 6 only outside the square of the house.
      EXPECT_GT(std::max(position.x, position.z), 6);
      EXPECT_LT(Length(agent->Velocity()), speed * 1.01f);
      return !agent->Destination();
    }));
    // At speed 8 this is 27.5 / 8 + 0.2, about 3.6 seconds. Reaching 8 at an acceleration of 40
    // takes 0.2.
    EXPECT_NEAR(Time::Now() - start, 27.5 / speed + 0.2, 0.5) << speed;
    Pass(0.5);
    EXPECT_LT(Off(agent, At(0, 10)), 0.15f) << speed;
    EXPECT_EQ(agent->Velocity(), kZero);
    agent->object->Destroy();
    Frames();
  }
}

TEST_F(NavTest, AnAgentTurnsOnlyWithAnAngularSpeedAndHaltsWithTime) {
  const auto turning = Walker(At(10, -20)), fixed = Walker(At(10, -30));
  fixed->AngularSpeed = 0;
  turning->SetDestination(At(30, -20));
  fixed->SetDestination(At(30, -30));
  Pass(1);
  EXPECT_NEAR(turning->object->Euler().y, 90, 1);
  EXPECT_EQ(fixed->object->Euler().y, 0);

  // After one second at speed 6 some 14 metres remain, so standing still from here on is due to
  // the halted time alone.
  Time::SetScale(0);
  const Vec3 before = turning->object->Position();
  Pass(1);
  EXPECT_EQ(turning->object->Position(), before);
}

TEST_F(NavTest, ADisabledOrParkedAgentTakesNoOrders) {
  const auto agent = Walker(At(10, -20));
  agent->SetDestination(At(30, -20));
  // Disabling also drops the order given before: once enabled again, the agent stays where it is.
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination(At(30, -20)));
  agent->SetEnabled(true);
  Pass(1);
  EXPECT_LT(Off(agent, At(10, -20)), 0.01f);

  agent->object->SetPosition(Vec3(1000));
  EXPECT_FALSE(agent->SetDestination(At(30, -20)));
  Pass(1);
  EXPECT_EQ(agent->object->Position(), Vec3(1000));

  // Putting the object back on the mesh is enough for the next order to be taken, with no frame in
  // between.
  agent->object->SetPosition(At(-30, -30));
  EXPECT_TRUE(agent->SetDestination(At(-30, -25)));
  Pass(2);
  EXPECT_LT(Off(agent, At(-30, -25)), 0.15f);
}

TEST_F(NavTest, TwoRanksPassThroughEachOther) {
  std::vector<std::pair<Ref<NavAgent>, Vec3>> walkers;
  for (int i = 0; i < 40; ++i) {
    // i / 2 drops the remainder, so walkers 2k and 2k + 1 share a column and start 20 apart, each
    // bound for the other's place. The columns lie 3 apart, from x = -40 to 17.
    const float x = -40 + 3.f * static_cast<float>(i / 2), side = i % 2 ? 1 : -1;
    walkers.emplace_back(Walker(At(x, -25 + 10 * side)), At(x, -25 - 10 * side));
    walkers.back().first->SetDestination(walkers.back().second);
  }
  float closest = 100;
  for (int frame = 0; frame < 8 * 30; ++frame) {
    Frames();
    for (int i = 0; i < 40; i += 2)
      closest = std::min(closest, Off(walkers[i].first, walkers[i + 1].first->object->Position()));
  }
  EXPECT_GT(closest, 0.7f);
  for (const auto& [agent, goal] : walkers) EXPECT_LT(Off(agent, goal), 0.5f);
}

TEST_F(NavTest, AnObstacleBlocksWhileEnabledAndAWalkerGoesOnAfterwards) {
  const auto gate = level->Find("Gate")->Get<NavObstacle>();
  const auto agent = Walker(At(0, 15));
  agent->SetDestination(At(0, 40));
  Pass(0.5);
  // After half a second at speed 6 the walker is at z = 18 at most, so the gate closes ahead of it
  // while it is under way.
  gate->SetEnabled(true);
  EXPECT_EQ(Nav::FindPath(At(0, 20), At(0, 40)).status, PathStatus::Partial);
  Pass(0.5);
  gate->SetEnabled(false);
  Pass(5);
  EXPECT_LT(Off(agent, At(0, 40)), 0.15f);

  gate->SetEnabled(true);
  agent->SetDestination(At(0, 15));
  Pass(5);
  // The gate ends at z = 30.5, and the walker coming from z = 40 halts just short of it.
  EXPECT_NEAR(agent->object->Position().z, 31.5f, 1);
}

TEST_F(NavTest, TheMeshGoesWithItsSurface) {
  const auto agent = Walker(At(10, -20));
  agent->SetDestination(At(30, -20));
  level->Destroy();
  Frames(2);
  EXPECT_FALSE(agent->IsOnMesh());
  EXPECT_FALSE(Nav::NearestPoint(At(10, -20), 5));
}

}  // namespace
