/*
 * Plays the lobby room by touch and checks where its camera comes to rest, which panels open and
 * what a tap or a drag may reach. Most tests boot, start a flight or a touch, wait for it to end
 * and then compare the camera's state and position with what the open screen needs; ExpectInRoom()
 * is that check for the room itself. To prove that a tap stops at a panel, the trophies are moved
 * behind it, since a tap that got through would open their screen.
 */
#include <set>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/ui/lobby/camera/markers.h"
#include "game/ui/lobby/room/lobby_room.h"
#include "tests/game/ui/lobby/room_fixture.h"

namespace game {
namespace {

class RoomTest : public RoomFixture {
 protected:
  /// Fills every place in the room.
  void BootWithEveryTrooper() {
    // The first boot gives access to the models. Troopers already in the team are skipped, the
    // rest are added and saved, and the second boot then builds the room with the full team.
    // Without the save the additions would not survive it.
    Boot();
    for (int number = 1; number <= 8; ++number) {
      const std::string key = fmt::format("char0{}", number);
      if (!Get<ITeamModel>().GetByKey(key)) Get<ITeamModel>().Add(Get<ITrooperModel>().GetByKey(key));
    }
    Dispatch(BaseGameEvent::SaveGame);
    Boot();
  }
  static float FieldOfView() { return Camera::Main()->fieldOfView; }
  // Being back in the room takes more than the right panel: the camera must also accept drags
  // again and have its distance and its field of view restored.
  static void ExpectInRoom() {
    ExpectPanels({"LobbyScreen"});
    EXPECT_EQ(Eye().CurrentState(), CameraState::Movable);
    EXPECT_FLOAT_EQ(Eye().object->Position().z, -20);
    EXPECT_EQ(FieldOfView(), 30);
  }
};

TEST_F(RoomTest, EveryTrooperHasAPlaceWithItsPoseAndPropAndCanBeTapped) {
  BootWithEveryTrooper();

  std::set<std::string> keys;
  for (const Ref<Object>& place : Shown("Places")->Children()) {
    SCOPED_TRACE(place->name);
    ASSERT_EQ(place->ChildCount(), 1);
    const auto slot = place->Get<LobbySlot>();
    const auto figure = place->GetInChildren<LobbyTrooperView>();
    keys.insert(figure->Vo()->TrooperKey);
    EXPECT_EQ(place->GetInChildren<Animator>()->GetInteger("state"), static_cast<int>(slot->loc));
    // At most one of the props may show, and only the one that the slot names.
    for (const SlotItem item : {SlotItem::Phone, SlotItem::Book, SlotItem::Cup}) {
      EXPECT_EQ(figure->object->Find(EnumName(item))->IsActive(), slot->SlotItem == item);
    }

    // Aims two units above the place's origin, at the figure standing there.
    Driver().Tap(Camera::Main()->WorldToScreen(place->Position() + kUp * 2.f));
    Drive("until TrooperScreen 1");
    EXPECT_EQ(Get<ITeamModel>().Selected, figure->Vo());
    Drive("wait 1\n back\n until LobbyScreen 2\n wait 0.2");
  }
  EXPECT_EQ(keys.size(), 8u);
}

// What lies before a figure is drawn before it: the table's rim, the map's pin. Whatever of his body shows takes the
// tap.
TEST_F(RoomTest, ATapAnywhereOnADrawnTrooperFindsHim) {
  BootWithEveryTrooper();
  Drive("wait 3");
  // The two pictures below may differ only by the figure, so the camera must not move between
  // them. Shadows and signs are taken away for the same reason: they would change pixels that are
  // not part of a body.
  Eye().SetCurrentState(CameraState::Blocked);
  for (const Ref<Object>& place : Shown("Places")->Children()) {
    const auto figure = place->GetInChildren<LobbyTrooperView>();
    figure->Renderer->castsShadow = false;
    figure->object->Find("Sign")->SetActive(false);
  }
  for (const Ref<Object>& place : Shown("Places")->Children()) {
    SCOPED_TRACE(place->name);
    const Ref<Object> figure = place->Child(0);
    const Texture with = Driver().Picture();
    figure->SetActive(false);
    const Texture without = Driver().Picture();
    figure->SetActive(true);

    // The pixels that the figure changes, away from its outline.
    const auto isBody = [&](int x, int y) {
      const auto changed = [&](int px, int py) {
        // Four bytes make a pixel. The differences of red, green and blue are added up and alpha
        // is left out; a sum of 60 or less does not count as a change.
        const std::size_t at = (static_cast<std::size_t>(py) * with.width + px) * 4;
        int difference = 0;
        for (int channel = 0; channel < 3; ++channel)
          difference += std::abs(with.pixels[at + channel] - without.pixels[at + channel]);
        return difference > 60;
      };
      // The four neighbours two pixels away must have changed too, which leaves out the outline,
      // where picture and collider may disagree.
      constexpr int kMargin = 2;
      return changed(x, y) && changed(x - kMargin, y) && changed(x + kMargin, y) && changed(x, y - kMargin) &&
             changed(x, y + kMargin);
    };
    int body = 0, found = 0;
    // Every fourth pixel is enough. Starting at 4 and stopping 4 short of the edge keeps the
    // neighbours inside the picture.
    for (int y = 4; y < with.height - 4; y += 4) {
      for (int x = 4; x < with.width - 4; x += 4) {
        if (!isBody(x, y)) continue;
        ++body;
        // Picture rows run from the top, the pointer's from the bottom.
        const auto hit = Physics::Raycast(Camera::Main()->ScreenToRay(Vec2(x, with.height - 1 - y)), 100);
        if (hit && hit->collider->object == figure) ++found;
      }
    }
    // Guards against a figure that is hardly in the picture, for which the comparison below would
    // hold with next to nothing tested.
    EXPECT_GT(body, 200);
    EXPECT_EQ(found, body);
  }
}

TEST_F(RoomTest, ADragSlidesWithinTheBordersAndOnlyAShortPressIsATap) {
  Boot();
  // The drag is longer than the room allows, so the camera stops at the right border. Left alone
  // it then drifts to the left one and back past the middle.
  Drive("drag 1200,300 60,300\n wait 1.2");
  EXPECT_NEAR(Eye().object->Position().x, Eye().RightBorderLimit, 0.02f);
  EXPECT_FLOAT_EQ(Eye().ObjectToLook->Position().x, Eye().object->Position().x * 2.5f);
  EXPECT_TRUE(PassUntil([] { return Eye().object->Position().x < Eye().LeftBorderLimit + 0.1f; })) << "it sways";
  EXPECT_TRUE(PassUntil([] { return Eye().object->Position().x > 0; })) << "and turns back";

  // A press of 0.3 seconds is too long for a tap, so the map stays closed.
  Drive("hold MissionTable 0.3\n wait 1.5");
  ExpectInRoom();
}

TEST_F(RoomTest, ThePosterOpensTheConfiguredPageAndAStrayTrooperTagNothing) {
  Boot();
  // Set after the boot, so the address has to be looked up when the poster is tapped.
  Desktop().settings.posterUrl = "market://details?id=org.example.other";
  Driver().Tap(Camera::Main()->WorldToScreen(Shown("Poster")->Position()));
  EXPECT_THAT(Desktop().OpenedUrls(), testing::ElementsAre("market://details?id=org.example.other"));

  // The trophies now carry the tag of a trooper without being one, and the tap must open neither a
  // trooper nor the achievements.
  Shown("Trophies")->tag = "Trooper";
  Drive("tap Trophies\n wait 1");
  ExpectInRoom();
}

TEST_F(RoomTest, ANewFlightEndsTheOneUnderWayAndTheWayBackStillLeadsHome) {
  Boot();
  const auto& opened = Watch(ScreenEvent::OpenPanel);
  // The second tap comes half a second into the flight to the boxing screen. Only one panel may
  // open in all, so the first flight must not open its own on arrival, and the field of view must
  // not end at 60.
  Drive("tap LobbyScreen/Punch\n wait 0.5\n tap LobbyScreen/Map\n wait 3");
  ExpectPanels({"LevelScreen"});
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(FieldOfView(), 30);

  Drive("back\n wait 0.5\n tap LobbyScreen/Punch\n wait 2");
  ExpectPanels({"BoxingScreen"});
  EXPECT_EQ(FieldOfView(), 60);
  Drive("back\n wait 2");
  ExpectInRoom();
}

TEST_F(RoomTest, TheTableFoldsTheMapMarkerTheMachineTheGiftAndTheWayHomeOpensBoth) {
  Boot();
  const auto size = [](const auto& marker) { return marker->object->LocalScale().x; };
  const Ref<Marker> trophies = Shown("TrophyMarker")->Get<Marker>();
  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1");
  EXPECT_EQ(size(Eye().MapMarker), 0);
  EXPECT_GT(size(Eye().BoxingMarker), 0.5f);
  EXPECT_GT(size(trophies), 0.5f) << "only the camera's own markers fold";
  Drive("back\n until LobbyScreen\n wait 2");
  EXPECT_GT(size(Eye().MapMarker), 0.5f);

  Drive("tap LobbyScreen/Punch\n until BoxingScreen");
  EXPECT_GT(size(Eye().BoxingMarker), 0.5f) << "the punch button leaves the gift alone";
  // Here the machine itself is tapped instead of the button, and this way its marker does fold.
  Drive("back\n until LobbyScreen\n wait 2\n tap PunchMachine\n wait 0.5");
  EXPECT_EQ(size(Eye().BoxingMarker), 0);
  Drive("until BoxingScreen\n back\n until LobbyScreen\n wait 2");
  EXPECT_GT(size(Eye().BoxingMarker), 0.5f);
  EXPECT_GT(size(Eye().MapMarker), 0.5f);
}

TEST_F(RoomTest, TheFlightHomeEndsInTheRoomWhateverWasSetOnTheWay) {
  Boot();
  Pass(1);
  Eye().MapToLobby();
  EXPECT_EQ(Eye().CurrentState(), CameraState::Blocked);
  // This state arrives in the middle of the flight. The end of the flight has to set the movable
  // state regardless, or the room would stay stuck.
  Dispatch(GamePlayEvent::ChangeCameraState, CameraState::LookingMission);
  Pass(1.5);
  EXPECT_EQ(Eye().CurrentState(), CameraState::Movable);
}

TEST_F(RoomTest, ADialogKeepsTheRoomStillAndItsClosingTapGoesNoFurther) {
  Boot();
  Drive("back\n until ConfirmPanel");
  EXPECT_EQ(Eye().CurrentState(), CameraState::Blocked);
  Drive("drag 100,60 400,60\n wait 1");
  ExpectPanels({"LobbyScreen", "ConfirmPanel"});

  // Whichever way the dialog is laid out, something tappable lies behind its button.
  const Vec2 cancel = Driver().Locate("ConfirmPanel/Cancel");
  // Puts the trophies on the line of sight through the button, ten units from the camera and three
  // lower. If the tap that closes the dialog also went into the room, the achievements would open.
  Shown("Trophies")->SetPosition(Camera::Main()->ScreenToRay(cancel).At(10) - kUp * 3.f);
  Driver().Tap(cancel);
  Pass(1.5);
  ExpectInRoom();
}

TEST_F(RoomTest, ASecondBlockIsLiftedWithTheFirstAndTheRoomTakesTapsAgain) {
  Boot();
  // The state to return to must be the one from before the first block. Remembering it again at
  // the second would store Blocked, and the room would never be freed. Movable comes last in the
  // list because the tap after the loop needs it.
  for (const CameraState before : {CameraState::LookingMission, CameraState::Movable}) {
    Dispatch(GamePlayEvent::ChangeCameraState, before);
    Dispatch(GamePlayEvent::BlockLobby, true);
    Dispatch(GamePlayEvent::BlockLobby, true);
    EXPECT_EQ(Eye().CurrentState(), CameraState::Blocked);
    Dispatch(GamePlayEvent::BlockLobby, false);
    EXPECT_EQ(Eye().CurrentState(), before);
  }
  Drive("tap Trophies\n until AchievementScreen 2");
}

TEST_F(RoomTest, APressThatBeginsOrEndsOnAPanelNeverReachesTheRoom) {
  Boot();
  // Something tappable lies behind each point, whichever way the panels are laid out.
  const auto behind = [this](Vec2 point) {
    Shown("Trophies")->SetPosition(Camera::Main()->ScreenToRay(point).At(10) - kUp * 3.f);
    Pass(0.1);
  };
  // An alert that blocks nothing: its button alone must keep the tap.
  Drive("open AlertPanel\n until AlertPanel\n wait 0.5");
  const Vec2 confirm = Driver().Locate("AlertPanel/Confirm");
  behind(confirm);
  Driver().Tap(confirm);
  Pass(1.5);
  ExpectInRoom();

  const Vec2 map = Driver().Locate("LobbyScreen/Map");
  const float x = Eye().object->Position().x;
  Drive("drag LobbyScreen/Map 60,300\n wait 0.3");
  // The tolerance leaves room for the camera's own sway.
  EXPECT_NEAR(Eye().object->Position().x, x, 0.2f) << "a drag that begins on a button does not slide the room";

  // A quick press in the room that lifts over a button.
  behind(map);
  // The press begins in the open room, 300 pixels left of the button, and is short enough for a
  // tap. It lifts over the button, with the trophies behind that point, so judging the press by
  // its length alone would open them.
  InputFeed::MouseMove(map - Vec2(300, 0));
  InputFeed::MousePress(MouseButton::Left, true);
  Pass(0.04);
  InputFeed::MouseMove(map);
  InputFeed::MousePress(MouseButton::Left, false);
  Pass(1.5);
  ExpectInRoom();
}

TEST_F(RoomTest, AtTheTableATrooperTakesATapAlsoWhileTheCameraLeaves) {
  Boot();
  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1\n tap LevelScreen/Select\n until TeamScreen\n wait 1");
  const auto& chosen = Watch(GamePlayEvent::MissionHover);
  // The point is worked out while the camera still stands at the table, as it starts to move with
  // the back key.
  const Vec2 trooper = Camera::Main()->WorldToScreen(Shown("Slot1/Head")->Position());
  Drive("back");
  Driver().Tap(trooper);
  EXPECT_EQ(chosen.size(), 1u);
  Drive("until LevelScreen 3\n wait 1");
  EXPECT_EQ(Eye().CurrentState(), CameraState::LookingMap);
}

TEST_F(RoomTest, WhateverAMonkeyDoesTheCameraEndsUpWhereTheScreenNeedsIt) {
  for (int seed = 7; seed <= 8; ++seed) {
    options.session.seed = seed;
    Boot();
    // The round needs the lobby camera, which the checks dereference, so the loop ends once the
    // random input has left the room.
    for (int round = 0; round < 12 && Get<IViewModel>().LobbyCamera && !HasFailure(); ++round) {
      SCOPED_TRACE(fmt::format("seed {}, round {}", seed, round));
      // The wait lets a flight that has begun come to its end. Rounds that end on other panels, or
      // on several at once, are not checked.
      Drive("monkey 3\n wait 2.5");
      if (Engine::Current().QuitRequested()) break;
      const std::vector<std::string> panels = Driver().PanelNames();
      if (panels == std::vector<std::string>{"LobbyScreen"}) {
        ExpectInRoom();
        EXPECT_TRUE(IsShown("Places"));
      } else if (panels == std::vector<std::string>{"TeamScreen"}) {
        EXPECT_EQ(Eye().CurrentState(), CameraState::LookingMission);
        EXPECT_FLOAT_EQ(Eye().object->Position().z, -11.5f);
      } else if (panels == std::vector<std::string>{"LevelScreen"}) {
        EXPECT_FLOAT_EQ(Eye().object->Position().z, -2);
        EXPECT_TRUE(IsShown("LevelScreen/Back"));
      }
    }
  }
}

}  // namespace
}  // namespace game
