#include <set>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/ui/lobby/camera/markers.h"
#include "game/ui/lobby/room/lobby_room.h"
#include "tests/game/ui/lobby/room_fixture.h"

namespace game {
namespace {

class RoomTest : public RoomFixture {
 protected:
  static float FieldOfView() { return Camera::Main()->fieldOfView; }
  static void ExpectInRoom() {
    ExpectPanels({"LobbyScreen"});
    EXPECT_EQ(Eye().CurrentState(), CameraState::Movable);
    EXPECT_FLOAT_EQ(Eye().object->Position().z, -20);
    EXPECT_EQ(FieldOfView(), 30);
  }
};

TEST_F(RoomTest, EveryTrooperHasAPlaceWithItsPoseAndPropAndCanBeTapped) {
  Boot();
  for (int number = 1; number <= 8; ++number) {
    const std::string key = fmt::format("char0{}", number);
    if (!Get<ITeamModel>().GetByKey(key)) Get<ITeamModel>().Add(Get<ITrooperModel>().GetByKey(key));
  }
  Dispatch(BaseGameEvent::SaveGame);
  Boot();

  std::set<std::string> keys;
  for (const Ref<Object>& place : Shown("Places")->Children()) {
    SCOPED_TRACE(place->name);
    ASSERT_EQ(place->ChildCount(), 1);
    const auto slot = place->Get<LobbySlot>();
    const auto figure = place->GetInChildren<LobbyTrooperView>();
    keys.insert(figure->Vo()->TrooperKey);
    EXPECT_EQ(place->GetInChildren<Animator>()->GetInteger("state"), static_cast<int>(slot->loc));
    for (const SlotItem item : {SlotItem::Phone, SlotItem::Book, SlotItem::Cup}) {
      EXPECT_EQ(figure->object->Find(EnumName(item))->IsActive(), slot->SlotItem == item);
    }

    Driver().Tap(Camera::Main()->WorldToScreen(place->Position() + kUp * 2.f));
    Drive("until TrooperScreen 1");
    EXPECT_EQ(Get<ITeamModel>().Selected, figure->Vo());
    Drive("wait 1\n back\n until LobbyScreen 2\n wait 0.2");
  }
  EXPECT_EQ(keys.size(), 8u);
}

TEST_F(RoomTest, ADragSlidesWithinTheBordersAndOnlyAShortPressIsATap) {
  Boot();
  Drive("drag 1200,60 60,60\n wait 1.2");
  EXPECT_NEAR(Eye().object->Position().x, Eye().RightBorderLimit, 0.02f);
  EXPECT_FLOAT_EQ(Eye().ObjectToLook->Position().x, Eye().object->Position().x * 2.5f);
  EXPECT_TRUE(PassUntil([] { return Eye().object->Position().x < Eye().LeftBorderLimit + 0.1f; })) << "it sways";
  EXPECT_TRUE(PassUntil([] { return Eye().object->Position().x > 0; })) << "and turns back";

  Drive("hold MissionTable 0.3\n wait 1.5");
  ExpectInRoom();
}

TEST_F(RoomTest, ThePosterOpensTheConfiguredPageAndAStrayTrooperTagNothing) {
  Boot();
  Desktop().settings.posterUrl = "market://details?id=org.example.other";
  Driver().Tap(Camera::Main()->WorldToScreen(Shown("Poster")->Position()));
  EXPECT_THAT(Desktop().OpenedUrls(), testing::ElementsAre("market://details?id=org.example.other"));

  Shown("Trophies")->tag = "Trooper";
  Drive("tap Trophies\n wait 1");
  ExpectInRoom();
}

TEST_F(RoomTest, ANewFlightEndsTheOneUnderWayAndTheWayBackStillLeadsHome) {
  Boot();
  const auto& opened = Watch(ScreenEvent::OpenPanel);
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
  Shown("Trophies")->SetPosition(Camera::Main()->ScreenToRay(cancel).At(10) - kUp * 3.f);
  Driver().Tap(cancel);
  Pass(1.5);
  ExpectInRoom();
}

TEST_F(RoomTest, AtTheTableATrooperTakesATapAlsoWhileTheCameraLeaves) {
  Boot();
  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1\n tap LevelScreen/Select\n until TeamScreen\n wait 1");
  const auto& chosen = Watch(GamePlayEvent::MissionHover);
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
    for (int round = 0; round < 12 && Get<IViewModel>().LobbyCamera && !HasFailure(); ++round) {
      SCOPED_TRACE(fmt::format("seed {}, round {}", seed, round));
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
