#pragma once

#include "engine/ui/text.h"
#include "game/model/view/view_model.h"
#include "game/ui/lobby/camera/lobby_camera.h"
#include "tests/game/model/model_test.h"

namespace game {

class RoomFixture : public ModelTest {
 protected:
  static LobbyCameraView& Eye() { return *Get<IViewModel>().LobbyCamera; }
  static bool IsShown(std::string_view name) { return !drive::Driver::Named(name).empty(); }
  static Ref<Object> Shown(std::string_view name) { return drive::Driver::Named(name).at(0); }
  static std::string TextOf(std::string_view name) { return Shown(name)->Get<Text>()->text; }
  static void ExpectPanels(const std::vector<std::string>& names) { EXPECT_EQ(drive::Driver::PanelNames(), names); }
  static int Medals() { return Wallet().GetBalance(CurrencyType::Medal); }

  /// Drags the room until the object is in view.
  void BringIntoView(const std::string& name) {
    for (int drags = 0; drags < 4 && !drive::Driver::Reach(name); ++drags) Drive("drag 900,560 400,560\n wait 2");
    for (int drags = 0; drags < 8 && !drive::Driver::Reach(name); ++drags) Drive("drag 400,560 900,560\n wait 2");
  }

  /// By touch: from the room to the map and the squad, through the level, and past its success screen.
  void WinTheFirstLevel() {
    Drive(R"(tap MissionTable
           until LevelScreen
           wait 1
           tap Marker1
           until TeamScreen
           wait 1
           tap TeamScreen/Start
           until HudScreen 30
           play 400
           until SuccessScreen 10
           wait 6
           tap SuccessScreen/Confirm)");
  }
};

}  // namespace game
