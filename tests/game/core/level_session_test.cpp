/*
 * Checks what the application does around a level that is really loaded. One test compares the
 * bindings of the root, lobby and level contexts with full tables, in order. The others drive the
 * game by script through a lost network, pause, failure, success and a reset, and then look at the
 * open panels, the time scale and the music. Time::Scale() is what most of them share: several
 * panels and the network alert stop it, and it must run again only once none of them holds it.
 */
#include "game/account/sign_in/authentication.h"
#include "game/core/loading/scene_model.h"
#include "game/core/services/purchase_service.h"
#include "game/enemies/spawning/enemy_pool_command.h"
#include "game/level/flow/failure_commands.h"
#include "game/level/flow/leave_commands.h"
#include "game/level/flow/play_commands.h"
#include "game/level/flow/start_commands.h"
#include "game/level/flow/success_commands.h"
#include "game/model/config/config_model.h"
#include "game/model/daily_reward/daily_reward_command.h"
#include "game/model/enums.h"
#include "game/model/shop/buy_commands.h"
#include "game/model/shop/store_commands.h"
#include "game/model/shop/store_gate.h"
#include "game/services/connection/net_connection_service.h"
#include "game/ui/audio_manager.h"
#include "game/ui/lobby/profile/profile_screen.h"
#include "game/wiring/application/application_commands.h"
#include "game/wiring/contexts/contexts.h"
#include "game/wiring/errors/error_commands.h"
#include "game/wiring/startup/game_start_commands.h"
#include "game/wiring/startup/launch_commands.h"
#include "game/wiring/startup/user_data_commands.h"
#include "tests/game/ui/level/hud_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using testing::UnorderedElementsAre;

/// What the application's frame does around a real level.
class LevelSessionTest : public HudFixture {
 protected:
  LevelSessionTest() { LandWith(900, 0, 0); }

  // The source is looked up at each call, because the manager may have started another song since.
  // It needs an AudioManager in the scene.
  static AudioSource& Music() { return *FindComponent<AudioManager>()->StartedSong; }
  // Returns only after the alert has come up, so that the callers' next steps meet a game that is
  // already stopped.
  void LoseNetwork() { Drive("net off\n until AlertPanel 3\n wait 0.2"); }
  void RegainNetwork() {
    Drive("net on");
    // A failed ASSERT leaves only this helper, not the test that called it, whose own checks then
    // still run.
    ASSERT_TRUE(PassUntil([] { return Get<INetConnectionService>().Available(); }));
    // The frames give the game time to act on the service's new state.
    Frames(2);
  }
};

using ContextsTest = HudFixture;

/// A command binding as the contexts' tables give it; the tables' order is the order of the bindings.
struct Binding {
  EventKey key;
  std::vector<TypeId> commands;
  bool inSequence = false;
  bool once = false;

  // All members count, the order of the commands included, so swapping two commands of one event
  // fails the comparison.
  bool operator==(const Binding&) const = default;

  // The test library finds this by its signature and prints a mismatch as event, commands and
  // flags in place of raw bytes.
  friend void PrintTo(const Binding& binding, std::ostream* out) {
    *out << binding.key.type->name << " " << binding.key.value << ":";
    for (const TypeId command : binding.commands) *out << " " << command->name;
    *out << (binding.inSequence ? ", in sequence" : "") << (binding.once ? ", once" : "");
  }
};

// Short marks for the second and third argument of Bound, to keep the tables narrow. Both are
// plain true, so the compiler does not notice one in the other's place.
constexpr bool S = true;
constexpr bool O = true;

// The commands are listed as template arguments in the order in which they are bound. A row
// without marks is neither in sequence nor once.
template <class... Commands>
Binding Bound(EventKey key, bool inSequence = false, bool once = false) {
  return {key, {TypeOf<Commands>()...}, inSequence, once};
}

// Copies each binding into a plain value, which can be compared and printed without the context.
std::vector<Binding> BindingsOf(const Context& context) {
  std::vector<Binding> bindings;
  for (const Context::CommandBinding* binding : context.CommandBindings()) {
    bindings.push_back({binding->Key(), binding->Commands(), binding->IsInSequence(), binding->IsOnce()});
  }
  return bindings;
}

// Adding or removing a binding in any of the three contexts has to be repeated here, in the count
// as well as in the table.
TEST_F(ContextsTest, EachHasAllItsBindings) {
  const auto countsOf = [](const Context& context) {
    // The three counts become an array so that one matcher can check them together.
    const auto [injections, mediations, commands] = context.BindingCounts();
    return std::array{injections, mediations, commands};
  };
  Boot();
  // The last number counts bindings, not commands: 37 rows follow, though the first alone has
  // three commands.
  EXPECT_THAT(countsOf(*Context::Root()), ElementsAre(33, 50, 37));
  EXPECT_THAT(
      BindingsOf(*Context::Root()),
      ElementsAre(
          Bound<CheckConnectionCommand, LoadShadersCommand, LoadCommonBundleCommand>(ContextEvent::Start, S, O),
          Bound<ClearLobbyCommand, DownloadUserDataCommand, InitAdServiceCommand>(AuthenticationEvent::LoggedIn, S),
          Bound<StartGameCommand, SetLanguageCommand, LoadUserPictureCommand, CloudInitCommand>(SystemEvent::StartGame,
                                                                                                S),
          Bound<LoadStoreDataCommand>(PurchaseEvent::DataReady), Bound<LoadFakeStoreDataCommand>(PurchaseEvent::Failed),
          Bound<CheckVersionCommand>(SystemEvent::CheckVersion, false, O),
          Bound<LoadEnvSetCommand, LoadCharSetCommand, LoadTerrainCommand, LoadLevelCommand>(GamePlayEvent::LoadLevel,
                                                                                             S),
          Bound<ClearLevelCommand>(GamePlayEvent::ClearLevel), Bound<OpenLobbyCommand>(SystemEvent::OpenLobby, S),
          Bound<PauseCommand>(GamePlayEvent::Pause), Bound<MapCommand>(GamePlayEvent::Map),
          Bound<AmmunitionCommand>(GamePlayEvent::Ammunition), Bound<ResumeCommand>(GamePlayEvent::Resume),
          Bound<AbortMissionCommand>(GamePlayEvent::AbortMission),
          Bound<OpenMissionScreenCommand>(SystemEvent::OpenMissionScreen),
          Bound<ResetUserCommand>(SystemEvent::ResetUser), Bound<DailyRewardCommand>(BackendEvent::DailyReward),
          Bound<BuyGrenadeCommand>(BackendEvent::BuyGrenade), Bound<BuyMissileCommand>(BackendEvent::BuyMissile),
          Bound<EquipItemCommand>(BackendEvent::EquipItem), Bound<BuyItemCommand>(BackendEvent::BuyItem),
          Bound<ResultSuccessCommand>(BackendEvent::ResultSuccess), Bound<QuitLevelCommand>(BackendEvent::QuitLevel),
          Bound<StartLevelCommand>(BackendEvent::StartLevel), Bound<PurchaseCommand>(PurchaseEvent::Completed),
          Bound<CalculateThrowablesCommand>(GamePlayEvent::CalculateThrowables),
          Bound<ProfileCommand>(BackendEvent::Profile), Bound<AppQuitCommand>(ScreenEvent::AppQuit),
          Bound<QuitCommand>(SystemEvent::Quit), Bound<SaveCommand, CloudSyncCommand>(BaseGameEvent::SaveGame),
          Bound<PlayerLevelUpCommand>(GamePlayEvent::LevelUp), Bound<SetTimescaleCommand>(GamePlayEvent::SetTimescale),
          Bound<OpenPurchaseCommand>(WalletEvent::NotEnough), Bound<ServerErrorCommand>(SystemEvent::ServerError),
          Bound<NetConnectionChangedCommand>(NetConnectionEvent::StatusChanged),
          Bound<SendMailCommand>(SystemEvent::SendMail),
          Bound<LoadUserPictureLocalCommand>(AuthenticationEvent::Linked)));

  const Context& lobby = *FindComponent<LobbyBootstrap>()->GetContext();
  EXPECT_THAT(countsOf(lobby), ElementsAre(0, 6, 1));
  EXPECT_THAT(BindingsOf(lobby), ElementsAre(Bound<InitializeLobbyCommand>(ContextEvent::Start)));

  // The level's context can be inspected only after a level is loaded, so this comes after the
  // lobby's checks.
  Load();
  EXPECT_THAT(countsOf(Level()), ElementsAre(0, 42, 5));
  // The enemies fill their pool with a command of their own, after the level's.
  EXPECT_THAT(BindingsOf(Level()), ElementsAre(Bound<LevelLoadedCommand, FillEnemyPoolCommand>(ContextEvent::Start),
                                               Bound<LevelFailedCommand>(GamePlayEvent::Failed),
                                               Bound<LevelSuccessCommand>(GamePlayEvent::LevelCompleted),
                                               Bound<ReviveTrooperCommand>(GamePlayEvent::Revive),
                                               Bound<TryAgainCommand>(GamePlayEvent::TryAgain)));
}

TEST_F(LevelSessionTest, TheLevelStandsStillForAsLongAsTheNetworkIsGone) {
  // The captain gets somewhere to go first; otherwise his standing still would prove nothing.
  TapAt(At(7, 8));
  LoseNetwork();
  const Vec3 stoppedAt = Captain()->Position();
  // Neither the back key nor the alert's own button may close it while the network is gone, and
  // the long wait shows that it does not give way by itself either.
  Drive("back\n wait 1\n tap AlertPanel/Confirm\n wait 10");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", "AlertPanel"));
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(Captain()->Position(), stoppedAt);

  RegainNetwork();
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen"));
  // A new walk that arrives shows that the squad takes orders again, not just that the panel has
  // gone.
  EXPECT_TRUE(WalkTo(At(3, 6)));
}

TEST_F(LevelSessionTest, TheNetworksReturnLeavesTimeToThePanelThatHoldsIt) {
  // Each pair is a button of the HUD and the control that closes the panel it opens.
  const std::pair<const char*, const char*> waysInAndOut[] = {{"Pause", "PauseScreen/Resume"},
                                                              {"Map", "MapScreen/Back"},
                                                              {"GrenadeSlot", "AmmunitionShopScreen/Close"},
                                                              {"Help", "InfoPanel/Close"}};
  for (const auto& [button, wayOut] : waysInAndOut) {
    SCOPED_TRACE(button);
    Drive(fmt::format("tap HudScreen/{}\n wait 1", button));
    LoseNetwork();
    RegainNetwork();
    // The alert has gone, but the panel below it is still open and must keep time stopped. A
    // return that simply set the scale to 1 would fail here.
    EXPECT_EQ(Time::Scale(), 0);
    while (!Driver().Named("InfoPanel/Next").empty()) Drive("tap InfoPanel/Next\n wait 1");
    Drive(fmt::format("tap {}\n wait 2", wayOut));
    // Only closing the panel lets time run again.
    EXPECT_EQ(Time::Scale(), 1);
  }
}

TEST_F(LevelSessionTest, ALossOnTheWayToTheLobbyDoesNotStopItForGood) {
  // The order matters: the network goes first, so the level is cleared and the lobby loaded while
  // the alert holds time.
  LoseNetwork();
  Dispatch(GamePlayEvent::ClearLevel);
  Get<ISceneModel>().LoadScene(kLobbyScene, SceneLayer::Background);
  Drive("until LobbyScreen");
  RegainNetwork();
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(LevelSessionTest, TheMusicWaitsBehindThePausePanelAndTheMap) {
  // The name is copied now, so that it can be compared after the music has stopped and started.
  const std::string track(Music().Clip.Name());
  EXPECT_THAT(track, MatchesRegex("Gameplay[123]"));
  for (const auto& [button, wayOut] : {std::pair{"Pause", "PauseScreen/Resume"}, {"Map", "MapScreen/Back"}}) {
    SCOPED_TRACE(button);
    Drive(fmt::format("tap HudScreen/{}\n wait 1", button));
    EXPECT_FALSE(Music().IsPlaying());
    Drive(fmt::format("tap {}\n wait 2", wayOut));
    EXPECT_TRUE(Music().IsPlaying());
    // The same track has to go on; picking another of the three would fail.
    EXPECT_EQ(Music().Clip.Name(), track);
  }
}

TEST_F(LevelSessionTest, FailureRetryAndSuccessEachBringTheirMusic) {
  // The death of the trooper leads to the failure screen without the fight having to be played.
  Kill(0);
  Drive("until FailScreen");
  EXPECT_EQ(Music().Clip.Name(), "FailSong");
  EXPECT_GT(Music().Volume, 0);

  Drive("ad skip\n tap FailScreen/TryAgain\n until HudScreen/Skip");
  // After the retry the level opens with something to skip, and until then there is no music.
  EXPECT_FALSE(Music().IsPlaying());
  Drive("tap HudScreen/Skip\n wait 2.5");
  EXPECT_THAT(std::string(Music().Clip.Name()), MatchesRegex("Gameplay[123]"));
  EXPECT_TRUE(Music().IsPlaying());

  // The event stands in for winning the level, which this test does not play.
  Dispatch(GamePlayEvent::LevelCompleted);
  Drive("until SuccessScreen\n wait 0.2");
  EXPECT_EQ(Music().Clip.Name(), "SuccessSong");
  // The jingle plays on a source of its own, so both clips can be checked at once.
  EXPECT_EQ(FindComponent<AudioManager>()->EndSong->Clip.Name(), "missionComplete");
  Drive("ad skip\n back\n until LobbyScreen\n wait 1.5");
  // The lobby's song has to be heard, not merely started: unmuted and, after the wait, back at
  // full volume.
  EXPECT_TRUE(Music().IsPlaying() && !Music().Mute);
  EXPECT_EQ(Music().Volume, 1);
}

TEST_F(LevelSessionTest, AResetFromTheMapEndsInTheLobbyOfANewPlayer) {
  // The reset comes with settings opened from the map, that is, over a level in which time stands
  // still.
  Drive("tap HudScreen/Map\n tap MapScreen/Settings\n until SettingsScreen\n wait 1");
  Dispatch(SystemEvent::ResetUser);
  Drive("until LobbyScreen\n wait 2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen"));
  // What a new player starts with, 500 coins and one grenade, must replace the balance of the
  // fixture.
  EXPECT_EQ(std::pair(Balance(CurrencyType::Coin), Balance(CurrencyType::Grenade)), std::pair(500, 1));
  // The map had stopped time and was never closed by its button, so the reset itself has to let it
  // run again.
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(Music().IsPlaying());
}

}  // namespace
}  // namespace game
