/*
 * Checks shapes, contacts, queries and rigid bodies. The contact tests place objects from a line
 * of JSON, let time pass, and then read what a Witness on each object has written down, in order.
 * Queries answer at once from the current positions, whereas contacts and motion come with the
 * steps. Many numbers rest on a step of 0.02 seconds: a bullet at speed 40 moves 0.8 in each, and
 * a force lasting one step changes a velocity by force / mass * 0.02.
 */
#include "engine/physics/physics.h"

#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down the contacts of its object, as "enter Wall".
class Witness : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    heard.push_back("enter " + other.object->name);
    // Runs inside the callback, after the entry is written, so a test can change the world while
    // contacts are still being told.
    if (onEnter) onEnter();
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.object->name); }
  void OnCollisionEnter(const Collision& touch) override { heard.push_back("touch " + touch.other.object->name); }
  void OnCollisionExit(const Collision& touch) override { heard.push_back("leave " + touch.other.object->name); }

  // Hands over the entries and leaves the list empty, so the next check sees only what came later.
  // The count of stays runs on.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;
  int stays = 0;
  std::function<void()> onEnter;
};

class PhysicsTest : public EngineTest {
 protected:
  // The components are pasted in as further members of the JSON object, so they may hold a
  // rotation or a scale as well. Doubled braces stand for single ones in the format. The Witness
  // comes last, on an object that already has its colliders.
  static Ref<Witness> Place(std::string name, std::string_view layer, Vec3 position, std::string_view components) {
    const Ref<Object> made = Spawn(fmt::format(R"({{"layer": "{}", "position": [{}, {}, {}], {}}})", layer, position.x,
                                               position.y, position.z, components));
    made->name = std::move(name);
    return made->Add<Witness>();
  }
  // The box is 2 thick around y = -1, so its top lies at y = 0.
  static Ref<Witness> Floor() {
    return Place("Floor", "Ground", {0, -1, 0}, R"("BoxCollider": {"Size": [400, 2, 400]})");
  }
  // The height includes the round ends and is centred on the position: at y = 1 the top is at 1 +
  // 1.5 = 2.5.
  static Ref<Witness> Unit(std::string name, Vec3 position) {
    return Place(std::move(name), "Trooper", position, R"("CapsuleCollider": {"Radius": 0.5, "Height": 3})");
  }
  static Ref<Witness> Sensor(Vec3 position) {
    return Place("Sensor", "TrooperSensor", position, R"("SphereCollider": {"Radius": 10, "IsTrigger": true})");
  }
  // Flies along z without gravity, and being a trigger it passes through what it meets.
  static Ref<Witness> Bullet(Vec3 position) {
    auto bullet = Place("Bullet", "Bullet", position,
                        R"("SphereCollider": {"Radius": 0.05, "IsTrigger": true}, "Rigidbody": {"UseGravity": false})");
    bullet->object->Get<Rigidbody>()->Velocity = kForward * 40.f;
    return bullet;
  }
  static std::vector<std::string> Names(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> names;
    for (const auto& collider : colliders) names.push_back(collider->object->name);
    return names;
  }
};

TEST(Shape, OverlapsFollowTheShapesAndNotTheirBounds) {
  // Boxes take half their size: this one has sides of 2, and turned by 45 degrees its slanted face
  // lies 1 from the centre. The point (1.2, 1.2) is 1.7 out along the diagonal, so 0.7 from that
  // face: a radius of 0.6 misses and 0.8 overlaps, though the bounds meet in both cases.
  const Shape diamond = Shape::Box(kZero, AngleAxis(45, kUp), kOne);
  const Shape ground = Shape::Box({0, -1, 0}, kNoRotation, {300, 1, 300});
  const Shape post = Shape::Capsule(kZero, {0, 2, 0}, 0.5f);
  const struct {
    Shape a, b;
    bool overlap;
  } cases[] = {
      {diamond, Shape::Sphere({1.2f, 0, 1.2f}, 0.6f), false},
      {diamond, Shape::Sphere({1.2f, 0, 1.2f}, 0.8f), true},
      {diamond, Shape::Capsule({1.2f, -5, 1.2f}, {1.2f, 5, 1.2f}, 0.6f), false},
      {diamond, Shape::Capsule({1.2f, -5, 1.2f}, {1.2f, 5, 1.2f}, 0.8f), true},
      {diamond, Shape::Box({1.8f, 0, 1.8f}, kNoRotation, kOne), false},
      {diamond, Shape::Box({1.6f, 0, 1.6f}, kNoRotation, kOne), true},
      {diamond, Shape::Box(kZero, kNoRotation, Vec3(0.1f)), true},
      {post, post, true},
      {post, Shape::Capsule({0.8f, 0, 0.8f}, {0.8f, 2, 0.8f}, 0.5f), false},
      {post, Shape::Capsule({0.55f, 1, -4}, {0.55f, 1, 4}, 0.1f), true},
      {ground, Shape::Capsule({170, 0.08f, -90}, {171, 0.5f, -90}, 0.1f), true},
      {ground, Shape::Capsule({170, 0.12f, -90}, {171, 0.5f, -90}, 0.1f), false},
  };
  for (const auto& each : cases) {
    // Each pair is tried both ways round, since the answer must not depend on which shape is
    // asked. The loop variable refers into the array, so the difference of addresses is the number
    // of the case.
    EXPECT_EQ(each.a.Overlaps(each.b), each.overlap) << "case " << &each - cases;
    EXPECT_EQ(each.b.Overlaps(each.a), each.overlap) << "case " << &each - cases << ", swapped";
  }
}

TEST_F(PhysicsTest, TriggersTellBothSidesOfEnterStayAndExit) {
  const auto sensor = Sensor(kZero);
  // The unit is 11.3 from the centre, and 10.8 with its radius taken off, so it is outside the
  // sphere of 10 but inside its bounds. The tree overlaps the sensor fully, and is not told
  // because of its layer.
  const auto unit = Unit("Unit", {8, 0, 8});
  Place("Tree", "Other", kZero, R"("BoxCollider": {})");
  Frames(2);
  EXPECT_THAT(sensor->heard, IsEmpty());

  unit->object->SetPosition({3, 0, 3});
  Pass(1);
  EXPECT_THAT(sensor->Take(), ElementsAre("enter Unit"));
  EXPECT_THAT(unit->Take(), ElementsAre("enter Sensor"));
  // One second holds 50 steps; the first tells the entry and the others a stay.
  EXPECT_NEAR(sensor->stays, 49, 1);
  EXPECT_EQ(unit->stays, sensor->stays);

  // The unit is 4.2 away with a radius of 0.5, so a sensor of radius 2 no longer reaches it.
  sensor->object->Get<SphereCollider>()->SetRadius(2);
  Frames();
  EXPECT_THAT(sensor->Take(), ElementsAre("exit Unit"));
  EXPECT_THAT(unit->Take(), ElementsAre("exit Sensor"));
}

TEST_F(PhysicsTest, EnablingEntersButDisablingAndDestroyingDoNotExit) {
  const auto sensor = Sensor(kZero);
  const auto unit = Unit("Unit", kZero);
  const auto collider = unit->object->Get<Collider>();
  Frames(2);
  collider->SetEnabled(false);
  Frames(2);
  collider->SetEnabled(true);
  Frames(2);
  unit->object->Destroy();
  Frames(3);
  // The second entry comes from enabling the collider again. Neither switching it off nor
  // destroying the object adds an exit.
  EXPECT_THAT(sensor->heard, ElementsAre("enter Unit", "enter Unit"));
}

TEST_F(PhysicsTest, ContactsFollowAChangeOfLayerAndHaltWithTime) {
  const auto sensor = Sensor(kZero);
  const auto other = Place("Other", "Enemy", kZero, R"("BoxCollider": {"IsTrigger": true})");
  Time::SetScale(0);
  Frames(2);
  // The new layer is one the sensor meets, but the contact is told only once time runs again.
  other->object->SetLayer(LayerIndex("Trooper"));
  Frames(2);
  EXPECT_THAT(sensor->heard, IsEmpty());
  Time::SetScale(1);
  Frames(3);
  EXPECT_THAT(sensor->heard, ElementsAre("enter Other"));
  EXPECT_THAT(other->heard, ElementsAre("enter Sensor"));
}

TEST_F(PhysicsTest, AFastBulletMeetsThinThingsInOrderAndNoneOnceSwitchedOff) {
  // Both lie between two of the bullet's steps, and the farther is the older.
  Place("Far", "Other", {0, 0, 8.6f}, R"("BoxCollider": {"Size": [4, 4, 0.01]})");
  Place("Near", "Other", {0, 0, 8.2f}, R"("BoxCollider": {"Size": [4, 4, 0.01]})");
  // The radii add up to 0.5 + 0.05 = 0.55, so passing at 0.53 touches and at 0.57 does not. The
  // bullet stops at z = 12 and 12.8, where it is clear of the unit, so only the sweep in between
  // can find it.
  Unit("Grazed", {0.53f, 0, 12.4f});
  Unit("Missed", {0.57f, 0, 16.4f});
  const auto piercing = Bullet(kZero);
  const auto plain = Bullet(kZero);
  // Switches itself off on the first entry. Far lies in the same step and must still go unheard.
  plain->onEnter = [&] { plain->object->Get<Collider>()->SetEnabled(false); };
  Pass(1);
  // Entries come in the order of the flight. The exits name Far first, which is the older of the
  // two.
  EXPECT_THAT(piercing->heard,
              ElementsAre("enter Near", "enter Far", "exit Far", "exit Near", "enter Grazed", "exit Grazed"));
  EXPECT_THAT(plain->heard, ElementsAre("enter Near"));

  piercing->Take();
  piercing->object->Get<Rigidbody>()->SetKinematic(true);
  // The bullet was 40 metres on, so a sweep back to the start would cross everything again.
  piercing->object->SetPosition(kZero);
  Frames(2);
  EXPECT_THAT(piercing->heard, IsEmpty()) << "a teleport sweeps nothing";
}

TEST_F(PhysicsTest, RaysGiveTheNearestHitByMaskAndLength) {
  Floor();
  Sensor({0, 1, 0});
  const auto unit = Unit("Unit", {0, 1, 20});
  Place("Wall", "Other", {0, 1, 30}, R"("rotation": [0, 45, 0], "scale": 2, "BoxCollider": {"IsTrigger": true})");
  const Ray ray{{0, 1, 0}, kForward};

  auto hit = Physics::Raycast(ray, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object->name, "Unit") << "the sensor holds the origin";
  // The unit stands at z = 20 with a radius of 0.5, so a length of 19 falls short of it.
  EXPECT_NEAR(hit->distance, 19.5f, 1e-4);
  EXPECT_FALSE(Physics::Raycast(ray, 19));
  // A ray without a direction hits nothing.
  EXPECT_FALSE(Physics::Raycast({ray.origin, kZero}, 100));
  // The wall has sides of 2 and stands turned by 45 degrees, so an edge faces the ray at 30 - 1.41
  // = 28.59. Being a trigger does not hide it.
  EXPECT_NEAR(Physics::Raycast(ray, 100, LayerMask::Of({"Other"})).value().point.z, 30 - std::sqrt(2.f), 1e-4);
  EXPECT_NEAR(Physics::Raycast({{0, 9, 20}, -kUp}, 100).value().point.y, 2.5f, 1e-4);

  unit->object->SetPosition({5, 1, 20});
  EXPECT_EQ(Physics::Raycast(ray, 100).value().collider->object->name, "Wall") << "without a step in between";
  // Falling 40 along a slope of 45 degrees carries the ray 40 along z, from 150 to 190, still on
  // the floor that ends at 200.
  hit = Physics::Raycast({{150, 40, 150}, Normalized(Vec3(0, -1, 1))}, 100);
  EXPECT_LT(Distance(hit.value().point, Vec3(150, 0, 190)), 1e-3);
}

TEST_F(PhysicsTest, ASphereQueryListsTheOldestObjectFirst) {
  // The nearest point of this unit is at 5.4 - 0.5 = 4.9, within the 5 asked for. The next one
  // stands 5.66 away and comes no closer than 5.16.
  const auto first = Unit("First", {5.4f, 0, 0});
  Unit("Outside", {4, 0, 4});
  Place("Second", "Other", kZero, R"("BoxCollider": {"IsTrigger": true})");
  first->object->SetActive(false);
  EXPECT_THAT(Names(Physics::OverlapSphere(kZero, 5)), ElementsAre("Second"));
  first->object->SetActive(true);
  // Being active again gives the object its old place in the order, not one behind Second.
  EXPECT_THAT(Names(Physics::OverlapSphere(kZero, 5)), ElementsAre("First", "Second"));
  EXPECT_THAT(Names(Physics::OverlapSphere(kZero, 5, LayerMask::Of({"Trooper"}))), ElementsAre("First"));
}

TEST_F(PhysicsTest, AThrownBodyLandsWhereBallisticsSayAndBouncesToRest) {
  const auto floor = Floor();
  const auto ball = Place("Ball", "Grenade", {0, 0.3f, 0},
                          R"("SphereCollider": {"Radius": 0.25}, "Rigidbody": {"Bounciness": 0.4, "AngularDrag": 6})");
  const auto body = ball->object->Get<Rigidbody>();
  body->Velocity = {0, 10, 10};
  // Stops right after the first touch, when the velocity is already that of the rebound: 10 * 0.4
  // = 4.
  ASSERT_TRUE(PassUntil([&] { return !ball->heard.empty(); }));
  // Thrown up at 10, the ball is in the air for 2 * 10 / 9.81 = 2.04 seconds, and flies 10 metres
  // along z in each.
  EXPECT_NEAR(ball->object->Position().z, 200 / 9.81f, 0.6f);
  EXPECT_NEAR(body->Velocity.y, 4, 0.6f);

  Pass(15);
  // Resizing would fill a shorter list with empty entries, so the count is checked first. Later
  // bounces are cut off, as their number does not matter.
  ASSERT_GE(ball->heard.size(), 3u);
  ball->heard.resize(3);
  EXPECT_THAT(ball->heard, ElementsAre("touch Floor", "leave Floor", "touch Floor"));
  EXPECT_EQ(floor->heard.back(), "touch Ball");
  EXPECT_NEAR(ball->object->Position().y, 0.25f, 0.03f);
  EXPECT_LT(Length(body->Velocity), 0.01f);

  floor->object->Destroy();
  Pass(1);
  EXPECT_LT(ball->object->Position().y, -2) << "it slept on the floor, and wakes without it";
}

TEST_F(PhysicsTest, AFastSolidBodyStopsAtAThinWallOfALayerItTouches) {
  // A solid box right in the way, on a layer the rocket does not touch.
  Place("Volume", "EnemyCollider", {0, 0, 5}, R"("BoxCollider": {})");
  // The wall runs from z = 10.05 to 10.15. Steps end at 9.6 and 10.4, and with a radius of 0.2 the
  // rocket overlaps the wall at neither, so only a sweep stops it.
  Place("Wall", "Other", {0, 0, 10.1f}, R"("BoxCollider": {"Size": [4, 4, 0.1]})");
  const auto rocket =
      Place("Rocket", "Rocket", kZero, R"("SphereCollider": {"Radius": 0.2}, "Rigidbody": {"UseGravity": false})");
  rocket->object->Get<Rigidbody>()->Velocity = kForward * 40.f;
  Pass(0.5);
  ASSERT_THAT(rocket->heard, testing::Not(IsEmpty()));
  EXPECT_EQ(rocket->heard.front(), "touch Wall");
  EXPECT_LT(rocket->object->Position().z, 10);
}

TEST_F(PhysicsTest, ForcesLastOneStepAndBlastsFallOffAndLift) {
  const auto make = [](Vec3 position) {
    return Place("Body", "Loose", position, R"("Rigidbody": {"Mass": 2, "UseGravity": false})")
        ->object->Get<Rigidbody>();
  };
  const auto pushed = make(kZero), dragged = make(kZero), held = make(kZero), near = make({4, 0, 0}),
             far = make({11, 0, 0});
  dragged->Drag = 1;
  held->SetKinematic(true);
  for (const auto& body : {pushed, dragged, held}) body->AddForce(kForward * 2000.f);
  for (const auto& body : {near, far}) body->AddExplosionForce(300, kZero, 10, 3);
  Pass(1);
  // 2000 / 2 * 0.02 = 20: the force acts for a single step, and the speed then holds.
  EXPECT_FLOAT_EQ(pushed->Velocity.z, 20);
  // A drag of 1 lets the speed decay by a factor of e in the second that passes, to about 7.4.
  EXPECT_NEAR(dragged->Velocity.z, 20 / std::exp(1.f), 0.3f);
  EXPECT_EQ(held->object->Position(), kZero);
  // The lift of 3 lowers the centre of the blast, so the push goes along (4, 3) / 5 = (0.8, 0.6).
  // Its strength falls off with the true distance: 300 * (1 - 4 / 10) = 180, and 180 / 2 * 0.02 =
  // 1.8.
  EXPECT_LT(Distance(near->Velocity, Vec3(0.8f, 0.6f, 0) * 1.8f), 1e-4);
  EXPECT_EQ(far->Velocity, kZero);
}

TEST_F(PhysicsTest, ABodyLetGoIsNotCarriedOnByItsParent) {
  const auto carrier = Spawn(R"({"Rigidbody": {"UseGravity": false}, "children": [
      {"name": "Bomb", "layer": "Drone", "SphereCollider": {}, "Rigidbody": {"IsKinematic": true}}]})");
  carrier->Get<Rigidbody>()->Velocity = kForward * 10.f;
  const auto bomb = carrier->Find("Bomb");
  Pass(1);
  // Let go at z = 10, the bomb starts from rest: it falls 9.81 / 2 = 4.9 in the next second and
  // stays at 10, while its parent goes on to 20.
  bomb->Get<Rigidbody>()->SetKinematic(false);
  Pass(1);
  EXPECT_NEAR(carrier->Position().z, 20, 0.3f);
  EXPECT_NEAR(bomb->Position().z, 10, 0.3f);
  EXPECT_NEAR(bomb->Position().y, -4.9f, 0.3f);
}

TEST_F(PhysicsTest, AHeapFallsTheSameWayInEveryRun) {
  const auto run = [this] {
    // Both runs must begin from the same state, with no crates left over and the same random
    // positions drawn, or the hashes could not agree.
    Restart();
    Floor();
    for (int i = 0; i < 12; ++i) {
      const Vec3 position = Random().InsideUnitSphere() + kUp * (2.f + 1.5f * static_cast<float>(i));
      Place("Crate", "Loose", position, R"("BoxCollider": {}, "Rigidbody": {})");
    }
    Pass(4);
    return WorldHash();
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
