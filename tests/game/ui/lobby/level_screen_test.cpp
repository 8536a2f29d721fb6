/*
 * Plays the level select screen by script and compares its texts, markers and open panels with the
 * state that each test has set up in the mission and result models. A test that needs a campaign
 * of its own calls SetCampaign before it boots, and results are added after the boot but before
 * the screen opens. Markers() turns the page on show into one string, so that a single comparison
 * covers order, stars, locks and selection.
 */
#include "game/ui/lobby/level_select/level_screen.h"
#include "game/core/swipe/swipe_manager.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/ui/lobby/level_select/level_button.h"
#include "tests/game/ui/lobby/room_fixture.h"
#include "tests/game/ui/panel_fit.h"

namespace game {
namespace {

class LevelScreenTest : public RoomFixture {
 protected:
  void SetCampaign(const std::vector<Mission>& missions) {
    // Levels 2 to 12 get the same two quests, which the screen lists as "Objectives" and "Coming
    // soon"; level 1 keeps the content it has.
    for (int id = 2; id <= 12; ++id) {
      AddContent(fmt::format("scenes/level{}.json", id), R"({"mission": {
        "MaxTrooper": 1, "StarDownLimit": 1, "StarUpLimit": 2,
        "QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "Objectives"}, {"Id": 2, "MetaOrder": 2, "QuestType": "GoTo", "MetaKey": "ComingSoon"}]
      }})");
    }
    AddCampaign(missions);
  }

  /// The veteran has 18 stars, from levels 1 to 9.
  void OpenAsVeteran() {
    // The first number of a mission is the stars it opens at: 18 are enough for 12 but not for 30.
    // The screen adds a last page after the missions, so three of them make "2/4".
    SetCampaign({{0, {1, 2, 3, 4, 5, 6, 7, 8}}, {12, {9, 10}}, {30, {11, 12}}});
    BootWithSave(SaveFixture("veteran.b64"));
    // A result without stars leaves level 10 open but unbeaten. The current level is then set to
    // 1, so that the screen has to find 10 by itself.
    Get<IResultModel>().Add(Missions().GetLevelById(10), 0);
    Missions().SetCurrentLevelById(1);
    Drive("tap MissionTable\n until LevelScreen\n wait 1");
  }

  static IMissionModel& Missions() { return Get<IMissionModel>(); }

  /// Each marker as "id:stars", or "-" when it is locked, with a "*" when it is selected.
  static std::string Markers() {
    std::string all;
    for (const auto& marker : Shown("Markers")->GetAllInChildren<LevelButtonView>()) {
      const auto stars = std::ranges::count_if(marker->Stars->Children(), [](auto& star) { return star->IsActive(); });
      all += marker->LockedIcon->IsActive() ? "-" : fmt::format("{}:{}", marker->Label->text, stars);
      all += marker->SelectedIcon->IsActive() ? "* " : " ";
    }
    return all;
  }
};

TEST_F(LevelScreenTest, OpensOnTheFirstUnbeatenLevelAndPagesThroughTheCampaign) {
  OpenAsVeteran();
  EXPECT_EQ(Missions().Current->MetaIndex, 2);
  EXPECT_EQ(Markers(), "9:2 10:0* ");
  EXPECT_EQ(TextOf("FileName"), "Mission\n2/4");
  EXPECT_EQ(TextOf("StarCount"), "<color=#ffd40b>18<sprite name=star>");
  EXPECT_EQ(TextOf("Notes"), "Mission 3 opens at 30<sprite name=star>");
  EXPECT_EQ(TextOf("ObjectiveList"), "- Objectives<br>- Coming soon<br>");
  EXPECT_TRUE(IsShown("Diorama/Airfield"));
  EXPECT_FALSE(IsShown("LockedSign"));

  // A locked marker takes no selection: level 10 stays the current one.
  Drive("tap LevelScreen/Next\n wait 1\n tap Marker1");
  EXPECT_EQ(Markers(), "- - ");
  EXPECT_EQ(TextOf("FileName"), "Mission 3/4<br><sprite name=lock>");
  EXPECT_EQ(TextOf("RequiredStar"), "Stars needed<br>18/30");
  EXPECT_EQ(TextOf("Notes") + TextOf("ObjectiveList"), "");
  EXPECT_TRUE(IsShown("LockedSign")) << "the empty page says why";
  EXPECT_EQ(Missions().CurrentLevel->Id, 10);

  // Page 4 is the last, so the second tap turns nothing. Of the four taps back below, likewise,
  // only three turn a page.
  Drive("tap LevelScreen/Next\n tap LevelScreen/Next\n wait 1");
  EXPECT_EQ(Markers(), "");
  EXPECT_EQ(TextOf("FileName"), "Mission\n4/4");
  EXPECT_FALSE(IsShown("LockedSign"));

  Drive("tap Previous\n tap Previous\n tap Previous\n tap Previous\n wait 1");
  EXPECT_EQ(Markers(), "1:3 2:1 3:2 4:3 5:1 6:3 7:2 8:1 ");
  EXPECT_EQ(TextOf("Notes"), "");
  EXPECT_FALSE(IsShown("ComingSoon"));

  FindComponent<LevelScreenView>()->OnSwipe({.direction = SwipeDirection::Left});
  EXPECT_EQ(TextOf("FileName"), "Mission\n2/4");
}

TEST_F(LevelScreenTest, EveryLevelsObjectivesFitThePaperInEveryLanguage) {
  Boot();
  Drive("tap MissionTable\n until LevelScreen\n wait 1");
  for (const std::string language : {"en", "tr", "ar"}) {
    Drive("language " + language);
    for (int id = 1; id <= Missions().LevelCount(); ++id) {
      // Going by the model and the event instead of a tap also brings up levels whose markers are
      // locked.
      Missions().SetCurrentLevelById(id);
      Dispatch(GamePlayEvent::LevelSelected);
      ExpectPanelFits("LevelScreen");
    }
  }
}

TEST_F(LevelScreenTest, OneTapSelectsAndTheNextGoesOnForGood) {
  OpenAsVeteran();
  Drive("tap Marker1");
  EXPECT_EQ(Markers(), "9:2* 10:0 ");
  EXPECT_EQ(TextOf("Paging"), "-9-");
  // The second tap on the same marker starts the way to the squad, and the back key 0.3 seconds
  // later no longer stops it.
  Drive("tap Marker1\n wait 0.3\n back\n wait 2");
  ExpectPanels({"TeamScreen"});
  EXPECT_EQ(Missions().CurrentLevel->Id, 9);
  EXPECT_FALSE(IsShown("Places"));
}

// While the page pops in, a tap on the selected marker does nothing; once it stands at full size, it goes on.
TEST_F(LevelScreenTest, TheSelectedMarkerGoesOnOnlyAtItsFullSize) {
  Boot();
  const auto& goes = Watch(GamePlayEvent::GoSelectTeamScreen);
  Drive("tap MissionTable\n until LevelScreen");
  Ref<LevelButtonView> selected;
  ASSERT_TRUE(PassUntil([&] {
    selected = LevelButtonMediator::SelectedButton();
    return selected && selected->object->LocalScale().x > 0.1f;
  }));
  const float growing = selected->object->LocalScale().x;
  // If the marker had already grown by now, the click below would prove nothing.
  ASSERT_LT(growing, LevelButtonView::kFullScale - 0.1f);
  selected->OnClick();
  Frames();
  EXPECT_TRUE(goes.empty()) << "tapped at a scale of " << growing;

  Pass(1);
  Drive(fmt::format("tap {}\n until TeamScreen", selected->object->name));
  EXPECT_EQ(goes.size(), 1u);
}

TEST_F(LevelScreenTest, EarlyLevelsWaitForTheTutorialAndAnOnlyMissionCanBePagedBackTo) {
  SetCampaign({{0, {1, 2, 3, 4, 5, 6}}});
  Boot();
  // Levels 2 to 5 have results and level 6 has none. Until the tutorial is completed, 2 to 4 stay
  // locked all the same while 5 is open; afterwards only 6 is locked.
  for (int id = 2; id <= 5; ++id) Get<IResultModel>().Add(Missions().GetLevelById(id), 0);
  Drive("language en\n open LevelScreen\n wait 1");
  EXPECT_EQ(Markers(), "1:0* - - - 5:0 - ");

  Player().TutorialCompleted = true;
  Drive("tap LevelScreen/Next\n wait 1");
  EXPECT_EQ(TextOf("FileName"), "Mission\n2/2");
  EXPECT_EQ(TextOf("ObjectiveTitle"), "Level 1") << "the level that Select goes on with, also from here";
  EXPECT_EQ(TextOf("ObjectiveList"), "");
  Drive("tap Previous\n wait 1");
  EXPECT_EQ(Markers(), "1:0* 2:0 3:0 4:0 5:0 - ");
}

}  // namespace
}  // namespace game
