#include "game/ui/lobby/team/team_trooper.h"
#include "engine/render/mesh_renderer.h"
#include "game/model/missions/mission_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "tests/game/ui/lobby/room_fixture.h"

namespace game {
namespace {

using TeamTrooperTest = RoomFixture;

// A figure of the squad screen changes its suit with the level; its head stays as the model was made.
TEST_F(TeamTrooperTest, TheHeadKeepsItsOwnMaterialWhenTheSuitChanges) {
  Boot();
  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1\n tap LevelScreen/Select\n until TeamScreen\n wait 1");
  const Ref<TeamTrooperView> figure = Shown("Slot1")->GetInChildren<TeamTrooperView>();
  ASSERT_TRUE(figure);
  const Material head = figure->HeadModel->material;
  for (const SuitStyle style : {SuitStyle::SnowCombat, SuitStyle::DesertStealth}) {
    const auto suit = Get<ITrooperModel>().GetSuitData(style);
    figure->SetSuit(suit);
    EXPECT_EQ(figure->BodyModel->material.Name(), suit->Material);
    EXPECT_EQ(figure->HeadModel->material.Name(), head.Name());
  }
}

// With no level chosen (every open level beaten, just after a launch) a figure still dresses, in the plain suit.
TEST_F(TeamTrooperTest, WithNoLevelChosenAFigureWearsThePlainSuit) {
  Boot();
  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1\n tap LevelScreen/Select\n until TeamScreen\n wait 1");
  const Ref<TeamTrooperView> figure = Shown("Slot1")->GetInChildren<TeamTrooperView>();
  ASSERT_TRUE(figure);
  Get<IMissionModel>().CurrentLevel = nullptr;
  figure->OnChangeTrooper(Get<ITeamModel>().List().at(0));
  EXPECT_EQ(figure->BodyModel->material.Name(), Get<ITrooperModel>().GetSuitData(SuitStyle::Combat)->Material);
}

}  // namespace
}  // namespace game
