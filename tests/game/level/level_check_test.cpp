/*
 * Runs the level checker over the game's own campaign and over variants of one small level, and
 * checks the squad that the "level" step prepares. The checker takes a level's id and returns a
 * list of problems, where an empty list means that the level keeps the rules. It works on the
 * running game, so a variant has to be added as content and booted before it is checked.
 */
#include "drive/level_check.h"

#include "game/model/items/inventory_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "tests/game/level/level_test.h"

using namespace game;

namespace {

using LevelCheckTest = LevelTest;

TEST_F(LevelCheckTest, EveryLevelOfTheCampaignKeepsTheRules) {
  Boot();
  // With no levels the loops below would run zero times, and the test would pass without checking
  // anything.
  ASSERT_GT(Get<IMissionModel>().LevelCount(), 0);
  for (const auto& mission : Get<IMissionModel>().List()) {
    for (const auto& level : mission->Levels) {
      EXPECT_THAT(drive::CheckLevel(Driver(), level->Id), testing::IsEmpty()) << "level " << level->Id;
    }
  }
}

TEST_F(LevelCheckTest, TheLevelStepBringsTheSquadThatEarlierWinsPaidFor) {
  AddLevel(
      R"({"mission": {"MaxTrooper": 1, "MedalMultiplier": 2, "RewardList": [{"Id": 1, "CurrencyType": "Coin", "Count": 1200}]}})");
  Boot();
  // The second run must end with the same squad: 501 XP is what one win of the level before
  // brings, and counting it twice would give 1002.
  for (int run = 0; run < 2; ++run) {
    Drive(fmt::format("level {} char01", kLevelId + 1));
    const auto anvil = Get<ITeamModel>().GetByKey("char01");
    EXPECT_EQ(Get<IPlayerModel>().Player->Xp, 501);
    EXPECT_EQ(anvil->GetSkillLevel(SkillValueType::Attack), 2);
    EXPECT_EQ(Get<IInventoryModel>().GetById(anvil->WeaponInventoryId)->ItemKey, "wasp");
  }
}

TEST_F(LevelCheckTest, ALevelThatCannotBeWonIsCaught) {
  // The cases change this level, which keeps the rules as it stands. Row 3 is a barrier with a gap
  // at columns 4 and 5, and the gate in that gap goes at quest 2, so the battery at [0, 1] cannot
  // be spent during quest 1. 'z' marks a free spot for the cases to fill.
  const Data sound = Data::Parse(R"({
    "mission": {"StarUpLimit": 500, "QuestList": [
      {"Id": 1, "MetaOrder": 1, "QuestType": "Repair", "MetaKey": "GoToInfo"}, {"Id": 2, "MetaOrder": 2, "QuestType": "Collect", "MetaKey": "GoToInfo"}
    ]},
    "map": ["$..$..$.~.",
            "b.......~~",
            "..........",
            "^^^^..^^^^",
            "..........",
            "r...@...z."],
    "legend": {
      "b": {"put": {"template": "Pickup", "type": "Battery", "id": "Battery"}}, "r": {"put": "RepairPoint"}, "z": {}
    },
    "place": [{"template": "Gate", "at": [4.5, 3], "until": 2}]
  })",
                                 "sound");
  // A null message means that the changed level is still sound. Offsets count in cells: [1, -5]
  // from 'z' at [8, 5] gives [9, 0], a corner that '~' cuts off. An offset of [1, 0] is 4.0 m, too
  // far from the ring, while [0.3, 0] is 1.2 m and passes.
  const std::pair<const char*, const char*> cases[] = {
      {"{}", nullptr},
      {R"({"place": [], "legend": {"b": {"put": {"from": 2}}}})", nullptr},
      {R"({"place": []})", "Pickup at [0, 1] can be spent before"},
      {R"({"place": [{"template": "Gate", "at": [4.5, 3]}]})", "Pickup at [0, 1] cannot be reached"},
      {R"({"legend": {"z": {"put": {"template": "Medal", "offset": [1, -5]}}}})", "Medal at [9, 0] cannot be reached"},
      {R"({"legend": {"z": {"put": "Medal"}}})", "it has 4 medals"},
      {R"({"legend": {"z": {"put": "Civil"}}})", "CivilCount must be 1"},
      {R"({"legend": {"z": {"put": ["Hostage", {"template": "Interaction", "id": "Rescue", "offset": [0.3, 0]}]}}})",
       nullptr},
      {R"({"legend": {"z": {"put": ["Hostage", {"template": "Interaction", "id": "Rescue", "offset": [1, 0]}]}}})",
       "Hostage at [8, 5] stands 4.0 m from the middle of the ring Rescue"},
      {R"({"legend": {"z": {"put": "NormalBase"}}})", "bases need a Defend quest"},
      {R"({"legend": {"r": {"put": "Tree"}}})", "has nothing in the level to end it"},
      {R"({"mission": {"StarUpLimit": 501}})", "the best score is 500"},
      {R"({"quests": [{"dialogs": [[{"who": "Anvil", "say": "Unwritten"}]]}]})", "there is no text Unwritten"},
      {R"({"mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "Defend", "MetaKey": "GoToInfo"}, {"Id": 2, "MetaOrder": 2, "QuestType": "KillAll", "MetaKey": "CollectGrenade"}]}})",
       "CollectGrenade must come first"},
      {R"({"mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "KillAll", "MetaKey": "GoToInfo"}, {"Id": 2, "MetaOrder": 2, "QuestType": "Collect", "MetaKey": "GoToInfo"}], "StarUpLimit": 100},
           "legend": {"z": {"put": {"template": "Soldier", "children": [{"template": "RaiderMark"}]}}}})",
       nullptr},
      {R"({"mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "KillAll", "MetaKey": "GoToInfo"}, {"Id": 2, "MetaOrder": 2, "QuestType": "Collect", "MetaKey": "GoToInfo"}], "StarUpLimit": 100},
           "legend": {"z": {"put": "Soldier"}}})",
       "KillAll: Soldier at [8, 5] does not show on the map"},
  };
  for (const auto& [change, problem] : cases) {
    SCOPED_TRACE(change);
    // Merging goes field by field but replaces a list whole, so "place": [] takes the gate away
    // and leaves the map and the legend as they were.
    AddLevel(sound.Merged(Data::Parse(change, "change")).Dump());
    Boot();
    const auto problems = drive::CheckLevel(Driver(), kLevelId);
    if (problem) {
      // One change may bring several problems, so the expected one need only be among them, but
      // each has to name the level's file.
      EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(problem)));
      EXPECT_THAT(problems, testing::Each(testing::StartsWith(fmt::format("scenes/level{}.json: ", kLevelId))));
    } else {
      EXPECT_THAT(problems, testing::IsEmpty());
    }
  }
}

}  // namespace
