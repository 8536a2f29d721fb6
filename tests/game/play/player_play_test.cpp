// What a player does from the top bar and the trophy shelf, by touch alone, and what a restart keeps of it.

#include "engine/ui/inspect.h"
#include "game/model/missions/result_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/team/team_model.h"
#include "game/ui/lobby/achievements/achievement_screen.h"
#include "game/ui/lobby/top_bar/top_bar.h"
#include "tests/game/ui/lobby/room_fixture.h"

namespace game {
namespace {

// Plays the game through scripted taps and drags, then checks the texts on screen, the open panels
// and the models behind them. Most tests boot a second time before their last checks, so that what
// they read there has gone through the save and not just through memory. ExpectTopBar and
// FirstText read the screen, while OpenAchievements has to run before CollectFirst, which works on
// the list that screen shows. Expected amounts are mostly taken from the models before the action,
// so the tests follow changes of balance.
class PlayerPlay : public RoomFixture {
 protected:
  /// The first text that shows on or below the widget of that name.
  static std::string FirstText(std::string_view name) {
    // at(0) fails the test when no widget has that name, so an empty result can only mean that the
    // widget shows no text.
    const Ref<Object> widget = drive::Driver::Named(name).at(0);
    for (const WidgetInfo& info : VisibleWidgets()) {
      if (info.object->IsBelow(*widget) && !info.text.empty()) return info.text;
    }
    return {};
  }

  void ExpectTopBar(int level, int coins, int medals) {
    Pass(5);
    // The comparison is on plain digits: a count shown with a thousands separator would fail here.
    EXPECT_EQ(FirstText("TopBar/Profile"), std::to_string(level));
    EXPECT_EQ(FirstText("TopBar/Coin"), std::to_string(coins));
    EXPECT_EQ(FirstText("TopBar/Medal"), std::to_string(medals));
  }

  /// By its sign, above the heads of the troopers who may stand in front of the shelf wherever the lobby put them.
  void OpenAchievements() {
    BringIntoView("TrophyMarker");
    Drive("tap TrophyMarker\n until AchievementScreen\n wait 1");
  }

  /// Scrolls to the first achievement that waits to be collected, and gives its id once it is.
  std::string CollectFirst() {
    // Twenty drags are the limit, so that a list with nothing to collect ends the loop instead of
    // scrolling for ever.
    for (int drags = 0; drags < 20 && !drive::Driver::Reach("Collect"); ++drags) Drive("drag 500,200 500,300\n wait 2");
    // The id is read before the tap, because the Collect button of a collected achievement is no
    // longer there to start from.
    const std::string id = drive::Driver::Named("Collect").at(0)->GetInParent<AchievementListItemView>()->Key;
    Drive("tap Collect");
    return id;
  }
};

// Each tap on Language moves one language on: Turkish at the first boot, then Arabic, then
// English, which the restart has to keep.
TEST_F(PlayerPlay, ChangesTheLanguage) {
  Boot();
  Drive("tap TopBar/Settings\n until SettingsScreen");
  EXPECT_EQ(FirstText("SettingsScreen/Title"), "Ayarlar");
  EXPECT_EQ(FirstText("SettingsScreen/UserId"), "User: 0") << "in every language";
  EXPECT_THAT(FirstText("SettingsScreen/Version"), testing::StartsWith("Version: "));
  Drive("tap Language");
  EXPECT_EQ(FirstText("SettingsScreen/Title"), "الإعدادات");
  EXPECT_EQ(FirstText("SettingsScreen/UserId"), "User: 0");
  EXPECT_EQ(TextOf("LobbyScreen/Free"), Get<ILocalizationService>().GetText("Free")) << "behind the settings too";
  Drive("tap Language\n tap SettingsScreen/Close");

  Boot();
  Drive("tap TopBar/Settings\n until SettingsScreen");
  EXPECT_EQ(FirstText("SettingsScreen/Title"), "Settings");
}

TEST_F(PlayerPlay, ChangesASettingInAPausedLevelAndPlaysOn) {
  Boot();
  Player().TutorialCompleted = true;
  Drive("level 1\n open PauseScreen\n tap TopBar/Settings\n tap Rows/Effects\n tap SettingsScreen/Close\n wait 1");
  EXPECT_THAT(drive::Driver::PanelNames(), testing::ElementsAre("HudScreen", "PauseScreen"));
  // Closing the settings must leave the level paused, so the time scale stays 0 until Resume is
  // tapped.
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(drive::Driver::Reach("TopBar/Settings"));
  Drive("tap PauseScreen/Resume\n wait 1.5");
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(drive::Driver::Reach("TopBar/Settings"));

  Boot();
  EXPECT_EQ(Settings().Effects, 0);
}

TEST_F(PlayerPlay, BuysACoinPack) {
  Boot();
  const int coins = Coins();
  // Declining and closing are two separate ways out of a purchase, and neither may pay out coins.
  Drive("tap TopBar/Coin\n tap Pack5\n tap TestPurchase/Decline\n tap Pack5\n tap TestPurchase/Close\n wait 1");
  EXPECT_EQ(Coins(), coins);
  Drive("tap Pack2\n tap TestPurchase/Pay\n tap CoinShopScreen/Close");
  const int bought = Get<IPurchaseModel>().GetById("pcoin2")->Reward.Amount;
  ExpectTopBar(1, coins + bought, 0);

  Boot();
  ExpectTopBar(1, coins + bought, 0);
  // Buying a coin pack also switches the ads off, and that too outlives the restart.
  EXPECT_TRUE(Settings().RemoveAds);
}

TEST_F(PlayerPlay, RenamesThePlayer) {
  Boot();
  Drive("tap TopBar/Profile\n tap Edit\n type Gökçe\n tap Done");
  EXPECT_EQ(FirstText("UserName"), "Gökçe");
  // Five backspaces erase the five letters of the name, so the field is empty when the typing
  // ends.
  Drive("tap Edit\n type \b\b\b\b\b\n back\n wait 0.2");
  EXPECT_EQ(FirstText("UserName"), "Gökçe") << "an empty name is refused, and the key ends only the typing";

  Boot();
  Drive("tap TopBar/Profile\n wait 2");
  EXPECT_EQ(FirstText("UserName"), "Gökçe");
}

TEST_F(PlayerPlay, AFirstWinBringsALevelATrooperAndAnAchievement) {
  Boot();
  WinTheFirstLevel();
  Drive("until LevelUpScreen\n wait 7");
  EXPECT_EQ(FirstText("LevelUpScreen/Badge"), "2");
  Drive("tap LevelUpScreen/Confirm\n until LobbyScreen\n wait 1");

  // Counted only after the level-up screen is confirmed, so that the rise below comes from the
  // achievement alone.
  const int medals = Medals();
  OpenAchievements();
  const std::string id = CollectFirst();
  const int earned = Medals();
  EXPECT_GT(earned, medals);
  Drive("tap AchievementScreen/Back\n until LobbyScreen\n wait 1\n tap MissionTable\n until LevelScreen");

  Boot();
  ExpectTopBar(2, Coins(), earned);
  EXPECT_EQ(Player().Achievements->Get(id), AchievementState::Collected);
  EXPECT_EQ(Get<ITeamModel>().List().size(), 2);
}

TEST_F(PlayerPlay, AVeteranSeesTheirOwnDataAndCollectsOnlyWhatIsCompleted) {
  BootWithSave(SaveFixture("veteran.b64"));
  ExpectTopBar(9, 5996 + 4263, 158);
  Drive("tap TopBar/Profile\n wait 2");
  EXPECT_EQ(FirstText("UserName"), "Çağrı 7");
  EXPECT_EQ(FirstText("ProfileScreen/Level"), "9");
  Drive("back\n tap TopBar/Settings\n wait 1");
  EXPECT_EQ(FirstText("SettingsScreen/Title"), "Settings");
  EXPECT_FALSE(drive::Driver::Named("Rows/Music/Off").empty());
  Drive("back\n wait 1");

  OpenAchievements();
  EXPECT_EQ(drive::Driver::Named("Collect").size(), 10);
  EXPECT_EQ(drive::Driver::Named("Locked").size(), 10);
  // Tapping a locked achievement must pay nothing: the medals stay at 158.
  Drive("tap Achievement1/Locked");
  EXPECT_EQ(Medals(), 158);
  EXPECT_EQ(CollectFirst(), "achievement7");
  EXPECT_EQ(drive::Driver::Named("Collect").size(), 9);
}

TEST_F(PlayerPlay, ResetsFromEitherPanelOnlyOnAYes) {
  Boot();
  // Taken from a fresh boot, as the amount that a reset has to bring back.
  const int startingCoins = Coins();
  for (const std::string way : {"Settings", "Profile"}) {
    SCOPED_TRACE(way);
    // The pass before ended with a reset player, so each way loads the veteran anew.
    BootWithSave(SaveFixture("veteran.b64"));
    Drive("wait 5\n tap TopBar/" + way + "\n tap Reset\n tap ConfirmPanel/Cancel\n wait 1");
    // Read from what is stored: a cancelled reset must not have touched the save.
    EXPECT_EQ(Stored().Player->Level, 9);

    Drive("tap Reset\n tap ConfirmPanel/Confirm\n wait 3\n until LobbyScreen");
    ExpectTopBar(1, startingCoins, 0);
    EXPECT_THAT(drive::Driver::PanelNames(), testing::ElementsAre("LobbyScreen"));
    Drive("tap MissionTable\n until LevelScreen");

    Boot();
    ExpectTopBar(1, startingCoins, 0);
    EXPECT_EQ(Player().Name, "");
    EXPECT_EQ(Get<IResultModel>().GetTotalStarCount(), 0);
  }
}

}  // namespace
}  // namespace game
