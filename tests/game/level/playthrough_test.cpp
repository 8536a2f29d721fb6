/*
 * Plays levels from the landing to the win, the failure or the way back to the lobby, mostly by
 * taps on the ground and on the screens. A test loads its level through LevelTest, acts, lets game
 * time pass, and then judges by events, by the models or by what the map shows. Events are watched
 * before the tap that should raise them.
 */
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/enemies/units/enemy.h"
#include "game/level/cameras/level_camera.h"
#include "game/level/collectibles/collectible.h"
#include "game/level/fixtures/extraction_point.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/squad/units/damage_taker.h"
#include "tests/game/level/level_test.h"

using namespace game;

namespace {

using PlaythroughTest = LevelTest;

/// Where the map, while it is open, shows a raider.
std::vector<Vec3> RaiderMarksOnTheMap() {
  std::vector<Vec3> marks;
  for (const Ref<MeshRenderer>& mark : FindComponents<MeshRenderer>()) {
    // A mark scaled down to zero shows nothing even while its renderer counts as visible, so the
    // scale is checked as well.
    if (mark->object->name == "RaiderMark" && mark->IsVisible() && mark->object->Scale().x > 0) {
      marks.push_back(mark->object->Position());
    }
  }
  return marks;
}

TEST_F(PlaythroughTest, TheSquadLandsWalksToAMedalAndLeavesAndTheSaveHoldsTheWin) {
  Load(R"({
    "mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "GotoExtractionPoint"}], "StarDownLimit": 200,
                "MedalMultiplier": 3, "RewardList": [{"Id": 1, "CurrencyType": "Coin", "Count": 70}]},
    "map": [".........",
            ".........",
            "....X....",
            ".........",
            "~~~~~~~|~",
            ".........",
            ".$.....$.",
            ".........",
            "....@....",
            "........."],
    "quests": [{"targets": ["X"]}]
  })",
       3);
  // The balances before the win are kept because the checks at the end compare gains, not totals.
  const int coins = Get<IWalletModel>().GetBalance(CurrencyType::Coin);
  const int medals = Get<IWalletModel>().GetBalance(CurrencyType::Medal);
  const float xp = Get<IPlayerModel>().Player->Xp;

  // Load leaves the squad in the helicopter, so there is no captain until it has landed.
  ASSERT_TRUE(PassUntil([] { return static_cast<bool>(Captain()); }, 7));
  Pass(2);
  ASSERT_TRUE(WalkTo(At(7, 6)));
  Pass(2);
  // The other two must have followed the captain: 8 m is two cells.
  for (const auto& member : Get<ITeamModel>().AssignedList()) {
    EXPECT_LT(Distance(member->TrooperObject->Position(), At(7, 6)), 8);
  }
  // The water in row 4 has its one crossing at column 7, so this walk also proves that the bridge
  // carries him.
  ASSERT_TRUE(WalkTo(At(4, 2)));
  ASSERT_TRUE(PassUntil([] { return IsOpen("SuccessScreen"); }, 8));

  // The game is launched again so that the values below come from the save and not from memory.
  Boot();
  const auto result = Get<IResultModel>().GetById(kLevelId);
  EXPECT_EQ(result->Score, 250);
  // A score of 250 lies between the lower limit of 200 and the default upper limit of 600, which
  // makes two stars.
  EXPECT_EQ(result->Star, 2);
  // Medals are numbered from zero: the one at [7, 6] is 1, and the one at [1, 6] was left behind.
  EXPECT_EQ(result->CollectedIndexList(), std::vector{1});
  EXPECT_TRUE(Get<IResultModel>().GetById(kLevelId + 1));
  EXPECT_EQ(Get<IPlayerModel>().Player->Xp, xp + 501);
  EXPECT_EQ(Get<IWalletModel>().GetBalance(CurrencyType::Coin), coins + 70);
  // The multiplier of 3 counts once for each of the 2 stars.
  EXPECT_EQ(Get<IWalletModel>().GetBalance(CurrencyType::Medal), medals + 3 * 2);
}

// A tap on a medal's floating model meets the ground beyond it, seen from the camera, and the captain stops there: that
// spot lies within the medal's sphere, so he picks it up however he comes.
TEST_F(PlaythroughTest, AMoveThatATapOnAMedalOrdersEndsInsideIt) {
  Land(R"({"map": ["...............", "...............", "...............", "...............", "...............",
                   "...............", "...............", "...............", ".......$.......", "...............",
                   "...............", ".......@.......", "...............", "...............", "..............."]})");
  const auto& collected = Watch(GamePlayEvent::ItemCollected);
  const Ref<Collectible> medal = FindComponent<Collectible>();
  const Vec3 centre = medal->object->Position();
  const Vec2 model = Vec2(LevelCamera::main()->WorldToScreen(medal->object->Find("Model")->Position()));
  const auto ground = Physics::Raycast(LevelCamera::main()->ScreenToRay(model), 100, LayerMask::Of({"Ground"}));
  ASSERT_TRUE(ground);
  const Vec3 scale = medal->object->Scale();
  // The radius is multiplied by the largest of the three scales to get the sphere's size in the
  // world.
  const float reach = medal->object->Get<SphereCollider>()->Radius() * std::max({scale.x, scale.y, scale.z});
  EXPECT_LT(Distance(WithY(ground->point, 0), WithY(centre, 0)), reach);

  // The captain is put 8 m to the side, at right angles to the line from the medal to the spot.
  // Coming from there he does not cross the medal's centre, so the spot itself has to lie within
  // reach.
  Teleport(centre + Cross(Normalized(WithY(ground->point - centre, 0)), kUp) * 8.f);
  Driver().Tap(model);
  Pass(5);
  EXPECT_EQ(collected.size(), 1u);
}

// One tap on the drawn extraction ring brings the captain in: on its centre, or inside its edge on the near side or
// abreast of him, where he stops.
TEST_F(PlaythroughTest, ATapInsideTheExtractionRingBringsTheCaptainIn) {
  // The ring is 9 m across.
  const std::pair<float, float> taps[] = {{0, 0}, {-4.4f, 0}, {0, 4.4f}, {0, -4.4f}, {-3.1f, 3.1f}};
  // `along` grows away from the captain, so -4.4 is just inside the near edge of a ring with a
  // radius of 4.5 m. The slanting tap is about 4.38 m from the centre, the root of 3.1² + 3.1²,
  // and so is inside too.
  for (const auto& [along, across] : taps) {
    SCOPED_TRACE(fmt::format("{} m along, {} m across", along, across));
    Land(R"({
      "mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "GotoExtractionPoint"}]},
      "map": ["...............", "...............", "...............", ".......X.......", "...............",
              "...............", "...............", "...............", "...............", "...............",
              "...............", "...............", ".......@.......", "...............", "..............."],
      "quests": [{"targets": ["X"]}]
    })");
    const auto& arrived = Watch(GamePlayEvent::ReachedToExtractionPoint);
    const Vec3 exit = FindComponent<ExtractionPoint>()->object->Position();
    const Vec3 toExit = Normalized(WithY(exit - Captain()->Position(), 0));
    TapAt(exit + toExit * along + Cross(toExit, kUp) * across);
    Pass(8);
    EXPECT_EQ(arrived.size(), 1u);
  }
}

// Raiders who see the squad from afar walk off, to the rim of the fields among the trees as often as not, and wait
// there while nobody looks. A player walks the farm's lane and then looks for the rest on the map.
TEST_F(PlaythroughTest, EveryRaiderOfTheFarmShowsOnTheMapAndFollowingItClearsTheFarm) {
  Boot();
  Drive("level 2");
  SkipIntro();
  const auto& quests = Get<IMissionModel>().CurrentLevel->QuestList;
  // The result of the search is used directly, so level 2 has to keep a KillAll quest.
  const auto killAll =
      *std::ranges::find(quests, QuestType::KillAll, [](const auto& quest) { return quest->QuestType; });
  const std::pair<float, float> lane[] = {{10, 43}, {13, 41}, {21, 41}, {31, 40}, {32, 32}, {31, 26}, {22, 25},
                                          {13, 25}, {12, 18}, {12, 12}, {22, 12}, {34, 10}, {20, 8}};
  // Whether a stretch of the lane is walked to its end does not matter here, so WalkTo's result is
  // not checked. The pause gives the squad time to fight.
  for (const auto& [column, row] : lane) {
    if (killAll->IsCompleted) break;
    WalkTo(At(column, row));
    Pass(3);
  }

  for (int look = 0; look < 30 && !killAll->IsCompleted; ++look) {
    ASSERT_TRUE(Captain());
    Drive("tap HudScreen/Map\n until MapScreen");
    Frames();
    std::vector<Vec3> marks = RaiderMarksOnTheMap();
    // Marks and raiders may be at different heights. Both are brought to the captain's height, so
    // that the distance of 1 m counts along the ground alone.
    for (Vec3& mark : marks) mark = WithY(mark, Captain()->Position().y);
    for (const Ref<Enemy>& raider : FindComponents<Enemy>()) {
      if (raider->object->Get<DamageTaker>()->IsDead) continue;
      const Vec3 at = WithY(raider->object->Position(), Captain()->Position().y);
      EXPECT_TRUE(std::ranges::any_of(marks, [&](Vec3 mark) { return Distance(mark, at) < 1; }))
          << raider->object->name << " at " << at.x << ", " << at.z;
    }
    // The map is closed before WalkTo, whose taps are meant for the ground.
    Drive("back");
    // With no mark left there is nobody to follow. If the quest is still open then, the check
    // after the loop fails.
    if (marks.empty()) break;
    WalkTo(*std::ranges::min_element(marks, {}, [](Vec3 mark) { return Distance(mark, Captain()->Position()); }));
    Pass(6);
  }
  EXPECT_TRUE(killAll->IsCompleted);
}

// The map never sends the player to the dead: a fallen raider's mark goes as his body sinks.
TEST_F(PlaythroughTest, AFallenRaidersMarkLeavesTheMapAsHisBodySinks) {
  Land(R"({"map": ["...............", ".......s.......", "...............", "...............", "...............",
                   "...............", "...............", "...............", "...............", "...............",
                   "...............", ".......@.......", "...............", "...............", "..............."],
           "legend": {"s": {"put": {"template": "Soldier", "children": [{"template": "RaiderMark"}]}}}})");
  Drive("tap HudScreen/Map\n until MapScreen");
  Frames();
  EXPECT_EQ(RaiderMarksOnTheMap().size(), 1u);
  Drive("back");

  const Ref<Enemy> raider = FindComponent<Enemy>();
  raider->object->Get<DamageTaker>()->Damage(1e6f, true, false);
  Pass(2.5);
  // The body is still active at this moment, so the missing mark below cannot be explained by the
  // whole raider having been switched off.
  ASSERT_TRUE(raider->object->IsActive());
  Drive("tap HudScreen/Map\n until MapScreen");
  Frames();
  EXPECT_THAT(RaiderMarksOnTheMap(), testing::IsEmpty());
}

TEST_F(PlaythroughTest, ReviveFailureRetryAndQuitWorkByTapsTenTimesInARow) {
  // Land brings a squad of one, so the captain's fall is the fall of the whole squad.
  const auto fall = [] {
    Captain()->Get<DamageTaker>()->Damage(1e6f, true, false);
    EXPECT_TRUE(Get<ITeamModel>().IsAllDead());
  };
  Land();
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE(round);
    fall();
    // The first fall is answered by watching the ad, which must bring the squad back in the same
    // play.
    Drive("ad reward\n until CountDownScreen\n tap CountDownScreen/Watch\n wait 7");
    ASSERT_FALSE(Get<ITeamModel>().IsAllDead());
    fall();
    // The second fall turns the offer down, which leads to FailScreen and a new try.
    Drive("until CountDownScreen\n tap CountDownScreen/Close\n tap FailScreen/TryAgain");
    Drive("tap HudScreen/Skip\n wait 2.5");
    ASSERT_FALSE(Get<ITeamModel>().IsAllDead());
    Drive("tap HudScreen/Pause\n tap PauseScreen/Quit\n until LobbyScreen");
    // A round takes in two plays, the one that failed and the retry that was quit, so the count is
    // 2 after the first round and 20 after the tenth.
    EXPECT_EQ(Get<IResultModel>().GetById(kLevelId)->Plays, 2 * round);

    // From the lobby the squad is assigned before the level starts, and the intro is skipped so
    // that the next round finds a captain to bring down.
    Get<ITeamModel>().Assign("char01");
    Dispatch(BackendEvent::StartLevel);
    Drive("tap HudScreen/Skip\n wait 2.5");
  }
}

}  // namespace
