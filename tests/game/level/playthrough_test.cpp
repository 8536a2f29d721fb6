#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/squad/units/damage_taker.h"
#include "tests/game/level/level_test.h"

using namespace game;

namespace {

using PlaythroughTest = LevelTest;

TEST_F(PlaythroughTest, TheSquadLandsWalksToAMedalAndLeavesAndTheSaveHoldsTheWin) {
  Load(R"({
    "mission": {"QuestList": [{"QuestType": "GoTo", "MetaKey": "GotoExtractionPoint"}], "StarDownLimit": 200,
                "MedalMultiplier": 3, "RewardList": [{"CurrencyType": "Coin", "Count": 70}]},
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
  const int coins = Get<IWalletModel>().GetBalance(CurrencyType::Coin);
  const int medals = Get<IWalletModel>().GetBalance(CurrencyType::Medal);
  const float xp = Get<IPlayerModel>().Player->Xp;

  ASSERT_TRUE(PassUntil([] { return static_cast<bool>(Captain()); }, 7));
  Pass(2);
  ASSERT_TRUE(WalkTo(At(7, 6)));
  Pass(2);
  for (const auto& member : Get<ITeamModel>().AssignedList()) {
    EXPECT_LT(Distance(member->TrooperObject->Position(), At(7, 6)), 8);
  }
  ASSERT_TRUE(WalkTo(At(4, 2)));
  ASSERT_TRUE(PassUntil([] { return IsOpen("SuccessScreen"); }, 8));

  Boot();
  const auto result = Get<IResultModel>().GetById(kLevelId);
  EXPECT_EQ(result->Score, 250);
  EXPECT_EQ(result->Star, 2);
  EXPECT_EQ(result->CollectedIndexList(), std::vector{1});
  EXPECT_TRUE(Get<IResultModel>().GetById(kLevelId + 1));
  EXPECT_EQ(Get<IPlayerModel>().Player->Xp, xp + 501);
  EXPECT_EQ(Get<IWalletModel>().GetBalance(CurrencyType::Coin), coins + 70);
  EXPECT_EQ(Get<IWalletModel>().GetBalance(CurrencyType::Medal), medals + 3 * 2);
}

TEST_F(PlaythroughTest, ReviveFailureRetryAndQuitWorkByTapsTenTimesInARow) {
  const auto fall = [] {
    Captain()->Get<DamageTaker>()->Damage(1e6f, true, false);
    EXPECT_TRUE(Get<ITeamModel>().IsAllDead());
  };
  Land();
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE(round);
    fall();
    Drive("ad reward\n until CountDownScreen\n tap CountDownScreen/Watch\n wait 7");
    ASSERT_FALSE(Get<ITeamModel>().IsAllDead());
    fall();
    Drive("until CountDownScreen\n tap CountDownScreen/Close\n tap FailScreen/TryAgain");
    Drive("tap HudScreen/Skip\n wait 2.5");
    ASSERT_FALSE(Get<ITeamModel>().IsAllDead());
    Drive("tap HudScreen/Pause\n tap PauseScreen/Quit\n until LobbyScreen");
    EXPECT_EQ(Get<IResultModel>().GetById(kLevelId)->Plays, 2 * round);

    Get<ITeamModel>().Assign("char01");
    Dispatch(BackendEvent::StartLevel);
    Drive("tap HudScreen/Skip\n wait 2.5");
  }
}

}  // namespace
