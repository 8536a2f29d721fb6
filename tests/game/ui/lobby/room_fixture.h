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
};

}  // namespace game
