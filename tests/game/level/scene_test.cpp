/*
 * Plays what surrounds the fight in a level: the landing, the cameras, dialogs and their bubbles,
 * supply drops, medals, the roof of a house, score flyers and enemy pointers. A test lands a
 * squad, feeds touches, keys or events, lets frames or seconds pass and then reads the scene
 * objects themselves. Camera tests wait for the view to settle before they act, and the pooled
 * bubbles and flyers are checked by counting those that are parked. The medal tests also carry
 * results through a save into a second landing.
 */
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/localization/localization_service.h"
#include "game/level/cameras/level_camera.h"
#include "game/level/cameras/map_camera.h"
#include "game/level/collectibles/collectible.h"
#include "game/level/fixtures/intro_vehicle.h"
#include "game/level/fixtures/sliced_house.h"
#include "game/level/popups/bubble.h"
#include "game/level/popups/remaining_enemy_pointers.h"
#include "game/level/popups/score_flyer.h"
#include "game/level/quests/quest_data.h"
#include "game/model/missions/result_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/units/damage_taker.h"
#include "tests/game/level/level_test.h"

using namespace game;

namespace {

class LevelSceneTest : public LevelTest {
 protected:
  static Ref<LevelCamera> Rig() { return FindComponent<LevelCamera>(); }
  static Ref<Object> Member(std::string_view key) { return Get<ITeamModel>().GetAssignedByKey(key)->TrooperObject; }

  static int Count(CollectibleType type) {
    // Counts through each pickup's type. The list is a temporary, which is fine because only a
    // number comes back and no iterator into it.
    return std::ranges::count(FindComponents<Collectible>(), type, [](const auto& pickup) { return pickup->Type; });
  }

  /// Two fingers about the screen's centre, at that angle to the horizontal.
  static void Twist(void (*feed)(std::int64_t, Vec2), float degrees) {
    // The fingers lie 100 pixels to either side of the centre, so their midpoint stays put and
    // only the angle changes. At 0 degrees, finger 1 is on the left and finger 2 on the right.
    const Vec2 arm = 100.f * Vec2(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    feed(1, Vec2(Screen::Size()) / 2.f - arm);
    feed(2, Vec2(Screen::Size()) / 2.f + arm);
  }
};

TEST_F(LevelSceneTest, TheHelicopterLandsTheSquadAndLeaves) {
  Load();
  const auto& landings = Watch(TrooperEvent::CreateTeam);
  ASSERT_TRUE(PassUntil([&] { return !landings.empty(); }, 6));
  EXPECT_TRUE(Get<IGameModel>().LevelCamera && Get<IGameModel>().LevelCameraReady);
  // The helicopter is still there 5.3 seconds after the squad was created and gone by 5.7.
  Pass(5.3);
  EXPECT_TRUE(FindComponent<IntroVehicleView>());
  Pass(0.4);
  EXPECT_FALSE(FindComponent<IntroVehicleView>());
  EXPECT_EQ(landings.size(), 1u);
}

TEST_F(LevelSceneTest, TheCameraCentresTheCaptainAndTurnsToTheSideOfTheCursor) {
  Land();
  Pass(3);
  EXPECT_LT(Distance(Vec2(LevelCamera::main()->WorldToViewport(Captain()->Position())), Vec2(0.5f)), 0.02f);

  for (const auto& [offset, turn] : {std::pair(kRight, 90), {-kRight, -90}, {kForward, 0}, {-kForward, 0}}) {
    const float yaw = Rig()->object->Euler().y;
    // The offset is turned by the rig's rotation, so right means the rig's own right even after an
    // earlier round has turned it. A cursor straight ahead or behind asks for no turn.
    Rig()->Cursor->SetPosition(Captain()->Position() + Rig()->object->Rotation() * offset * 10.f);
    Frames();
    EXPECT_NEAR(DeltaAngle(yaw, Rig()->camRot), turn, 1);
  }
}

TEST_F(LevelSceneTest, TheCameraKeepsAnEvenPaceThoughFramesHoldOneStepOrTwo) {
  Land();
  Dispatch(TrooperEvent::Move, At(7, 0));
  Pass(2);
  std::vector<float> paces;
  for (int frame = 0; frame < 9; ++frame) {
    const Vec3 before = Rig()->object->Position();
    Frames();
    paces.push_back(Distance(before, Rig()->object->Position()));
  }
  // A camera that moved only with the simulation would go twice as far in a frame with two steps
  // as in one with a single step; the limit allows 1.15 times.
  EXPECT_LT(std::ranges::max(paces), 1.15f * std::ranges::min(paces));
}

TEST_F(LevelSceneTest, ATwistTurnsTheRigTwiceAsFarAndSendsTheSquadToItsCentre) {
  Land();
  Pass(3);
  Dispatch(GamePlayEvent::DeactivateInput);
  const auto& orders = Watch(TrooperEvent::Move);
  Twist(InputFeed::FingerDown, 0);
  Frames(4);
  // Thirty degrees of the fingers become sixty of the rig. The one order goes to the ground at the
  // screen's centre, which is where the captain stands once the camera has settled. Both work
  // although input was deactivated.
  Twist(InputFeed::FingerMove, 30);
  Pass(1.5);
  EXPECT_NEAR(Rig()->object->Euler().y, 60, 1);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_LT(Distance(orders[0].As<Vec3>(), Captain()->Position()), 1);
  Twist(InputFeed::FingerUp, 30);

  // Without the plane, the look from the screen's centre meets nothing. Turning still begins, but
  // there is no point to send the squad to.
  FindObject("CameraPlane")->SetActive(false);
  Frames(4);
  InputFeed::KeyPress(Key::Q, true);
  Frames(4);
  EXPECT_TRUE(Rig()->object->Get<LevelCamRotate>()->IsEnabled());
  EXPECT_EQ(orders.size(), 1u) << "with nothing to look at there is no order";
}

TEST_F(LevelSceneTest, WhileQIsHeldThePointerTurnsTheRigAboutTheScreensCentre) {
  Land();
  Pass(3);
  const auto& orders = Watch(TrooperEvent::Move);
  const Vec2 centre = Vec2(Screen::Size()) / 2.f;
  InputFeed::MouseMove(centre + Vec2(200, 0));
  InputFeed::KeyPress(Key::Q, true);
  Frames(4);
  // The pointer goes from 0 to -45 degrees about the centre, which doubles to -90. DeltaAngle is
  // needed because the rig's angle may come back as 270.
  InputFeed::MouseMove(centre + Vec2(200, -200));
  Pass(1.5);
  EXPECT_NEAR(DeltaAngle(0, Rig()->object->Euler().y), -90, 1);
  EXPECT_EQ(orders.size(), 1u);

  InputFeed::KeyPress(Key::Q, false);
  Frames(4);
  // Seen from the centre, the pointer moves on from -45 to 90 degrees. If it still turned the rig,
  // that would be 270 degrees more, far outside the tolerance.
  InputFeed::MouseMove(centre + Vec2(0, 200));
  Pass(0.5);
  EXPECT_NEAR(DeltaAngle(0, Rig()->object->Euler().y), -90, 10) << "the view stays where it was turned";
}

TEST_F(LevelSceneTest, TwoFingersTurnTheRigWithoutSteeringTheSquad) {
  Land();
  Pass(3);
  Twist(InputFeed::FingerDown, 90);
  Frames(4);
  // Watched only once the fingers are down, so the test covers orders given during the twist and
  // after it. Turning from 90 to 70 degrees is -20, hence -40 for the rig.
  const auto& orders = Watch(TrooperEvent::Move);
  Twist(InputFeed::FingerMove, 70);
  Pass(1.5);
  EXPECT_NEAR(DeltaAngle(0, Rig()->object->Euler().y), -40, 1);
  Twist(InputFeed::FingerUp, 70);
  Frames(4);
  EXPECT_TRUE(orders.empty());
  EXPECT_FALSE(Rig()->object->Get<LevelCamRotate>()->IsEnabled());
}

TEST_F(LevelSceneTest, ADialogVisitsEachSpeakerAndGivesTheCameraBack) {
  Land("{}", 3);
  // Brick is char02, so the second line's speaker is dead before the dialog starts and the captain
  // has to take it over.
  Member("char02")->Get<DamageTaker>()->Damage(1e6f, true, false);
  const auto& begun = Watch(GamePlayEvent::EnebleCinematic);
  const auto& ended = Watch(GamePlayEvent::DisableCinematic);
  const auto dialog = std::make_shared<QuestDialogList>(
      std::vector<QuestDialog>{{.DialogKey = "SF_Medal", .Char = CharEnum::Anvil, .FocusDuration = 2},
                               {.DialogKey = "SF_Radio", .CutTransition = true, .Char = CharEnum::Brick}});
  Dispatch(GamePlayEvent::Dialog, dialog);
  EXPECT_EQ(begun.size(), 1u);
  // Prepared where they stand: whoever sent them has the texts and the speakers.
  EXPECT_EQ(dialog->Dialog[0].DialogKey, Get<ILocalizationService>().GetText("SF_Medal"));
  EXPECT_EQ(dialog->Dialog[0].FocusTarget, Member("char01"));
  EXPECT_EQ(dialog->Dialog[1].FocusTarget, Captain());

  // The captain speaks for the dead.
  for (const auto& [speaker, key] : {std::pair(Member("char01"), "SF_Medal"), {Captain(), "SF_Radio"}}) {
    const Ref<Object> who = speaker;
    ASSERT_TRUE(PassUntil([&] { return static_cast<bool>(who->GetInChildren<Bubble>()); }, 3));
    Frames();
    EXPECT_EQ(who->GetInChildren<Bubble>()->Text->text, Get<ILocalizationService>().GetText(key));
    // The camera stands 12 in front of the speaker and 7 above. The second line cuts there, so one
    // frame after its bubble appears the camera must already be in place.
    EXPECT_LT(Distance(LevelCamera::main()->object->Position(), who->Position() + who->Forward() * 12.f + kUp * 7.f),
              0.1f);
  }
  ASSERT_TRUE(PassUntil([&] { return !ended.empty(); }, 4));
  EXPECT_TRUE(Rig()->IsEnabled());
  EXPECT_NEAR(LevelCamera::main()->object->LocalEuler().x, 45, 0.1);
  // With all three bubbles parked, both lines have given theirs back.
  EXPECT_EQ(Bubble::ParkedCount(), 3);

  // A negative duration marks a shot that does not hand the camera back. It is replaced by 3 in
  // the shared dialog, and no second end event follows.
  const auto closing =
      std::make_shared<QuestDialogList>(std::vector<QuestDialog>{{.FocusTarget = Captain(), .FocusDuration = -1}});
  Dispatch(GamePlayEvent::Dialog, closing);
  EXPECT_EQ(closing->Dialog[0].FocusDuration, 3);
  Pass(10);
  EXPECT_FALSE(Rig()->IsEnabled()) << "the closing shot stays";
  EXPECT_EQ(ended.size(), 1u);
}

// Seen from the rig high above, a bubble is large; once the camera has gone to a speaker, it is plain, also for a line
// that keeps the camera where it is.
TEST_F(LevelSceneTest, ABubbleIsLargeFromTheRigAndPlainOnceTheCameraHasGoneToASpeaker) {
  Land("{}", 2);
  Dispatch(GamePlayEvent::Dialog,
           std::make_shared<QuestDialogList>(std::vector<QuestDialog>{
               {.DialogKey = "SF_Medal", .Char = CharEnum::Anvil, .FreezeCam = true, .FocusDuration = 2.5f},
               {.DialogKey = "SF_Radio", .Char = CharEnum::Brick, .FocusDuration = 2.5f},
               {.DialogKey = "SF_Medal", .Char = CharEnum::Anvil, .FreezeCam = true, .FocusDuration = 2.5f}}));
  const std::tuple<const char*, const char*, float> lines[] = {
      {"char01", "SF_Medal", 2.5f}, {"char02", "SF_Radio", 1}, {"char01", "SF_Medal", 1}};
  // The first line freezes the camera at the rig, so its bubble is 2.5 times as large. The last
  // one freezes it too, but at a speaker by then, so its bubble is plain.
  for (const auto& [speaker, key, scale] : lines) {
    SCOPED_TRACE(key);
    const Ref<Object> who = Member(speaker);
    const std::string text = Get<ILocalizationService>().GetText(key);
    const auto bubble = [&] {
      const Ref<Bubble> shown = who->GetInChildren<Bubble>();
      return shown && shown->Text->text == text ? shown : nullptr;
    };
    ASSERT_TRUE(PassUntil([&] { return static_cast<bool>(bubble()); }, 5));
    // Gives the bubble time to reach its final size while its line of 2.5 seconds is still
    // running.
    Pass(1.5);
    ASSERT_TRUE(bubble());
    EXPECT_NEAR(bubble()->object->LocalScale().x, scale, 0.01f);
    // Waits for the bubble to go, so that an old one is not taken for the next line's.
    ASSERT_TRUE(PassUntil([&] { return !bubble(); }, 3));
  }
}

// A dialog takes the camera in the middle of a twist: the fingers that go on turning no longer turn the rig, so the
// camera stays at the speaker.
TEST_F(LevelSceneTest, ADialogTakesTheCameraFromATwistUnderWay) {
  Land();
  Pass(3);
  Twist(InputFeed::FingerDown, 0);
  Frames(4);
  Twist(InputFeed::FingerMove, 20);
  Pass(0.5);
  Dispatch(GamePlayEvent::Dialog,
           std::make_shared<QuestDialogList>(std::vector<QuestDialog>{{.FocusTarget = Captain(), .FocusDuration = 4}}));
  Pass(1.5);
  const Vec3 stand = Captain()->Position() + Captain()->Forward() * 12.f + kUp * 7.f;
  // The checks fall about 2.5 and 3.5 seconds after the dialog was sent, within the shot's 4
  // seconds; later the camera might be on its way back.
  for (const float degrees : {40.f, 70.f}) {
    Twist(InputFeed::FingerMove, degrees);
    Pass(1);
    EXPECT_LT(Distance(LevelCamera::main()->object->Position(), stand), 0.5f) << degrees;
  }
  EXPECT_FALSE(Rig()->object->Get<LevelCamRotate>()->IsEnabled());
  Twist(InputFeed::FingerUp, 70);
}

// A bubble's time runs on though its speaker is switched off meanwhile: the pool gets it back.
TEST_F(LevelSceneTest, ABubbleComesBackToItsPoolWhenItsSpeakerIsSwitchedOff) {
  Land();
  const Ref<Object> speaker = Object::Create("Speaker");
  speaker->SetPosition(Captain()->Position());
  ASSERT_TRUE(Bubble::Get(speaker, "Hello", 1, 1));
  // One of the three bubbles is out. It has to be back a second after its speaker was switched
  // off, or the pool would be one short from then on.
  EXPECT_EQ(Bubble::ParkedCount(), 2);
  Pass(0.5);
  speaker->SetActive(false);
  Pass(1);
  EXPECT_EQ(Bubble::ParkedCount(), 3);
}

TEST_F(LevelSceneTest, TheMapCameraRunsOnlyWhileItIsAskedFor) {
  Land();
  EXPECT_EQ(MapCamera::main()->target, MapCamera::RTexture());
  EXPECT_EQ(MapCamera::RTexture()->width, 512);
  for (const bool open : {true, false}) {
    // Checked before the switch as well, so the first round also shows that the camera is off
    // after landing.
    EXPECT_NE(MapCamera::main()->IsEnabled(), open);
    Dispatch(GamePlayEvent::SetMapCamera, open);
    EXPECT_EQ(MapCamera::main()->IsEnabled(), open);
  }
}

TEST_F(LevelSceneTest, ASecondSupplyDropKeepsWhatTheFirstOwes) {
  Land();
  Dispatch(GamePlayEvent::SendCollectibleForPachute,
           CollectItemData{.Type = CollectibleType::Grenade, .Count = 3, .Time = 1});
  Pass(3);
  // The captain stands at (3, 8) when the second drop is ordered and leaves at once. The pickup
  // has to come down at the place of the order and not where the captain is, and he must be away
  // or he would take the supplies as they land.
  Teleport(At(3, 8));
  Dispatch(GamePlayEvent::SendCollectibleForPachute,
           CollectItemData{.Type = CollectibleType::Health, .Count = 1, .Time = 1});
  Teleport(At(12, 3));
  ASSERT_TRUE(PassUntil([] { return Count(CollectibleType::Health) > 0; }, 12));
  Pass(15);
  EXPECT_EQ(Count(CollectibleType::Health), 1);
  EXPECT_EQ(Count(CollectibleType::Grenade), 3);
  EXPECT_LT(Distance(FindComponent<Collectible>()->object->Position(), At(3, 8)), 0.5f);

  const auto& taken = Watch(GamePlayEvent::ItemCollected);
  Teleport(At(3, 8));
  // Three grenades and one health pack, all within reach of the same spot, show that neither drop
  // replaced the other.
  EXPECT_EQ(taken.size(), 4u);
}

TEST_F(LevelSceneTest, AnEnemysDropCarriesItsIdAndTwoTroopersTakeItOnce) {
  Land("{}", 2);
  const auto& taken = Watch(GamePlayEvent::ItemCollected);
  Dispatch(GamePlayEvent::SendCollectible, CollectItemData{Captain(), CollectibleType::Usb, 5, "Boss"});
  // Both troopers are now within reach of the same pickup, so a pickup that reported to each of
  // them would be counted twice.
  Member("char01")->SetPosition(Captain()->Position() + kRight);
  Pass(1);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].As<CollectData>().Id, "Boss");
  EXPECT_EQ(taken[0].As<CollectData>().Type, CollectibleType::Usb);
}

TEST_F(LevelSceneTest, MedalsKeepTheirIndicesAndStayTaken) {
  constexpr auto kLevel = R"({"map": ["h..$..$..$", "..........", "..........", "....@....."]})";
  Land(kLevel);
  Teleport(At(3, 0));
  Teleport(At(9, 0));
  // Medals are numbered along the map: columns 3, 6 and 9 are 0, 1 and 2. The list keeps the order
  // of taking, which is why the medal left for the second run is added at the end as 0, 2, 1.
  EXPECT_EQ(Get<IGameModel>().MedalIndexList, (std::vector{0, 2}));
  Dispatch(GamePlayEvent::LevelCompleted);
  Frames();

  Land(kLevel);
  EXPECT_EQ(Count(CollectibleType::Medal), 1);
  Teleport(At(6, 0));
  EXPECT_EQ(Get<IGameModel>().MedalIndexList, (std::vector{0, 2, 1}));
}

TEST_F(LevelSceneTest, ADamagedSaveHidesOnlyTheMedalsItCanName) {
  constexpr auto kLevel = R"({"map": ["h..$..$..$", "..........", "..........", "....@....."]})";
  AddLevel(kLevel);
  Boot();
  // With three medals the valid indices are 0 to 2, so of these entries only 1 names a medal. Two
  // are left, and the one at column 3 is index 0 and must still be there to take.
  Get<IResultModel>().Add(std::make_shared<ResultVo>(0, 0, false, kLevelId, 1, "-1,3,1"));
  Dispatch(BaseGameEvent::SaveGame);
  Land(kLevel);
  EXPECT_EQ(Count(CollectibleType::Medal), 2);
  Teleport(At(3, 0));
  EXPECT_EQ(Count(CollectibleType::Medal), 1);
}

// Only the level's own medals, each once, go from a save into the next result; a damaged list pays no more.
TEST_F(LevelSceneTest, ARunPaysForTheMedalsOfTheLevelWhateverTheSaveHeld) {
  constexpr auto kLevel = R"({"map": ["h..$..$..$", "..........", "..........", "....@....."]})";
  AddLevel(kLevel);
  Boot();
  std::vector<int> paid;
  // Both lists come down to medal 1: the second adds a negative index, a duplicate, one out of
  // range and the largest 32-bit int. Taking medal 0 must then pay the same in both rounds.
  for (const std::string stored : {"1", "-1,1,1,99,2147483647"}) {
    SCOPED_TRACE(stored);
    auto& results = Get<IResultModel>();
    if (!results.GetById(kLevelId)) results.Add(std::make_shared<ResultVo>(0, 0, false, kLevelId, 0, ""));
    ResultVo& result = *results.GetById(kLevelId);
    // Clears what the previous round earned, so that both payments start from the same result and
    // differ only by the stored list.
    result.Score = result.Star = result.MedalCount = 0;
    result.MedalIndexList = stored;
    Dispatch(BaseGameEvent::SaveGame);

    Land(kLevel);
    EXPECT_EQ(Get<IGameModel>().MedalIndexList, (std::vector{1}));
    Teleport(At(3, 0));
    Dispatch(GamePlayEvent::LevelCompleted);
    Frames();
    EXPECT_EQ(Get<IGameModel>().MedalIndexList, (std::vector{1, 0}));
    paid.push_back(Get<IGameModel>().GainedMedal);
  }
  EXPECT_GT(paid[0], 0);
  EXPECT_EQ(paid[1], paid[0]);
}

TEST_F(LevelSceneTest, TheRoofComesBackWhenTheLastTrooperHasLeft) {
  Land(R"({"place": [{"template": "OpenHouse", "at": [7, 4]}]})", 2);
  const Ref<Object> roof = FindComponent<SlicedHouse>()->Roof;
  // The third row is the one that matters: char01 has left, but char02 is still inside, so the
  // roof must stay hidden. A house that listened to any exit would show it too early.
  for (const auto& [key, place, shown] : {std::tuple("char01", At(7, 4), false),
                                          {"char02", At(7.5f, 4), false},
                                          {"char01", At(2, 12), false},
                                          {"char02", At(4, 12), true}}) {
    Member(key)->SetPosition(place);
    Frames(3);
    EXPECT_EQ(roof->IsActive(), shown);
  }
}

TEST_F(LevelSceneTest, FlyersShowGainsAndLossesAndComeBackOpaque) {
  Land();
  const Ref<ScoreFlyer> first = ScoreFlyer::Get(Captain(), 100);
  EXPECT_EQ(first->Text->text, "+100");
  EXPECT_EQ(ScoreFlyer::Get(Captain(), "Headshot", false)->Text->text, "Headshot");
  // Zero is no gain and is shown in red.
  EXPECT_EQ(ScoreFlyer::Get(Captain(), 0)->Text->color, (Color{1, 0, 0}));
  while (ScoreFlyer::ParkedCount() > 0) ScoreFlyer::Get(Captain(), 1);
  // With none parked, the pool gives nothing instead of making another, so a caller has to expect
  // an empty reference.
  EXPECT_FALSE(ScoreFlyer::Get(Captain(), 1));

  Pass(2.1);
  EXPECT_EQ(ScoreFlyer::ParkedCount(), 15);
  // The flyer that was handed out first is used again, and its text and its faded colour must both
  // be set anew.
  EXPECT_EQ(ScoreFlyer::Get(Captain(), -50), first);
  Frames();
  EXPECT_EQ(first->Text->text, "-50");
  EXPECT_EQ(first->Text->color.a, 1);
}

TEST_F(LevelSceneTest, PointersHangOverHeadsOrSitOnTheBorder) {
  Land();
  const Ref<Camera> camera = Object::Create("Eye")->Add<Camera>();
  // The camera only serves to turn positions into screen points, so it need not draw.
  camera->SetEnabled(false);
  const Ref<Object> enemy = Object::Create("Target");
  const Ref<DamageTaker> health = enemy->Add<DamageTaker>();
  const auto pointers = RemainingEnemyPointers::Create(camera, {enemy});
  const Ref<Object> arrow = pointers->object->Child(0);
  Frames();

  // The head on the canvas and its depth; then the arrow's place, give or take its bobbing, and its turn.
  for (const auto& [head, place, turn] : {std::tuple(Vec3(960, 540, 20), Vec2(960, 576), 180.f),
                                          {Vec3(1800, 540, 20), Vec2(1690, 533), 273.5f},
                                          {Vec3(1800, 591, -20), Vec2(230, 489), 90.f}}) {
    // Puts the enemy's head, 2.6 above its origin, at the wanted canvas point. The first arrow
    // hangs 36 above the head; the second is held 230 from the right edge. The third head is
    // behind the camera, so its point is mirrored: 1080 - 591 gives 489, and 1920 - 1800 gives
    // 120, which is moved in to 230.
    enemy->SetPosition(camera->ViewportToWorld(head / Vec3(1920, 1080, 1)) - kUp * 2.6f);
    Frames();
    EXPECT_LT(Distance(arrow->Get<Widget>()->AnchoredPosition(), place), 10.5f);
    EXPECT_NEAR(arrow->LocalEuler().z, turn, 0.1);
  }

  health->IsDead = true;
  Frames();
  EXPECT_FALSE(arrow->IsActive());
  Dispatch(GamePlayEvent::SetTimescale, 0);
  Frames(2);
  EXPECT_FALSE(pointers->object->Get<Canvas>()->IsEnabled());
  // The pointers depend on this camera and have to remove themselves once it is gone.
  camera->object->Destroy();
  Frames(2);
  EXPECT_FALSE(pointers);
}

}  // namespace
