/*
 * Checks which orders come out of taps, held fingers, swipes, clicks and keys, with a squad of
 * one. World points are projected to the screen and fed in as input, and the answer is read from
 * the list of Move events that the fixture watches. Obstacles and widgets are spawned as a test
 * runs, and are given some frames or 0.2 s before the next tap depends on them.
 */
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/render/camera.h"
#include "game/level/cameras/level_camera.h"
#include "game/model/session/game_model.h"
#include "game/squad/unbound/pc_input_manager.h"
#include "game/squad/weapons/fire_behaviour.h"
#include "tests/game/squad/arena_test.h"

namespace game {
namespace {

class TouchTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    LandSquad(1);
    // Watched only after the landing, so moves sent while the squad lands are not in it. The list
    // keeps growing, which is why tests compare its size before and after.
    moves = &Watch(TrooperEvent::Move);
  }

  /// Whether tapping there gives a move order.
  bool Walks(Vec3 point) {
    const std::size_t before = moves->size();
    Driver().Tap(OnScreen(point));
    return moves->size() > before;
  }

  const std::vector<Event>* moves = nullptr;
};

TEST_F(TouchTest, ATapOnTheGroundWalksThereUnlessTheWayIsTooLong) {
  EXPECT_FALSE(FindComponent<PcInputManager>());
  const Vec3 goal{15, 0, -8};
  ASSERT_TRUE(Walks(goal));
  EXPECT_THAT(FindObject("Cursor")->Position(), IsNear(goal, 0.3f));
  Pass(4);
  EXPECT_THAT(Captain()->object->Position(), IsNear(goal, 0.5f));

  // The wall spans x from -30 to 60. From x = 15 either end is 45 m off, so going round to the far
  // side takes about 90 m, while (10, 0, -5) is on the captain's own side.
  Spawn(R"({"position": [15, 0, 0], "NavObstacle": {"Size": [90, 4, 1]}})");
  Pass(0.2);
  EXPECT_FALSE(Walks({12, 0, 4})) << "the way round is over 60 m";
  EXPECT_TRUE(Walks({10, 0, -5}));
}

TEST_F(TouchTest, AWalledInSpotIsRefused) {
  const Vec3 spot = Captain()->object->Position() + Vec3(8, 0, 0);
  // Four walls overlap at their corners and close a square that reaches 5.5 m from the spot. The
  // captain is 8 m from it, so he stands outside; the last tap, 1 m from him, is outside too.
  for (const auto& [centre, size] : {std::pair(Vec3(0, 0, 5), Vec3(11, 4, 1)),
                                     {Vec3(0, 0, -5), Vec3(11, 4, 1)},
                                     {Vec3(5, 0, 0), Vec3(1, 4, 11)},
                                     {Vec3(-5, 0, 0), Vec3(1, 4, 11)}}) {
    Spawn(fmt::format(R"({{"position": [{}, 0, {}], "NavObstacle": {{"Size": [{}, {}, {}]}}}})", spot.x + centre.x,
                      spot.z + centre.z, size.x, size.y, size.z));
  }
  Pass(0.2);
  EXPECT_FALSE(Walks(spot)) << "the way ends at the wall";
  EXPECT_TRUE(Walks(spot - Vec3(7, 0, 0)));
}

// Behind a long wall, the spots whose way round is just under and just over 60 m.
TEST_F(TouchTest, AWayOf60MetresIsTheLongestTaken) {
  const Vec3 here = Captain()->object->Position();
  // The ends are 28 m to either side, so the way round is a little over 56 m plus the clearance at
  // the corner. It is longest for spots right behind the middle and shrinks towards either end.
  Spawn(fmt::format(R"({{"position": [{}, 0, {}], "NavObstacle": {{"Size": [56, 4, 1]}}}})", here.x, here.z + 4));
  Pass(0.2);
  std::optional<Vec3> under, over;
  // A step of 5 cm changes the way by about 5 cm at most as long as it rounds the same end, so the
  // sweep does not jump over the 20 cm windows on either side of 60 m.
  for (float x = -10; x <= 10; x += 0.05f) {
    const Vec3 spot = here + Vec3(x, 0, 7);
    const NavPath path = Nav::FindPath(here, spot);
    if (path.status != PathStatus::Complete) continue;
    const float length = path.Length();
    if (length > 59.8f && length <= 60) under = spot;
    if (length > 60 && length < 60.2f) over = spot;
  }
  ASSERT_TRUE(under && over) << "the wall's ends lie elsewhere";
  EXPECT_FALSE(Walks(*over));
  EXPECT_TRUE(Walks(*under));
}

TEST_F(TouchTest, ATrooperComesBeforeAnEnemyAndADeadEnemyIsGround) {
  const auto& fires = Watch(TrooperEvent::Fire);
  const auto& healthShown = Watch(GamePlayEvent::ShowHealth);
  const Vec3 here = Captain()->object->Position();
  // The dummy is only 2 m from the trooper, so that one tap can concern both. ShowHealth without
  // Fire tells that the trooper was chosen.
  Dummy(here + kForward * 2.f);
  Driver().Tap(OnScreen(here + kUp * 2.f));
  EXPECT_EQ(healthShown.size(), 1);
  EXPECT_TRUE(fires.empty());

  const auto enemy = Dummy({-12, 0, 0});
  EXPECT_FALSE(Walks({-12, 1.5f, 0}));
  EXPECT_EQ(fires.size(), 1);
  EXPECT_TRUE(FindObject("EnemyCircle")->IsBelow(*enemy->object));
  Pass(1);
  EXPECT_LT(enemy->Health(), 1000);
  EXPECT_FALSE(FindObject("EnemyCircle"));

  enemy->Damage(1000, true, false);
  // The very tap that gave a Fire order above now gives a Move, so the death alone makes the
  // difference.
  EXPECT_TRUE(Walks({-12, 1.5f, 0}));
}

TEST_F(TouchTest, AHeldFingerSteers) {
  InputFeed::MouseMove(OnScreen({-10, 0, 0}));
  InputFeed::MousePress(MouseButton::Left, true);
  Frames();
  // Counted after the press has had its frame, so an order given by the press itself is not taken
  // for steering. A finger held still for 0.4 s must add none.
  const std::size_t atPress = moves->size();
  Pass(0.4);
  EXPECT_EQ(moves->size(), atPress);

  InputFeed::MouseMove(OnScreen({8, 0, 8}));
  Pass(1);
  // Twenty orders in a second are one each 0.05 s, however many frames are drawn; two either way
  // are allowed for the edges of the interval.
  EXPECT_NEAR(static_cast<double>(moves->size() - atPress), 20, 2);
  EXPECT_GT(moves->back().As<Vec3>().x, 0);
}

TEST_F(TouchTest, AFingerThatCameDownOnAWidgetGivesNoOrderOnceItLeavesItOrTheWidgetGoes) {
  ASSERT_TRUE(Walks({-8, 0, 6}));
  // The image is 300 wide and high and sits in the bottom left corner, so the press at (50, 50)
  // comes down on it.
  const Ref<Object> button = Spawn(R"({"Widget": {}, "Canvas": {}, "children": [
    {"Widget": {"Anchor": "BottomLeft", "Pivot": [0, 0], "Size": 300}, "Image": {}}
  ]})");
  Frames();
  const std::size_t before = moves->size();
  InputFeed::MouseMove({50, 50});
  InputFeed::MousePress(MouseButton::Left, true);
  Pass(0.2);
  // From here on nothing covers the finger, which is still down. Only the memory of where the
  // press began can keep the drag from steering.
  button->Destroy();  // as a button that hides itself once pressed
  InputFeed::MouseMove(OnScreen({8, 0, 8}));
  Pass(1);
  InputFeed::MousePress(MouseButton::Left, false);
  Frames(2);
  EXPECT_EQ(moves->size(), before);
  EXPECT_TRUE(Walks({8, 0, 8})) << "the next press is the world's again";
}

TEST_F(TouchTest, OnlyALongSwipeDownAsksToLieDown) {
  int asked = 0;
  Actor listener;
  listener.Listen(FindComponent<MobileInputManager>(), InputManagerEvent::LayDown, [&] { ++asked; });
  // The first drag goes 80 down, too short. The second goes 250 down and 20 across and counts. The
  // third goes 200 down but 400 across, so it is a sideways swipe.
  Driver().Drag({500, 500}, {500, 420});
  EXPECT_EQ(asked, 0);
  Driver().Drag({500, 500}, {520, 250});
  EXPECT_EQ(asked, 1);
  Driver().Drag({800, 500}, {400, 300});
  EXPECT_EQ(asked, 1);
}

TEST_F(TouchTest, TheDesktopManagerClicksZoomsAndHasItsKeys) {
  const Ref<Object> spare = Spawn(R"({"template": "InputManager", "MobileInputManager": null})");
  const auto manager = spare->Get<PcInputManager>();
  manager->Active = true;
  manager->SetCamera(LevelCamera::main());
  std::vector<InputManagerEvent> raised;
  Actor listener;
  for (const auto event : {InputManagerEvent::Move, InputManagerEvent::Hack, InputManagerEvent::LayDown}) {
    // The event is captured by value, as the loop variable is gone when the listener runs; the
    // list is shared by reference so that the order of the three can be checked.
    listener.Listen(manager, event, [&raised, event] { raised.push_back(event); });
  }

  Frames();
  Driver().Tap(OnScreen({-8, 0, 6}));
  InputFeed::KeyPress(Key::H, true);
  InputFeed::KeyPress(Key::L, true);
  InputFeed::MouseWheel(-5);
  Frames();
  EXPECT_THAT(raised,
              testing::ElementsAre(InputManagerEvent::Move, InputManagerEvent::Hack, InputManagerEvent::LayDown));
  EXPECT_EQ(LevelCamera::main()->fieldOfView, 70);
}

TEST_F(TouchTest, TheHackTogglesSpeedButLeavesTheSquadInvincible) {
  // The first call gives speed 30 and the second 8, while GodMod is true after both: it is set,
  // not toggled.
  for (const float speed : {30.f, 8.f}) {
    FindComponent<MobileInputManager>()->Hack();
    EXPECT_EQ(Captain()->object->Get<NavAgent>()->Speed, speed);
    EXPECT_TRUE(Captain()->damageTaker->GodMod);
  }
}

TEST_F(TouchTest, InputFollowsTheStateOfTheLevel) {
  const Vec3 point{-8, 0, 6};
  Dispatch(GamePlayEvent::DeactivateInput);
  EXPECT_FALSE(Walks(point));
  Dispatch(GamePlayEvent::ActivateInput);
  Get<IGameModel>().DraggerRunning = true;
  EXPECT_FALSE(Walks(point));
  Get<IGameModel>().DraggerRunning = false;

  const Ref<Object> cover =
      Spawn(R"({"Widget": {}, "Canvas": {}, "children": [{"Widget": {"Anchor": "Fill"}, "Image": {}}]})");
  Frames();
  EXPECT_FALSE(Walks(point));
  cover->Destroy();
  Frames();
  // The same point is accepted once each block has been lifted, so the refusals above were due to
  // the blocks and not to the place. Failed comes last because nothing here lifts it again.
  EXPECT_TRUE(Walks(point));
  Dispatch(GamePlayEvent::Failed);
  EXPECT_FALSE(Walks({8, 0, 6}));
}

}  // namespace
}  // namespace game
