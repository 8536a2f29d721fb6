#include <fstream>

#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "game/account/sign_in/authentication.h"
#include "game/core/errors/error_reporter.h"
#include "game/core/loading/scene_model.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/panel.h"
#include "game/core/startup/onboarding_tracker.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/player/player_model.h"
#include "game/model/save/save_service.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/view/view_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/ads/ad_adapters.h"
#include "game/ui/lobby/camera/lobby_camera.h"
#include "game/ui/lobby/team/team_trooper.h"
#include "game/ui/lobby/top_bar/top_bar.h"
#include "game/wiring/startup/launch_commands.h"
#include "game/wiring/startup/server_info.h"
#include "game/wiring/startup/user_data_commands.h"
#include "platform/desktop/stand_ins/analytics_stand_in.h"
#include "support/database_edit.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::Not;
using testing::Pair;

constexpr auto kSaveKey = "org.pointman.game";

// The helpers look their model up at each call and keep no reference, since many tests launch the
// game again midway and then need the models of the new run.
class StartupTest : public GameTest {
 protected:
  static IPlayerModel& Model() { return Get<IPlayerModel>(); }
  static platform::IPreferences& Preferences() { return *Host().preferences; }
  static int Coins() { return Get<IWalletModel>().GetBalance(CurrencyType::Coin); }
  static const LobbyCameraView& Room() { return *Get<IViewModel>().LobbyCamera; }

  /// Boots, and once more after `edit` has changed what is saved.
  void BootWithSave(const std::function<void(SavedPlayer&)>& edit) {
    Boot();
    SavedPlayer saved = Get<ISaveService>().GetData();
    edit(saved);
    Launch();
    // The edited save goes in after Launch and before the wait, because the load happens in the
    // frames that follow. The service is fetched anew, as the one used above belonged to the first
    // run.
    Get<ISaveService>().SaveGame(saved);
    // Either panel ends the wait, since an edited save may lead to an alert. The result is not
    // checked here, so a test that needs the lobby asserts it.
    PassUntil([] { return IsOpen("LobbyScreen") || IsOpen("AlertPanel"); });
  }

  static void ExpectStartingProfile() {
    // A player must already be loaded, as the pointer is followed without a check.
    const PlayerVo& player = *Model().Player;
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(player.Level, 1);
    // The sizes are asserted because the lines below index the lists. A failed ASSERT leaves only
    // this helper, and the calling test continues.
    ASSERT_EQ(player.UserTroopers.size(), 1u);
    ASSERT_EQ(player.Inventory.size(), 1u);
    EXPECT_EQ(player.UserTroopers[0]->Trooper->MetaKey, "char01");
    // The trooper refers to its weapon by the id of the inventory entry, not by the item's key, so
    // the two must agree.
    EXPECT_EQ(player.UserTroopers[0]->WeaponInventoryId, player.Inventory[0]->Id);
    EXPECT_EQ(player.Inventory[0]->Item->MetaKey, "glog");
    EXPECT_EQ(player.Results.size(), 4u);
    // The list must be present as well as empty: value() throws on an optional that holds nothing.
    EXPECT_THAT(player.Achievements.value(), testing::IsEmpty()) << "each is entered when first earned";
  }

  /// The alert on screen: its title, its text and its button's caption.
  static std::optional<std::vector<std::string>> Alert() {
    if (!IsOpen("AlertPanel")) return std::nullopt;
    std::vector<std::string> texts;
    for (const char* label : {"AlertPanel/Title", "AlertPanel/Description", "AlertPanel/Confirm/Label"}) {
      const auto found = drive::Driver::Named(label);
      // A label that is missing gives an empty text, so a comparison fails and shows which one it
      // was, where indexing the empty list would be undefined.
      texts.push_back(found.empty() ? "" : found[0]->Get<Text>()->text);
    }
    return texts;
  }
};

TEST_F(StartupTest, FirstLaunchRegistersAPlayerWhomTheSecondFinds) {
  Launch();
  Frames();
  EXPECT_TRUE(IsOpen("LoadingScreen"));
  ASSERT_TRUE(PassUntil([] { return IsOpen("LobbyScreen"); }));
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen"));
  ExpectStartingProfile();
  EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), "tr");
  EXPECT_EQ(OnboardingTracker::FurthestStep(), "lobby");
  EXPECT_THAT(logged, Not(Contains(HasSubstr("Bundle not found"))));

  // 77 on top of the starting 500 makes 577, a balance that the second launch can get only from
  // the save. A player registered afresh would have 500.
  Get<IWalletModel>().Add(CurrencyType::Coin, 77);
  Dispatch(BaseGameEvent::SaveGame);
  Frames();
  Boot();
  EXPECT_EQ(Coins(), 577);
  EXPECT_THAT(OnboardingTracker::Snapshot(), Contains(Pair("launches", 2)));
  EXPECT_THAT(OnboardingTracker::Snapshot(), Contains(Pair("blockedLaunches", 2)));
}

TEST_F(StartupTest, WaitsBehindTheAlertUntilThereIsANetwork) {
  Launch();
  // Time passes behind the alert to show that no player is made without a network. Once it
  // returns, the start goes on by itself and the alert closes without a tap.
  Drive("net off\nuntil AlertPanel\nwait 5");
  EXPECT_FALSE(Model().Player);
  EXPECT_EQ(OnboardingTracker::FurthestStep(), "connWait");

  Drive("net on\nuntil LobbyScreen");
  EXPECT_FALSE(IsOpen("AlertPanel"));
  EXPECT_THAT(OnboardingTracker::Snapshot(), Contains(Key("bundles")));
}

TEST_F(StartupTest, ALostSaveIsKeptAsideAndThePlayerStartsAfresh) {
  // Two texts that cannot be loaded, and an empty one that stands for a save that is missing
  // altogether.
  for (const std::string damaged : {"not Base64!", "AAEAAAD/////AQ==", ""}) {
    SCOPED_TRACE(damaged);
    Boot();
    Launch();
    // Done after Launch, so that the new run is the one to meet the damage, and before the frames
    // in which it loads.
    damaged.empty() ? Preferences().DeleteKey(kSaveKey) : Preferences().SetString(kSaveKey, damaged);
    Drive("until LobbyScreen");

    ExpectStartingProfile();
    // With no save there was nothing to set aside, so neither an error nor a copy is looked for.
    if (damaged.empty()) continue;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Data Lost")));
    EXPECT_EQ(Preferences().GetString(std::string(kSaveKey) + ".damaged"), damaged);
    // Frees the name for the next round. While one copy is kept, a different text goes under a
    // name ending in a number.
    Preferences().DeleteKey(std::string(kSaveKey) + ".damaged");
  }
}

// The flag can be lost with the rest of a damaged preferences table while the save is taken over whole.
TEST_F(StartupTest, ASaveIsKeptWhateverTheRegisteredFlagHolds) {
  // Each entry pairs a way to spoil the flag with the start of the warning it must cause. The list
  // serves twice, first with a save present and then without one.
  const std::pair<std::function<void()>, std::string> flags[] = {
      {[] { Preferences().DeleteKey("Registered"); }, "Registered is missing. The save is kept and loaded."},
      {[] { Preferences().SetInt("Registered", 0); }, "Registered holds 0. The save is kept and loaded."},
      {[] { Preferences().SetString("Registered", "yes"); },
       "Registered holds \"yes\", which is no number. The save is kept"},
  };
  Boot();
  Get<IWalletModel>().Add(CurrencyType::Coin, 77);
  // Level 5 and 577 coins both differ from the starting profile, so a save that was dropped and
  // replaced by a new player would show at once.
  Model().Player->Level = 5;
  Dispatch(BaseGameEvent::SaveGame);
  Frames();
  for (const auto& [spoil, warning] : flags) {
    SCOPED_TRACE(warning);
    spoil();
    Boot();
    EXPECT_EQ(Coins(), 577);
    EXPECT_EQ(Model().Player->Level, 5);
    // The log is emptied as it is read, so a warning from an earlier round cannot satisfy a later
    // one.
    EXPECT_THAT(std::exchange(logged, {}), Contains(HasSubstr(warning)));
    // The start writes the flag back as 1, so each round begins from a sound flag and spoils it
    // anew.
    EXPECT_EQ(Preferences().GetInt("Registered"), 1);
    EXPECT_FALSE(Preferences().HasKey(std::string(kSaveKey) + ".damaged"));
  }

  // With nothing saved there is nothing to keep.
  for (const auto& [spoil, warning] : flags) {
    spoil();
    Preferences().DeleteKey(kSaveKey);
    Boot();
    ExpectStartingProfile();
    EXPECT_EQ(Preferences().GetInt("Registered"), 1);
  }
}

// The save's own language cannot be read from it; the alert speaks the language the game started in, whole, though a
// new player then plays in the starting profile's.
TEST_F(StartupTest, APlayerWhoseSaveCannotBeReadIsToldOnceWhereACopyIsKept) {
  // U+200E is the left-to-right mark. It is invisible, but the alert's text holds it before the
  // path, so an exact comparison must include it.
  const std::string folder = "\u200e" + dataFolder.Path().string();
  const auto told = [&](std::string_view copy) {
    return std::vector<std::string>{"Notice",
                                    fmt::format("Your saved progress could not be read, so the game starts anew. A "
                                                "copy of it is kept in the folder {}, under the name {}.",
                                                folder, copy),
                                    "OK"};
  };
  const struct {
    std::function<void()> spoil;
    std::optional<std::string> copy;
    std::string kept;
  } cases[] = {
      {[] { Preferences().SetString(kSaveKey, "not Base64!"); }, "org.pointman.game.damaged", "not Base64!"},
      // Kept as the text it was, as every other kind of value is.
      {[] { Preferences().SetInt(kSaveKey, 1234); }, "org.pointman.game.damaged2", "1234"},
      // Already kept, and so already told of at an earlier start.
      {[] { Preferences().SetString(kSaveKey, "not Base64!"); }, std::nullopt, ""},
      {[] {}, std::nullopt, ""},
  };
  // The order of the cases counts, as they share one data folder. The first text is kept under the
  // plain name and the second, being different, under the name with 2. The third equals the first
  // copy, so nothing is kept or told again. The last spoils nothing and loads the player saved
  // before.
  for (const auto& [spoil, copy, kept] : cases) {
    SCOPED_TRACE(copy.value_or("none"));
    Boot();
    Launch();
    spoil();
    ASSERT_TRUE(PassUntil([] { return IsOpen("LobbyScreen"); }));
    // Waits beyond the opening of the lobby, so that an alert which came a little later would
    // still be seen where none is expected.
    Pass(1);
    ExpectStartingProfile();
    EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), "tr");
    if (!copy) {
      EXPECT_EQ(Alert(), std::nullopt);
      continue;
    }
    EXPECT_EQ(Alert(), told(*copy));
    EXPECT_EQ(Preferences().GetString(*copy), kept);
    Drive("tap AlertPanel/Confirm\nwait 0.5");
    EXPECT_FALSE(IsOpen("AlertPanel"));
  }
  // Four starts leave two copies; the repeated text did not get a third.
  EXPECT_FALSE(Preferences().HasKey("org.pointman.game.damaged3"));
  TakeErrors();
}

TEST_F(StartupTest, APlayerWhosePreferencesCannotBeReadIsToldWhereTheyAreKept) {
  Boot();
  // The file is overwritten while no run is using it, and the next launch is the first to meet the
  // new content.
  Quit();
  const std::filesystem::path file = dataFolder.Path() / "preferences.db";
  const std::filesystem::path copy = dataFolder.Path() / "preferences.db.damaged";
  dataFolder.Write("preferences.db", "This is no database, though it is long enough to have the header of one.");
  Launch();
  ASSERT_TRUE(PassUntil([] { return IsOpen("LobbyScreen"); }));
  Pass(1);
  ExpectStartingProfile();
  // Asserted first, because the next line looks into the optional.
  ASSERT_TRUE(Alert());
  // Here no single value can be saved from the table, so the whole file is set aside and the alert
  // names a file instead of a folder and a key.
  EXPECT_EQ(Alert()->at(1), fmt::format("Your saved progress could not be read, so the game starts anew. A copy of it "
                                        "is kept in the file \u200e{}.",
                                        copy.string()));
  EXPECT_TRUE(std::filesystem::exists(copy));

  // Once: the new file is sound.
  Drive("tap AlertPanel/Confirm\nwait 0.5");
  Boot();
  Pass(1);
  EXPECT_EQ(Alert(), std::nullopt);
}

// Each case starts from a player who has played, on a device that is registered.
TEST_F(StartupTest, ASaveThatIsGoneOrHoldsNoPlayerIsToldOnceAndWhatIsLeftOfItKept) {
  const std::filesystem::path file = dataFolder.Path() / "preferences.db";
  const std::string folder = "\u200e" + dataFolder.Path().string();
  const std::string gone =
      fmt::format("Your saved progress could not be found in the folder {}, so the game starts anew.", folder);
  // Filled by a case's spoil step and compared in the same case's kept step, so that the copy is
  // checked against exactly what had been stored.
  std::string stored;
  const struct {
    const char* name;
    std::function<void()> spoil;
    std::optional<std::string> told;
    std::function<void()> kept;
  } cases[] = {
      {"an empty value",
       [&] { Quit(), EditDatabase(file, "UPDATE preferences SET value = '' WHERE key = 'org.pointman.game'"); }, gone,
       [] {}},
      {"a NULL value",
       [&] { Quit(), EditDatabase(file, "UPDATE preferences SET value = NULL WHERE key = 'org.pointman.game'"); }, gone,
       [] {}},
      {"no save on a registered device",
       [&] { Quit(), EditDatabase(file, "DELETE FROM preferences WHERE key = 'org.pointman.game'"); }, gone, [] {}},
      {"a save that holds no player",
       [&] {
         // This save goes through the running game's own service, so it is well formed and lacks
         // just the player. It can be read, yet it must be treated as one that cannot be used.
         SavedPlayer saved = Get<ISaveService>().GetData();
         saved.Player.reset();
         Get<ISaveService>().SaveGame(saved);
         stored = Preferences().GetString(kSaveKey);
       },
       fmt::format("Your saved progress could not be read, so the game starts anew. A copy of it is kept in the "
                   "folder {}, under the name org.pointman.game.damaged.",
                   folder),
       [&] { EXPECT_EQ(Preferences().GetString("org.pointman.game.damaged"), stored); }},
      // A save that holds nothing at all, as a model does before anybody has signed in.
      {"a save that holds nothing",
       [&] {
         // This name hides the path declared above for the length of the lambda. The text is read
         // whole, as it must later equal the copy.
         std::ifstream file(TestFile("fuzz/save/template.b64"), std::ios::binary);
         stored.assign(std::istreambuf_iterator<char>(file), {});
         Preferences().SetString(kSaveKey, stored);
         Frames();
       },
       fmt::format("Your saved progress could not be read, so the game starts anew. A copy of it is kept in the "
                   "folder {}, under the name org.pointman.game.damaged.",
                   folder),
       [&] { EXPECT_EQ(Preferences().GetString("org.pointman.game.damaged"), stored); }},
      {"an empty file", [&] { Quit(), std::filesystem::resize_file(file, 0); },
       fmt::format("Your saved progress could not be read, so the game starts anew. A copy of it is kept in the file "
                   "\u200e{}.damaged.",
                   file.string()),
       [&] { EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged")); }},
      // Told with the store, and only once.
      {"a table not of the game's making, without the save",
       [&] {
         // The added trigger is what makes the table one that the game did not make. The file is
         // then set aside as a whole, and the missing save is not announced in a second alert.
         Quit(), EditDatabase(file,
                              "DELETE FROM preferences WHERE key = 'org.pointman.game';"
                              "CREATE TRIGGER keep AFTER INSERT ON preferences BEGIN SELECT 1; END");
       },
       fmt::format("Your saved progress could not be read, so the game starts anew. A copy of it is kept in the file "
                   "\u200e{}.damaged.",
                   file.string()),
       [&] { EXPECT_EQ(Preferences().GetInt("Registered"), 1); }},
      // A new player: there was never a save to lose.
      {"no save and no registration",
       [&] { Quit(), EditDatabase(file, "DELETE FROM preferences WHERE key IN ('org.pointman.game', 'Registered')"); },
       std::nullopt, [] {}},
  };
  for (const auto& [name, spoil, told, kept] : cases) {
    SCOPED_TRACE(name);
    logged.clear();
    Boot();
    // The coins and the count of beaten enemies mark a player who has played.
    // ExpectStartingProfile would find 577 coins if any of the old progress came through.
    Get<IWalletModel>().Add(CurrencyType::Coin, 77);
    Model().Stats->Map["DeadEnemy"] = 15;
    Dispatch(BaseGameEvent::SaveGame);
    Frames();
    // Runs before Launch, unlike in the tests above: several cases quit the game themselves to
    // edit its file, and the others change the preferences of the run that is about to be
    // replaced.
    spoil();
    Launch();
    ASSERT_TRUE(PassUntil([] { return IsOpen("LobbyScreen"); }));
    Pass(1);
    ExpectStartingProfile();
    // An absent alert and an absent expectation are both nullopt, so one comparison covers the
    // cases with and without a message.
    EXPECT_EQ(Alert() ? std::optional(Alert()->at(1)) : std::nullopt, told);
    kept();
    // A save that is gone leaves nothing to copy, so even the first name must be free. The other
    // cases may have used that name, but must not have made a second copy.
    EXPECT_FALSE(Preferences().HasKey(told == gone ? "org.pointman.game.damaged" : "org.pointman.game.damaged2"));
    if (Alert()) Drive("tap AlertPanel/Confirm\nwait 0.5");
    EXPECT_EQ(Alert(), std::nullopt);
    // Counts in the log, where the text of an alert is written too. That catches one that was
    // opened twice, which a look at the screen would miss.
    const auto alerts = std::ranges::count_if(
        std::exchange(logged, {}), [](const std::string& line) { return line.starts_with("Your saved progress"); });
    EXPECT_EQ(alerts, told ? 1 : 0) << "alerts opened";

    // Once: the new player is saved over what was lost.
    Boot();
    Pass(1);
    EXPECT_EQ(Alert(), std::nullopt);
    EXPECT_EQ(Coins(), 500);
    // The next case must find neither a save, a registration nor an old copy, so the folder is
    // emptied, and the game is quit before its files are removed.
    Quit();
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) std::filesystem::remove_all(entry);
  }
  TakeErrors();
}

// Of a key that a table not of the game's making holds twice, the last value is taken: here the earlier is the save.
TEST_F(StartupTest, TheAlertNamesEveryCopyThatWasKept) {
  const std::filesystem::path file = dataFolder.Path() / "preferences.db";
  Boot();
  Get<IWalletModel>().Add(CurrencyType::Coin, 77);
  Dispatch(BaseGameEvent::SaveGame);
  Frames();
  Quit();
  // The new table declares no unique key, so the last INSERT adds a second row beside the real
  // save instead of failing or replacing it. Loading then meets both kinds of damage at once: a
  // value that cannot be read and a table that is not the game's.
  EditDatabase(file,
               "ALTER TABLE preferences RENAME TO sound; CREATE TABLE preferences(key TEXT, value);"
               "INSERT INTO preferences SELECT key, value FROM sound; DROP TABLE sound;"
               "INSERT INTO preferences VALUES ('org.pointman.game', 'garbage')");
  Launch();
  ASSERT_TRUE(PassUntil([] { return IsOpen("LobbyScreen"); }));
  Pass(1);
  ExpectStartingProfile();
  ASSERT_TRUE(Alert());
  // Both copies are told of in one alert, which names the folder and key for the value and the
  // path for the file.
  EXPECT_EQ(Alert()->at(1),
            fmt::format("Your saved progress could not be read, so the game starts anew. Copies of it are kept in the "
                        "folder \u200e{}, under the name org.pointman.game.damaged, and in the file \u200e{}.damaged.",
                        dataFolder.Path().string(), file.string()));
  EXPECT_EQ(Preferences().GetString("org.pointman.game.damaged"), "garbage");
  TakeErrors();
}

TEST_F(StartupTest, CompletesWhatASaveLacks) {
  BootWithSave([](SavedPlayer& saved) {
    // Keeps the player and drops all other parts of the save, so the settings, statistics and the
    // rest have to be filled in by the load.
    saved = {.Player = saved.Player};
    // Level 0 lies below the first level. ExpectStartingProfile demands that it has become 1, and
    // that the achievement list removed below is back.
    saved.Player->Level = 0;
    saved.Player->Achievements.reset();
  });
  EXPECT_TRUE(Model().Stats && Model().User && Model().ExtraSettings);
  Model().Settings->FirstDailyRewardTime = 0;  // The lobby has begun a streak since.
  // Compared as a whole, so each field must hold its default. The language is "en" here, while a
  // player who is newly registered starts in "tr".
  EXPECT_EQ(*Model().Settings, (SettingsVo{.Music = 1, .Effects = 0.8f, .Quality = 2, .Language = "en"}));
  ExpectStartingProfile();
}

TEST_F(StartupTest, GrantsTheTroopersOfThePlayersLevelAndClampsTheQuality) {
  int level = 0;
  BootWithSave([&](SavedPlayer& saved) {
    // The level is read from the trooper table, so the test still fits when the content moves the
    // unlock of char03.
    level = saved.Player->Level = Get<ITrooperModel>().GetByKey("char03")->UnlockLevel;
    saved.Settings->Quality = -4;
  });
  for (const auto& trooper : Get<ITrooperModel>().List()) {
    // Checks both directions: a trooper up to the level must be in the team, and one above it must
    // not.
    EXPECT_EQ(Get<ITeamModel>().GetByKey(trooper->MetaKey) != nullptr, trooper->UnlockLevel <= level);
  }
  EXPECT_EQ(Get<ISaveService>().GetData().Player->UserTroopers.size(), Get<ITeamModel>().List().size());
  // The stored value and the engine's level are both checked, as the one could be clamped and the
  // other still be set from -4.
  EXPECT_EQ(Model().Settings->Quality, 0);
  EXPECT_EQ(Quality::Level(), 0);
}

// A save from other content (a later version, or another build): what the content does not know sits out of play,
// and stays in the save for the day it is known again.
TEST_F(StartupTest, WhatTheContentNoLongerKnowsSitsOutAndStaysInTheSave) {
  int laser = 0;
  BootWithSave([&](SavedPlayer& saved) {
    PlayerVo& player = *saved.Player;
    laser = player.Inventory.at(0)->Id + 1;  // The id that the inventory would give next.
    player.Inventory.push_back(
        std::make_shared<InventoryVo>(InventoryVo{.Id = laser, .ItemKey = "laser", .IsUsed = true}));
    // A weapon the content does know, but in the hands of a trooper it does not. The item must
    // stay in play although its holder sits out.
    player.Inventory.push_back(std::make_shared<InventoryVo>(InventoryVo{.Id = 78, .ItemKey = "glog", .IsUsed = true}));
    auto seasoned = PlayerTrooperVo::StartingLevels();
    for (PlayerTrooperLevelVo& level : seasoned) level.Value += 2;  // First pick for the squad.
    player.UserTroopers.push_back(std::make_shared<PlayerTrooperVo>(
        PlayerTrooperVo{.WeaponInventoryId = 78, .TrooperKey = "char99", .Levels = seasoned}));
    // The reverse case: a known trooper who holds an unknown weapon. His reference to it must come
    // through the next save unchanged.
    player.UserTroopers[0]->WeaponInventoryId = laser;
  });
  EXPECT_FALSE(Alert());
  ASSERT_TRUE(IsOpen("LobbyScreen"));
  EXPECT_THAT(logged, Contains(HasSubstr("\"char99\" is not in TrooperData")));
  EXPECT_THAT(logged, Contains(HasSubstr("\"laser\" is not in ItemData")));
  EXPECT_FALSE(Get<ITeamModel>().GetByKey("char99"));
  EXPECT_FALSE(Get<IInventoryModel>().GetById(laser));
  EXPECT_TRUE(Get<IInventoryModel>().GetById(78)) << "the rest plays on";

  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1\n tap LevelScreen/Select\n until TeamScreen\n wait 1");
  const auto figures = drive::Driver::Named("Slot1");
  ASSERT_FALSE(figures.empty());
  const auto figure = figures[0]->GetInChildren<TeamTrooperView>();
  ASSERT_TRUE(figure && figure->Vo());
  // The added trooper has the higher levels and would have taken the slot had it been in play, so
  // finding char01 here shows that it was passed over.
  EXPECT_EQ(figure->Vo()->TrooperKey, "char01");
  // Saves from the running models, so what follows proves that the entries out of play are written
  // back and not just left over from the edited save.
  Dispatch(BaseGameEvent::SaveGame);
  const SavedPlayer saved = Get<ISaveService>().GetData();
  const PlayerVo& kept = *saved.Player;
  ASSERT_EQ(kept.UserTroopers.size(), 2u);
  EXPECT_EQ(kept.UserTroopers[0]->WeaponInventoryId, laser);
  EXPECT_EQ(kept.UserTroopers[1]->TrooperKey, "char99");
  EXPECT_EQ(kept.UserTroopers[1]->WeaponInventoryId, 78);
  // The starting weapon, the laser and the item with id 78, in the order in which they were added.
  ASSERT_EQ(kept.Inventory.size(), 3u);
  EXPECT_EQ(kept.Inventory[1]->ItemKey, "laser");
  EXPECT_TRUE(kept.Inventory[1]->IsUsed);
  EXPECT_NE(Get<IInventoryModel>().Add(Get<IItemModel>().GetByKey("glog"), 0), laser) << "its id stays taken";
}

// No game writes a balance below nothing; one that a save holds counts as nothing, in the top bar and in a payment.
TEST_F(StartupTest, ABalanceBelowNothingIsReadAsNothing) {
  BootWithSave([](SavedPlayer& saved) {
    WalletVo& wallet = saved.Player->Wallet;
    // Each currency holds two amounts, and each counts as nothing by itself when negative. Coins
    // give 0 + 30 = 30, not -4970; medals give 12 + 0 = 12; grenades give 0.
    wallet.GroupList = {std::make_shared<CurrencyVo>(CurrencyVo{CurrencyType::Coin, -5000, 30}),
                        std::make_shared<CurrencyVo>(CurrencyVo{CurrencyType::Medal, 12, -40}),
                        std::make_shared<CurrencyVo>(CurrencyVo{CurrencyType::Grenade, -3, -3})};
  });
  ASSERT_TRUE(IsOpen("LobbyScreen"));
  Pass(5);
  const auto bar = FindComponent<TopBarView>();
  EXPECT_EQ(bar->SoftLabel->text, "30");
  EXPECT_EQ(Get<IWalletModel>().GetBalance(CurrencyType::Medal), 12);
  EXPECT_EQ(Get<IWalletModel>().GetBalance(CurrencyType::Grenade), 0);
  // Paying exactly 30 must succeed and leave 0. Were the -5000 counted, the payment would be
  // refused.
  EXPECT_TRUE(Get<IWalletModel>().Withdraw({CurrencyType::Coin, 30}));
  EXPECT_EQ(Coins(), 0);
}

TEST_F(StartupTest, ANewPlayerIsSavedAtEveryLobbyEntry) {
  Boot();
  ASSERT_TRUE(Model().IsNewUser);
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  // The flag is set by hand before each entry. Two rounds with true show that saving is not
  // limited to the first visit, and the last that it stops once the flag is off.
  for (const bool newUser : {true, true, false}) {
    Model().IsNewUser = newUser;
    const std::size_t before = saves.size();
    Dispatch(SystemEvent::OpenLobby);
    Pass(3);
    ASSERT_TRUE(IsOpen("LobbyScreen"));
    EXPECT_EQ(saves.size() - before, newUser ? 1u : 0u) << newUser;
  }
}

TEST_F(StartupTest, AFailedLoadAlertsHidesTheLoaderAndSavesNothing) {
  Boot();
  auto& levels = Model().Player->UserTroopers[0]->Levels;
  // The doubled entry is what makes the load fail. It is put into the live model, and LoggedIn
  // below then runs the load over it.
  levels.push_back(levels[0]);
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  const auto& reports = Watch(SystemEvent::ReportError);
  // Shown by hand, so that its absence at the end proves that the failure took it away.
  Dispatch(ScreenEvent::ShowLoader);
  Dispatch(AuthenticationEvent::LoggedIn);
  Drive("until AlertPanel");

  EXPECT_THAT(TakeErrors(), Contains("ServerErrorCommand: ResponseParsing"));
  EXPECT_TRUE(Driver().Named("Loader").empty());
  // The watch began after Boot, so the list covers just the failed load. A save at that point
  // would write the spoiled player over the sound one.
  EXPECT_TRUE(saves.empty());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].As<ErrorReporter>().Source, ErrorSource::Init);
}

TEST_F(StartupTest, AnAdOfNoKindStopsOnlyTheAdStartAndAlertsOnceTheGameHasStarted) {
  // The first row is sound and the second has the number 2, which no kind of ad bears. Reading the
  // table lets the number through, and the start of the ads is where it fails.
  AddContent("tables/AdData.json", R"({"AdServiceList": [
    {"Zone": "Rewarded", "AdServiceType": "AdMobRewarded", "Duration": 1, "RewardAmount": 1},
    {"Zone": "Banner", "AdServiceType": 2}
  ]})");
  Launch();
  const auto& starts = Watch(SystemEvent::StartGame);
  const auto& blocks = Watch(GamePlayEvent::BlockLobby);
  ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
  // The game has started although the ads failed: the fault stays within their part and does not
  // end the chain.
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("adServiceVo: no kind of ad has the value 2"),
                                        "ServerErrorCommand: ResponseParsing"));
  ASSERT_TRUE(PassUntil([] { return IsOpen("LobbyScreen"); }));
  EXPECT_TRUE(IsOpen("AlertPanel")) << "the lobby screen, which clears the others, leaves the alert to its answer";
  EXPECT_FALSE(Get<IAdService>().Show("Rewarded", AdShowType::Now)) << "the ads never started";
  EXPECT_TRUE(blocks.back().As<bool>()) << "the lobby behind it waits for the answer";
  Drive("wait 2\n tap PunchMachine\n wait 2");
  EXPECT_EQ(Room().CurrentState(), CameraState::Blocked) << "the room's own start leaves the block in force";
  EXPECT_EQ(Driver().PanelNames(), (std::vector<std::string>{"LobbyScreen", "AlertPanel"})) << "a tap through it";

  Drive("tap AlertPanel/Confirm\n wait 0.5");
  EXPECT_FALSE(blocks.back().As<bool>());
  EXPECT_FALSE(IsOpen("AlertPanel"));
  EXPECT_EQ(Room().CurrentState(), CameraState::Movable);
  // The same tap that did nothing behind the alert now opens the screen, so it was the block that
  // held it back and not a missed target.
  Drive("tap PunchMachine\n until BoxingScreen 3");
}

/// The ad start on its own, over a service that only keeps what it is given.
class AdStartTest : public EngineTest {
 protected:
  // Hands the command the rows that a test has set and keeps the entries the command passes to
  // Init. Both are optional, so that "never called" can be told from "called with an empty list".
  struct KeptAds : IAdService {
    int CurrentRewardAmount() const override { return 0; }
    void Init(std::vector<AdEntry> list) override { started = std::move(list); }
    bool Show(std::string_view, AdShowType) override { return false; }
    void Hide(std::string_view) override {}
    void Load(const AdServiceData& data) override { rows = data.AdServiceList; }
    void Load() override {}
    std::optional<std::vector<AdServiceVo>> GetAdServiceList() const override { return rows; }
    bool IsShowing() const override { return false; }

    std::optional<std::vector<AdServiceVo>> rows;
    std::optional<std::vector<AdEntry>> started;
  };

  AdStartTest() {
    _context.emplace();
    _context->BindInstance<IAdService>(ads);
    // Binds this one command and no error handling around it, so whatever it throws comes straight
    // out of StartAds.
    _context->On<InitAdServiceCommand>(AuthenticationEvent::LoggedIn);
  }

  void StartAds() { _context->Dispatch(AuthenticationEvent::LoggedIn); }

  const std::shared_ptr<KeptAds> ads = std::make_shared<KeptAds>();

 private:
  std::optional<Context> _context;
};

TEST_F(AdStartTest, EachRowGetsTheAdapterOfItsKindWithItsFieldsInRowOrder) {
  const auto row = [](AdServiceType kind, std::string zone) {
    // The three ids differ so that the result shows which field an adapter took. The two AdMob
    // kinds take AndroidZoneId, "unit", while VendraRewarded takes ZoneId, "placement", and its
    // game id from AndroidGameId.
    return AdServiceVo{.AdServiceType = kind,
                       .Duration = 30,
                       .RewardAmount = 5,
                       .AndroidZoneId = "unit",
                       .AndroidGameId = "game",
                       .ZoneId = "placement",
                       .Zone = std::move(zone)};
  };
  ads->rows = {row(AdServiceType::AdMobInterstitial, "Intersititial"), row(AdServiceType::VendraRewarded, "Video"),
               row(AdServiceType::AdMobRewarded, "Rewarded")};
  StartAds();
  ASSERT_TRUE(ads->started);
  const std::vector<AdEntry>& entries = *ads->started;
  // Asserted before the entries are indexed. The kinds were given in mixed order, so a list sorted
  // by kind would fail the casts below.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(std::dynamic_pointer_cast<AdMobInterstitial>(entries[0].Adapter));
  EXPECT_TRUE(std::dynamic_pointer_cast<AdMobRewarded>(entries[2].Adapter));
  const auto vendra = std::dynamic_pointer_cast<VendraRewarded>(entries[1].Adapter);
  ASSERT_TRUE(vendra);
  EXPECT_EQ(vendra->GameId, "game");
  const std::pair<std::string, std::string> zoneAndId[] = {
      {"Intersititial", "unit"}, {"Video", "placement"}, {"Rewarded", "unit"}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].Zone, zoneAndId[i].first);
    EXPECT_EQ(entries[i].Adapter->ZoneId, zoneAndId[i].second);
    EXPECT_EQ(entries[i].Adapter->Duration, 30);
    EXPECT_EQ(entries[i].Adapter->RewardAmount, 5);
  }
}

TEST_F(AdStartTest, NoRowsOrARowOfNoKindStartNothing) {
  // The rows are still unset here, which is logged and tolerated; a row of an unknown kind, below,
  // throws.
  StartAds();
  EXPECT_THAT(logged, Contains(HasSubstr("adServiceList is null!!!!")));
  EXPECT_FALSE(ads->started);

  ads->rows = {AdServiceVo{.Zone = "Rewarded"}, AdServiceVo{.AdServiceType = AdServiceType{2}, .Zone = "Banner"}};
  EXPECT_THROW(StartAds(), std::out_of_range) << "for the user data's guard to report";
  // The bad row comes second, yet the first is not started either: Init is called with the
  // complete list or not at all.
  EXPECT_FALSE(ads->started);
}

using StartBundlesTest = EngineTest;

/// Finds no bundle, and says so in a later frame, as the loader does.
struct NoBundles : IBundleModel {
  // The request is noted at once, while the answer waits in the queue. The name is captured by
  // value, as the parameter is gone when the answer runs, and the answer carries no bundle, just
  // the request's own data.
  void LoadBundle(std::string name, BundleLayer layer, bool load) override {
    asked.push_back(name);
    QueueLoad([=, this] {
      context->Dispatch(BundleEvent::Loaded,
                        BundleLoadData{.Name = name, .Path = BundlePath(name), .Layer = layer, .Load = load});
    });
  }
  void Clear(BundleLayer, bool) override {}
  void ClearLayers(const std::vector<BundleLayer>&) override {}

  // Must be set before the first load and outlive the queued answers, which are dispatched through
  // it.
  Context* context = nullptr;
  std::vector<std::string> asked;
};

TEST_F(StartBundlesTest, WithoutItsShadersTheStartGoesOnOnceTheirLoadIsAnswered) {
  Context context;
  const auto bundles = std::make_shared<NoBundles>();
  bundles->context = &context;
  context.BindInstance<IBundleModel>(bundles);
  // In sequence, the second command must wait until the first is done, and that is when the answer
  // for its own bundle arrives.
  context.On<LoadShadersCommand, LoadCommonBundleCommand>(ContextEvent::Start).InSequence();
  Actor listener;
  int started = 0;
  listener.Listen(context, SystemEvent::InitGame, [&] { ++started; });
  context.Dispatch(ContextEvent::Start);
  // An answer for a bundle that nobody here asked for, sent while "shaders" is still open. If any
  // answer were enough, "common" would already be in the list below.
  context.Dispatch(BundleEvent::Loaded, BundleLoadData{.Name = "terrain"});
  EXPECT_THAT(bundles->asked, ElementsAre("shaders")) << "another bundle's answer is no concern of it";
  // Both queued answers come in this time: the one for "shaders" lets "common" be asked for, and
  // the one for "common" lets InitGame go out, once.
  Pass(1);
  EXPECT_THAT(bundles->asked, ElementsAre("shaders", "common"));
  EXPECT_EQ(started, 1);
}

TEST(AdRowTest, TakesItsKindByNameOrByNumber) {
  const auto kindOf = [](std::string_view text) { return Data::Parse(text, "row").As<AdServiceVo>().AdServiceType; };
  EXPECT_EQ(kindOf(R"({"AdServiceType": "AdMobInterstitial", "Zone": "a"})"), AdServiceType::AdMobInterstitial);
  EXPECT_EQ(kindOf(R"({"AdServiceType": 1, "Zone": "a"})"), AdServiceType::AdMobRewarded);
  // A number is taken as it stands, even one of no kind, while an unknown name is refused on
  // reading. A bad number is therefore first noticed where the ads are started.
  EXPECT_EQ(static_cast<int>(kindOf(R"({"AdServiceType": 2, "Zone": "a"})")), 2);
  EXPECT_THROW(kindOf(R"({"AdServiceType": "Banner", "Zone": "a"})"), ContentError);
}

TEST_F(StartupTest, ABrokenPictureInTheLobbyAlertsAsABrokenTableDoes) {
  // An element that is never closed, so the picture cannot be decoded when the lobby asks for it.
  // It replaces the content before Launch, as the tables in other tests do.
  AddContent("sprites/icons/glove.svg", "<svg>");
  Launch();
  ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("sprites/glove"), "ServerErrorCommand: ResponseParsing"));
  EXPECT_TRUE(Driver().Named("Loader").empty());
}

TEST_F(StartupTest, AResetLeavesNothingOfThePlayer) {
  Boot();
  Pass(2);
  const auto oldToken = Host().secrets->Get(platform::kRefreshTokenSecret);
  ASSERT_TRUE(oldToken);
  Get<IWalletModel>().Add(CurrencyType::Coin, 1000);
  Dispatch(BaseGameEvent::SaveGame);
  // A value stored beside the save and not within it, to show that the reset clears the
  // preferences and not just the player.
  Preferences().SetInt("AdPunchCount", 3);
  // This reference turns empty when the scene is destroyed. The wait below relies on that, since
  // LobbyScreen is still open in the old lobby right after the reset.
  const Ref<Scene> oldLobby = FindScene(kLobbyScene);

  // The new player is made within the call, so the loader is asked for before anything goes, and gone by its end.
  std::vector<bool> loaderBeforeTheWipe;
  Actor watcher;
  // Notes at each request for the loader whether the save still exists. A single true means that
  // it was asked for once and before the wipe.
  watcher.Listen(*Context::Root(), ScreenEvent::ShowLoader,
                 [&] { loaderBeforeTheWipe.push_back(Preferences().HasKey(kSaveKey)); });
  Dispatch(SystemEvent::ResetUser);
  EXPECT_THAT(loaderBeforeTheWipe, ElementsAre(true));
  const auto resets = std::ranges::count_if(Desktop().Analytics().events, [](const platform::AnalyticsEvent& event) {
    const platform::AnalyticsEvent::Value completed = std::string("Completed");
    return event.name == "ResetUser" && event.parameters.at(0) == std::pair{std::string("action"), completed};
  });
  EXPECT_EQ(resets, 1);
  // No frame has passed since the event, so the new player was signed in within the dispatch
  // itself.
  EXPECT_NE(Host().secrets->Get(platform::kRefreshTokenSecret), oldToken);
  ASSERT_TRUE(PassUntil([&] { return !oldLobby && IsOpen("LobbyScreen"); }));
  ExpectStartingProfile();
  EXPECT_FALSE(Preferences().HasKey("AdPunchCount"));
  // Written after the wipe, or it would have gone with the rest.
  EXPECT_EQ(Preferences().GetInt("Resetted"), 1);
  EXPECT_TRUE(Driver().Named("Loader").empty());

  // Launched again to read from the store: 500 shows that the 1500 saved before the reset did not
  // survive there.
  Boot();
  EXPECT_EQ(Coins(), 500);
}

TEST_F(StartupTest, AfterAResetTheTopBarNeverShowsTheBalancesOfThePlayerWhoIsGone) {
  Boot();
  Get<IWalletModel>().Add(CurrencyType::Coin, 1000);
  Get<IWalletModel>().Add(CurrencyType::Medal, 40);
  Pass(5);
  const auto bar = FindComponent<TopBarView>();
  // The label must really show the old balance first, 500 + 1000, or the test below could not tell
  // an old value from a new one.
  ASSERT_EQ(bar->SoftLabel->text, "1500");

  Dispatch(SystemEvent::ResetUser);
  long long mostCoins = 0, mostMedals = 0;
  // The condition is never met on purpose: PassUntil then runs its full time and samples both
  // labels at each check. The highest values seen would betray even a brief return of 1500 coins
  // or 40 medals.
  PassUntil(
      [&] {
        mostCoins = std::max(mostCoins, std::stoll(bar->SoftLabel->text));
        mostMedals = std::max(mostMedals, std::stoll(bar->MedalLabel->text));
        return false;
      },
      8);
  EXPECT_EQ(mostCoins, 500);
  EXPECT_EQ(mostMedals, 0);
  EXPECT_EQ(bar->SoftLabel->text, "500");
}

/// Keeps each request until the test answers it.
/// Holds the picture's requests and drops the others, after writing down where each went.
struct HeldHttp : platform::IHttp {
  // Noted in any case, but held for an answer only if the address contains "face". For the others
  // the callback is dropped, so whoever sent them never hears back.
  void Send(platform::HttpRequest request, std::function<void(platform::HttpResponse)> done) override {
    sent.push_back(request.url);
    if (request.url.find("face") != std::string::npos) held.emplace_back(std::move(request), std::move(done));
  }
  void Poll() override {}

  std::vector<std::pair<platform::HttpRequest, std::function<void(platform::HttpResponse)>>> held;
  std::vector<std::string> sent;
};

TEST_F(StartupTest, ThePictureComesOnlyFromTheWebAndAnyOutcomeIsAnnounced) {
  Boot();
  const auto http = std::make_shared<HeldHttp>();
  // Replaced after Boot, so that the start itself runs over the usual service. It is put back at
  // the end.
  const auto realHttp = std::exchange(Host().http, http);
  const auto& announced = Watch(BackendEvent::ChangeProfileImage);

  // An address on the player's own disk must not be fetched. No request is made, and the outcome
  // is announced at once without a picture.
  Model().Player->PhotoUrl = "file:///home/face.png";
  Dispatch(SystemEvent::StartGame);
  EXPECT_TRUE(http->held.empty());
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FALSE(announced.back().HasValue());

  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"></svg>)";
  // Made by drawing a small SVG and encoding it again, which gives a valid PNG with a known width
  // of 8.
  const std::string png = EncodePng(*DecodeTexture(svg));
  // Pairs each answer with the width expected, where 0 means no picture. A good image is refused
  // under status 404, a PNG cut after 20 bytes cannot be decoded, an SVG is not accepted from the
  // web, and status 0 is a request that timed out.
  const std::pair<platform::HttpResponse, int> widthByAnswer[] = {{{200, png, ""}, 8},
                                                                  {{404, png, ""}, 0},
                                                                  {{200, png.substr(0, 20), ""}, 0},
                                                                  {{200, svg, ""}, 0},
                                                                  {{0, "", "timed out"}, 0}};
  Model().Player->PhotoUrl = "https://example.org/face";
  for (const auto& [answer, width] : widthByAnswer) {
    const std::size_t before = announced.size();
    Dispatch(SystemEvent::StartGame);
    Frames(10);
    // Frames have passed with the request unanswered, so the announcement waits for the answer and
    // does not come with the request.
    ASSERT_EQ(announced.size(), before);
    EXPECT_LE(http->held.back().first.timeoutSeconds, 10);
    http->held.back().second(answer);
    Frames(2);
    ASSERT_EQ(announced.size(), before + 1);
    // The event may carry no picture. TryAs then gives a null pointer, which the next line counts
    // as width 0.
    const auto picture = announced.back().TryAs<std::shared_ptr<Texture>>();
    EXPECT_EQ(picture ? (*picture)->width : 0, width);
  }
  Host().http = realHttp;
}

TEST_F(StartupTest, TheCloudStartsOnlyOnceThePictureIsAnnounced) {
  Boot();
  const auto http = std::make_shared<HeldHttp>();
  const auto realHttp = std::exchange(Host().http, http);
  const auto& announced = Watch(BackendEvent::ChangeProfileImage);
  // The cloud's start begins with a request of its own.
  const auto cloudRequests = [&] {
    // Counted by exclusion: whatever does not ask for the picture is taken to be the cloud's.
    return std::ranges::count_if(http->sent,
                                 [](const std::string& url) { return url.find("face") == std::string::npos; });
  };
  Model().Player->PhotoUrl = "https://example.org/face";
  Dispatch(SystemEvent::StartGame);
  Frames(30);
  ASSERT_EQ(http->held.size(), 1u);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(cloudRequests(), 0) << "the cloud waits for the picture";
  // A failure is enough. The cloud waits for the outcome to be announced, not for a picture to
  // have arrived.
  http->held.back().second({404, "", ""});
  Frames(2);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(cloudRequests(), 1) << testing::PrintToString(http->sent);
  Host().http = realHttp;
}

TEST_F(StartupTest, TheLobbyAloneBindsItsOwnModels) {
  AddContent("scenes/bare_lobby.json", R"({"LobbyBootstrap": {}})");
  // Starting in a scene with just the lobby's bootstrap shows what it binds without the main
  // scene: the base player model is there, the wallet is not.
  options.session.firstScene = "bare_lobby";
  Launch();
  EXPECT_TRUE(Context::Root()->IsBound<IBasePlayerModel>());
  EXPECT_FALSE(Context::Root()->IsBound<IWalletModel>());
  EXPECT_EQ(Context::Root()->BindingCounts().injections, 14);

  options.session.firstScene = "main";
  Boot();
  // Reached through the main scene, the lobby's own context makes no injections at all, where
  // alone it made 14.
  EXPECT_EQ(FindScene(kLobbyScene)->Roots()[0]->Get<ContextView>()->GetContext()->BindingCounts().injections, 0);
}

using OnboardingTest = EngineTest;

TEST_F(OnboardingTest, KeepsFirstTimesAndGoesByTheFunnelsOrder) {
  using namespace OnboardingTracker;
  EXPECT_EQ(FurthestStep(), "");
  // The first time is the one that counts. LevelStart comes now and again 60 seconds later and
  // keeps the earlier time, while AppOpen is entered just once, at first + 60.
  const std::int64_t first = clock->UnixSeconds();
  Step(LevelStart);
  clock->Advance(60);
  Step(LevelStart);
  Step(AppOpen);
  Step("");
  // Not a number as a whole, although it begins with one. The step is left out of the snapshot
  // instead of being read as 12.
  host.preferences->SetString("ob_step_firstWin", "12abc");
  CountLaunch(true);

  // AppOpen was entered last, but it stands earlier in the funnel, so levelStart remains the
  // furthest.
  EXPECT_EQ(FurthestStep(), "levelStart");
  EXPECT_FALSE(host.preferences->HasKey("ob_step_"));
  EXPECT_THAT(Snapshot(), testing::UnorderedElementsAre(Pair("appOpen", first + 60), Pair("levelStart", first),
                                                        Pair("launches", 1), Pair("lastLaunchAt", first + 60)));
}

using ServerInfoTest = EngineTest;

TEST_F(ServerInfoTest, TriesEachProductionServerOnceAndElseTakesTheFirst) {
  // Marked both as production and as host. As long as other production servers exist it is not
  // among those tried; Local() selects it.
  const ServerVo host{.Name = "Host", .Ip = "h", .Port = 1, .IsProduction = true, .IsHost = true};
  ServerInfo info({host,
                   {.Ip = "a", .Port = 80, .IsProduction = true},
                   {.Ip = "b", .Port = 443, .Ssl = true, .IsProduction = true}});
  // Change moves on to a server not yet tried and returns false when none is left. The order is
  // not fixed, so the comparison ignores it.
  std::vector<std::string> tried{info.ServerUrl()};
  while (info.Change()) tried.push_back(info.ServerUrl());
  EXPECT_THAT(tried, testing::UnorderedElementsAre("http://a:80/", "https://b:443/"));
  info.Local();
  EXPECT_EQ(info.SocketUrl(), "ws://h:1/app");

  // With no other server in the list, the first one is taken even though it is the host.
  EXPECT_EQ(ServerInfo({host}).Active().Name, "Host");
  EXPECT_THAT(logged, Contains("Host server selected."));
}

}  // namespace
}  // namespace game
