/*
 * Opens the debug screen, taps its buttons through Drive scripts and reads the effect back from
 * the wallet, result, player, game and team models. Most tests enter a small level through
 * OpenInLevel, because the buttons for winning, failing and dying act on a running mission; the
 * last one starts without a level. Add and Balance shorten the wallet test. The limits passed to
 * OpenInLevel decide how the final score turns into stars.
 */
#include "game/devtools/debug_screen.h"

#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"
#include "tests/game/level/level_test.h"

using namespace game;
using testing::Contains;
using testing::HasSubstr;

namespace {

class DebugScreenTest : public LevelTest {
 protected:
  /// Nine civilians are worth 1350, the quest 250 and each kill 100.
  void OpenInLevel(int squadSize = 1, int starDownLimit = 1200, int starUpLimit = 1600) {
    // Doubled braces are how fmt writes a literal brace; the two `{}` take the star limits. The
    // nine C cells match CivilCount.
    Land(fmt::format(R"({{"mission": {{"CivilCount": 9, "StarDownLimit": {}, "StarUpLimit": {}}},
             "map": ["CCCCCCCCC", ".........", "$...$...$", ".........", ".........", "....@....", "........."]}})",
                     starDownLimit, starUpLimit),
         squadSize);
    Drive("open DebugScreen");
  }

  void Add(const std::string& amount) {
    FindComponent<DebugScreenView>()->CurrencyAmountInputField->SetValue(amount);
    Drive("tap Add");
  }

  static int Balance(CurrencyType currency) { return Get<IWalletModel>().GetBalance(currency); }
};

TEST_F(DebugScreenTest, GrantsTheChosenCurrencyAndRefusesWhatDoesNotParse) {
  OpenInLevel();
  const int medals = Balance(CurrencyType::Medal);
  Drive("tap DebugScreen/Currency\n tap DebugScreen/Medal\n tap Amount\n type 25\n tap Add");
  EXPECT_EQ(Balance(CurrencyType::Medal), medals + 25);

  // 2147483648 is one more than a 32-bit int can hold, so it has to be refused and not wrapped to
  // a negative amount.
  for (const std::string amount : {"", "many", "1.5", "+-3", "2147483648"}) {
    Add(amount);
    EXPECT_THAT(logged, Contains(HasSubstr('"' + amount + "\" is not an amount")));
  }
  // Spaces around the number and a minus sign are accepted. Reaching 25 - 5 = 20 also proves that
  // no refused amount touched the balance.
  Add(" -5 ");
  EXPECT_EQ(Balance(CurrencyType::Medal), medals + 20);

  const Ref<Dropdown> currency = FindComponent<DebugScreenView>()->CurrencyTypeDropdown;
  const int missiles = Balance(CurrencyType::Missile);
  // The option is in lower case while the enum member is Missile, so the lookup by name must not
  // depend on case.
  currency->SetOptions({"missile"});
  Add("5");
  EXPECT_EQ(Balance(CurrencyType::Missile), missiles + 5);

  const auto& changes = Watch(WalletEvent::BalanceUpdated);
  currency->SetOptions({"Gems"});
  Add("5");
  EXPECT_THAT(logged, Contains(HasSubstr("\"Gems\" is not a currency")));
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(IsOpen("DebugScreen"));
}

TEST_F(DebugScreenTest, UnlocksEveryLevelForGoodAndKeepsBetterResults) {
  OpenInLevel();
  // A better result than the one star that unlocking gives; it has to survive.
  Get<IResultModel>().GetById(kLevelId)->Star = 3;
  Drive("tap UnlockAll");
  // Starting the game again makes the checks read what was kept, not what the button left in
  // memory.
  Boot();
  EXPECT_EQ(Get<IResultModel>().GetById(kLevelId)->Star, 3);
  EXPECT_EQ(Get<IResultModel>().GetById(kLevelId + 1)->Star, 1);
  EXPECT_TRUE(Get<IResultModel>().GetById(kLevelId + 1)->IsLevelCompleted);
  EXPECT_EQ(Get<IPlayerModel>().Player->Level, 50);
}

TEST_F(DebugScreenTest, WinsWithTheChosenLossesAndAFewKillsAndTheStarsFollow) {
  struct Case {
    std::string button;
    int deadCivilians, stars, starDownLimit, starUpLimit;
  };
  // Two stars score 1300 and 100 a kill, so they may come out as three. The second level asks for more kills than
  // the ten at most that a win is given: every win there has one star.
  for (const auto& [button, deadCivilians, stars, down, up] :
       {Case{"OneStar", 9, 1, 1200, 1600}, Case{"TwoStars", 2, 0, 1200, 1600}, Case{"ThreeStars", 0, 3, 1200, 1600},
        Case{"OneStar", 9, 1, 5000, 8000}, Case{"TwoStars", 2, 1, 5000, 8000}, Case{"ThreeStars", 0, 1, 5000, 8000}}) {
    // Two dead leave 7 * 150 + 250 = 1300, and three kills lift that to 1600, the upper limit.
    // Hence 0 in the stars column means that the kills decide. With nine dead, even nine kills
    // give 250 + 900 = 1150, below 1200.
    SCOPED_TRACE(button + " below " + std::to_string(down));
    OpenInLevel(1, down, up);
    IGameModel& game = Get<IGameModel>();
    // Medal 1 is already held, so the win may add other medals but must not list this one twice;
    // the count grows by the new entries alone.
    game.MedalIndexList = {1};
    const int medalsBefore = game.MedalCount;

    // Closing the star panel must cancel the win and leave the debug screen usable for the second
    // tap on Success.
    Drive("tap Success\n tap DebugStarPanel/Close\n wait 0.2");
    EXPECT_TRUE(IsOpen("DebugScreen") && !IsOpen("DebugStarPanel"));
    Drive("tap Success\n tap " + button);
    EXPECT_EQ(Get<IResultModel>().CivilDead, deadCivilians);
    EXPECT_EQ(std::ranges::count(game.MedalIndexList, 1), 1);
    EXPECT_EQ(game.MedalCount - medalsBefore, std::ssize(game.MedalIndexList) - 1);

    const int kills = Get<IResultModel>().EnemyDead;
    EXPECT_TRUE(kills >= 0 && kills <= 9) << kills;

    Drive("until SuccessScreen");
    EXPECT_EQ(game.StarCount, stars != 0 ? stars : kills >= 3 ? 3 : 2);
  }
}

TEST_F(DebugScreenTest, FailsTheLevelEvenWhilePaused) {
  OpenInLevel();
  // With time standing still, anything on the way to the fail screen that waited for scaled time
  // would hang here.
  Dispatch(GamePlayEvent::SetTimescale, 0);
  Drive("tap Fail\n until FailScreen");
}

TEST_F(DebugScreenTest, KillsTheWholeSquad) {
  OpenInLevel(3);
  Dispatch(GamePlayEvent::SetTimescale, 0);
  Drive("tap Die\n wait 0.2");
  EXPECT_TRUE(Get<ITeamModel>().IsAllDead());
  EXPECT_FALSE(IsOpen("DebugScreen"));
  Drive("until FailScreen");
}

TEST_F(DebugScreenTest, WithoutASquadDyingOnlyClosesIt) {
  Boot();
  Drive("open DebugScreen\n tap Die\n wait 0.2");
  EXPECT_FALSE(IsOpen("DebugScreen"));
}

}  // namespace
