/*
 * Lets the bot play small levels drawn as text and checks how it fared. A level is JSON whose map
 * has one character for each cell. BotTest::Play adds the quests to its mission, loads it, hands
 * out grenades and missiles and runs the bot, whose Result holds the outcome, the losses and the
 * weapons used. Tests that need no full run land in a level and look at the game or the survey
 * directly. Most layouts leave the bot one sensible way to succeed, so moving a cell can empty a
 * test of its meaning.
 */
#include "drive/bot/bot.h"
#include "drive/bot/survey.h"

#include "game/model/session/game_model.h"
#include "game/squad/units/damage_taker.h"
#include "tests/game/level/level_test.h"

namespace drive::bot {

// GoogleTest finds this through the namespace of Result, so it must stay outside the unnamed
// namespace below. With it a failed expectation shows the result's line.
void PrintTo(const Result& result, std::ostream* out) { *out << result.Line(); }

namespace {

using Outcome = Result::Outcome;
using testing::HasSubstr;

/// On late levels enemies shrug off most of a grenade.
constexpr int kEarlyLevel = 20;

class BotTest : public LevelTest {
 protected:
  /// `quests` is a list of "Type" or "Type:MetaKey".
  Result Play(std::string_view level, std::initializer_list<std::string_view> quests, int squadSize = 3,
              Options how = {}) {
    Data::List list;
    for (const std::string_view quest : quests) {
      // "GoTo:GotoExtractionPoint" becomes the type GoTo with the key GotoExtractionPoint. Without
      // a colon, as in "Collect", the whole text is the type and the key is GoToInfo.
      const std::size_t colon = quest.find(':');
      // Taken before the quest is added, so the first gets 1, and Id and MetaOrder both follow the
      // order of the list.
      const int order = static_cast<int>(list.size()) + 1;
      list.push_back(Data::Map{{"Id", order},
                               {"MetaOrder", order},
                               {"QuestType", quest.substr(0, colon)},
                               {"MetaKey", colon == quest.npos ? "GoToInfo" : quest.substr(colon + 1)}});
    }
    const Data plan = Data::Parse(level, "the test's level");
    // Just the mission's QuestList is set, so a StarUpLimit that the test wrote there stays. A
    // level that has no mission gets one this way.
    Load(plan.With("mission", plan["mission"].With("QuestList", list)).Dump(), squadSize, kEarlyLevel);
    Get<game::IGameModel>().GrenadeCount = grenades;
    Get<game::IGameModel>().MissileCount = missiles;
    return bot::Play(Driver(), how);
  }

  // Play reads these two after loading, so a test has to change them before it calls Play.
  int grenades = 3;
  int missiles = 0;
};

MATCHER_P(Ended, outcome, "") { return arg.outcome == outcome; }

constexpr auto kExtraction = "GoTo:GotoExtractionPoint";

// The squad starts in the lower left room, which opens only along the bottom row. The upper half
// is reached only by the gap at columns 13 and 14 of row 5. The three medals lie off the way of
// the tasks, one of them in the far top left corner, so a bot that did just its tasks would miss
// some.
TEST_F(BotTest, DoesTasksInOrderAndFetchesMedalsThroughAMaze) {
  const Result result = Play(R"({
    "map": ["$...#.........#....X",
            "....#....1....#.....",
            "....#.........#.....",
            "....#####..####.....",
            "....................",
            "#############..#####",
            "..b......#.......2..",
            ".........#..........",
            "..r..@...#.....$....",
            "...................$"],
    "legend": {"1": {"put": {"template": "Interaction", "id": "Info1"}},
               "2": {"put": {"template": "Interaction", "id": "Info2"}},
               "r": {"put": "RepairPoint"},
               "b": {"put": {"template": "Pickup", "type": "Battery", "id": "Battery"}}},
    "quests": [{"targets": ["1", "2"]}]
  })",
                             {"GoTo", "Collect", "Repair", kExtraction});
  EXPECT_THAT(result, Ended(Outcome::Won));
  EXPECT_EQ(result.medals, 3);
}

// The wide gaps are on opposite sides: columns 9 to 14 in row 9, then columns 0 to 4 in row 3. The
// squad has to swing right and then left, with no weapon in hand.
TEST_F(BotTest, LeadsTheSquadRoundMines) {
  const Result result = Play(R"({
    "map": [".......X.......",
            "...............",
            "...............",
            ".....!.!.!.!.!.",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "!.!.!.!!!......",
            "...............",
            "...............",
            "...............",
            ".......@......."]
  })",
                             {kExtraction}, 4, {.arms = Arms::None});
  EXPECT_THAT(result, Ended(Outcome::Won));
  // All four have to come through, so the followers must keep clear of the mines as well as the
  // leader.
  EXPECT_EQ(result.troopersLost, 0);
}

// Shared by the test that wins here and the one that loses unarmed, so a change to the camp has to
// suit both.
constexpr auto kCamp = R"({
  "map": ["...$...........X....",
          "..S...........S..N..",
          "......H....S........",
          "..B.........C....R..",
          ".......S.S..........",
          "N...0.......((M((...",
          "....................",
          "...S....C......h..$.",
          "....S......S........",
          "....................",
          "....................",
          "....................",
          "....................",
          ".$.....g..@........."]
})";

TEST_F(BotTest, WinsAPopulatedLevel) {
  const Result result = Play(kCamp, {"KillAll", kExtraction});
  EXPECT_THAT(result, Ended(Outcome::Won));
  EXPECT_EQ(result.medals, 3);
}

// Both civilians stand in column 7, right between the start and the gunner, and being static they
// will not move out of the line. The gunner does no damage, so the bot has time to walk round, and
// a lost civilian could not be the gunner's doing.
TEST_F(BotTest, StepsAsideRatherThanShootThroughCivilians) {
  const Result result = Play(R"({
    "map": ["...............", ".......M.......", "...............", ".......c.......", ".......c.......", "...............",
            "...............", "...............", "...............", "...............", ".......@......."],
    "legend": {"c": {"put": {"template": "Civil", "Civil": {"IsStatic": true}}}},
    "defaults": {"MachineGunner": {"damage": 0}}
  })",
                             {"KillAll"}, 1);
  EXPECT_THAT(result, Ended(Outcome::Won));
  EXPECT_EQ(result.civiliansLost, 0);
}

TEST_F(BotTest, ASquadThatNeverFiresLoses) {
  const Result result = Play(kCamp, {"KillAll"}, 1, {.arms = Arms::None});
  EXPECT_THAT(result, Ended(Outcome::Lost));
  // One sum covers all three counts, since Arms::None has to rule out grenades and skills as well
  // as shots.
  EXPECT_EQ(result.shots + result.grenades + result.skills, 0);
}

// The bot has no part in this: nobody gives an order, and the soldiers alone must bring up the
// fail screen within the time allowed.
TEST_F(BotTest, ASquadThatDoesNothingInTheFaceOfEnemiesLoses) {
  Land(R"({"map": [".........", "..S.S.S..", ".........", ".........", "....@....", "........."]})");
  EXPECT_TRUE(PassUntil([] { return IsOpen("FailScreen"); }, 60));
}

// The medal is in row 0, the extraction point in row 7 and the start in row 13. Extraction is the
// only task, so the bot has to pass the point by and come back to it, or the level would be over
// without the medal.
TEST_F(BotTest, FetchesWhatLiesBeyondTheExtractionPointFirst) {
  const Result result = Play(R"({
    "map": [".......$......S", "...............", "...............", "...............", "...............",
            "...............", "...............", ".......X.......", "...............", "...............",
            "...............", "...............", "...............", ".......@......."],
    "mission": {"StarUpLimit": 350}
  })",
                             {kExtraction});
  EXPECT_EQ(result.medals, 1);
  EXPECT_EQ(result.stars, 3);
}

// Six targets of five kinds stand on both sides of the wall at column 10. No trooper may be lost,
// so the bot must not stand close to what it blows up.
TEST_F(BotTest, DestroysTargetsFromASafeDistance) {
  const Result result = Play(R"({
    "time": 150,
    "map": ["..m.......#....f....",
            "..........#.........",
            "......S...#.........",
            "..........#......k..",
            "....................",
            "..q..q..............",
            "....................",
            "....................",
            "..........@......p.."],
    "legend": {"m": {"put": {"template": "Mast", "inert": true}}, "f": {"put": "FuelTank"}, "k": {"put": "Truck"},
               "q": {"put": "QuestBarrel"}, "p": {"put": "TargetPanel"}}
  })",
                             {"Destroy"});
  EXPECT_THAT(result, Ended(Outcome::Won));
  EXPECT_EQ(result.troopersLost, 0);
}

// The Usb and the Radio of the two Collect tasks are drops of the boss and the soldier, so the bot
// has to go after their carriers. The hostages' room has one way in, the gap at columns 16 and 17
// of row 3. The ally is placed inactive and a quest reveals him.
TEST_F(BotTest, HuntsCarriersCatchesTheBossAndFreesTheHostages) {
  const Result result = Play(R"({
    "map": ["..k..........#..a.a.",
            ".............#...r..",
            ".............#......",
            ".............###..##",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "................b...",
            "....................",
            "d...................",
            "....................",
            "....................",
            "..........@.......X."],
    "legend": {"k": {"put": "CorneredBoss"}, "a": {"put": "Hostage"},
               "r": {"put": {"template": "Interaction", "id": "Rescue"}},
               "b": {"put": {"template": "Boss", "drop": "Usb", "escape": [19, 5]}},
               "d": {"put": {"template": "Soldier", "drop": "Radio"}}},
    "place": [{"template": "JoiningTrooper", "name": "Ally", "at": [3, 12], "active": false}],
    "quests": [{"reveal": "Ally"}]
  })",
                             {"CheckCaptive", "Collect", "Collect", "Rescue", kExtraction});
  EXPECT_THAT(result, Ended(Outcome::Won));
}

TEST_F(BotTest, HoldsThePostAgainstBases) {
  const Result result = Play(R"({
    "time": 60,
    "map": ["..n.............a...",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            ".........e..........",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            ".@.................."],
    "legend": {"n": {"put": {"template": "NormalBase", "yaw": 180}}, "a": {"put": "AreaBase"}, "e": {"put": "EscortHelicopter"}},
    "quests": [{"targets": ["e"]}]
  })",
                             {"Defend:PreventPrisonerRescue"});
  EXPECT_THAT(result, Ended(Outcome::Won));
  // The map shows no soldier, just two bases, so more than five kills means that enemies kept
  // arriving while the post was held.
  EXPECT_GT(result.kills, 5);
}

// Rows 8 and 2 are closed but for columns 6 and 7. The tire and the barricade are placed at 6.5,
// midway between these, and so plug the two gaps.
TEST_F(BotTest, BlowsOpenTheRoadWithDroppedGrenades) {
  // The squad starts with none, so the grenades it throws must be found in the level. Two are
  // expected in the end, one for each obstacle.
  grenades = 0;
  const Result result = Play(R"({
    "map": ["......X.......",
            "..............",
            "^^^^^^..^^^^^^",
            "..............",
            "..............",
            "..............",
            "..............",
            "..............",
            "^^^^^^..^^^^^^",
            "..............",
            "..............",
            "..............",
            "..............",
            "..............",
            "..d...........",
            "..........@..."],
    "legend": {"d": {"put": {"template": "Arrival", "id": "DialogClear"}}},
    "place": [{"template": "Tire", "at": [6.5, 8]}, {"template": "Barricade", "at": [6.5, 2]}]
  })",
                             {"Clear", kExtraction});
  EXPECT_THAT(result, Ended(Outcome::Won));
  EXPECT_EQ(result.grenades, 2);
  EXPECT_EQ(result.troopersLost, 0);
}

TEST_F(BotTest, CanWinByGrenadesAlone) {
  // Ten for four enemies leaves room for throws that miss.
  grenades = 10;
  const Result result = Play(R"({
    "map": ["..M.........M..",
            "...............",
            ".......S.......",
            "...............",
            "...............",
            "...............",
            "..S............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            ".......@......."]
  })",
                             {"KillAll"}, 1, {.arms = Arms::Grenades});
  EXPECT_THAT(result, Ended(Outcome::Won));
  EXPECT_EQ(result.kills, 4);
  EXPECT_EQ(result.shots, 0);
}

// The three gunners stand side by side, a crowd worth the single missile, while two soldiers wait
// near the start and have to be dealt with by other means.
TEST_F(BotTest, CallsTheAirStrikeOnACrowdAndUsesItsSkill) {
  missiles = 1;
  const Result result = Play(R"({
    "map": ["......MMM......",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "...............",
            "....S.....S....",
            "...............",
            ".......@......."]
  })",
                             {"KillAll"}, 1);
  EXPECT_THAT(result, Ended(Outcome::Won));
  EXPECT_EQ(result.airStrikes, 1);
  EXPECT_GE(result.skills, 1);
}

// Looks at the survey, through which the bot sees the level, and compares its captain with the
// game's own in an empty level.
TEST_F(BotTest, FindsTheCaptainByHisMarkAndHandsNothingOn) {
  Land("{}", 3);
  const auto& handovers = Watch(game::GamePlayEvent::CaptainUpdated);
  // Takes a new survey at each call, so the answer is never left over from before a handover.
  // Without a captain it is an empty reference.
  const auto captainSeen = [] {
    const Survey survey = Survey::Take();
    return survey.captain ? survey.captain->object : Ref<Object>();
  };
  EXPECT_EQ(captainSeen(), Captain());
  Drive("tap Portrait1/Select");
  EXPECT_EQ(captainSeen(), Captain());
  // The tap on the portrait passed the command on once, and the surveys around it added no
  // handover.
  ASSERT_EQ(handovers.size(), 1u);

  // Far more damage than a trooper can bear, so that the command has to pass to another.
  Captain()->Get<game::DamageTaker>()->Damage(1e6f, true, false);
  // Counted after the death and before the next survey, so that a handover caused by looking would
  // show up as a difference.
  const std::size_t handedOn = handovers.size();
  EXPECT_EQ(captainSeen(), Captain()) << "the mark has moved on with the command";
  EXPECT_EQ(handovers.size(), handedOn);
}

// The wall fills the whole of row 2, so no path leads to the extraction point and the bot must
// give up. Its line names the goal by its position in the world, not by map cell: the map has just
// five rows.
TEST_F(BotTest, SaysWhatItWasTryingToDoWhenItGetsNowhere) {
  const Result result = Play(R"({"map": ["...X...", ".......", "#######", ".......", "...@..."]})", {kExtraction});
  EXPECT_THAT(result, Ended(Outcome::Stuck));
  EXPECT_THAT(result.Line(), HasSubstr("reach ExtractionPoint at (0, 8), to which no path leads"));
  // A play cut short by its time limit is no error and reports itself as unfinished. An unknown
  // manner or a missing time is a StepError.
  EXPECT_THAT(Drive("play 2 unarmed"), testing::StartsWith("unfinished time="));
  EXPECT_THROW(Drive("play 2 gently"), StepError);
  EXPECT_THROW(Drive("play"), StepError);
}

}  // namespace
}  // namespace drive::bot
