#include "game/core/loading/scene_model.h"
#include "game/services/connection/net_connection_service.h"
#include "game/ui/audio_manager.h"
#include "game/wiring/contexts/contexts.h"
#include "tests/game/ui/level/hud_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

/// What the application's frame does around a real level.
class LevelSessionTest : public HudFixture {
 protected:
  LevelSessionTest() { LandWith(900, 0, 0); }

  static AudioSource& Music() { return *FindComponent<AudioManager>()->StartedSong; }
  void LoseNetwork() { Drive("net off\n until AlertPanel 3\n wait 0.2"); }
  void RegainNetwork() {
    Drive("net on");
    ASSERT_TRUE(PassUntil([] { return Get<INetConnectionService>().Available(); }));
    Frames(2);
  }
};

using ContextsTest = HudFixture;

TEST_F(ContextsTest, EachHasAllItsBindings) {
  const auto countsOf = [](const Context& context) {
    const auto [injections, mediations, commands] = context.BindingCounts();
    return std::array{injections, mediations, commands};
  };
  Boot();
  EXPECT_THAT(countsOf(*Context::Root()), ElementsAre(33, 50, 37));
  EXPECT_THAT(countsOf(*FindComponent<LobbyBootstrap>()->GetContext()), ElementsAre(0, 6, 1));
  Load();
  EXPECT_THAT(countsOf(Level()), ElementsAre(0, 42, 5));
}

TEST_F(LevelSessionTest, TheLevelStandsStillForAsLongAsTheNetworkIsGone) {
  TapAt(At(7, 8));
  LoseNetwork();
  const Vec3 stoppedAt = Captain()->Position();
  Drive("back\n wait 1\n tap AlertPanel/Confirm\n wait 10");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", "AlertPanel"));
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(Captain()->Position(), stoppedAt);

  RegainNetwork();
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen"));
  EXPECT_TRUE(WalkTo(At(3, 6)));
}

TEST_F(LevelSessionTest, TheNetworksReturnLeavesTimeToThePanelThatHoldsIt) {
  const std::pair<const char*, const char*> waysInAndOut[] = {{"Pause", "PauseScreen/Resume"},
                                                              {"Map", "MapScreen/Back"},
                                                              {"GrenadeSlot", "AmmunitionShopScreen/Close"},
                                                              {"Help", "InfoPanel/Close"}};
  for (const auto& [button, wayOut] : waysInAndOut) {
    SCOPED_TRACE(button);
    Drive(fmt::format("tap HudScreen/{}\n wait 1", button));
    LoseNetwork();
    RegainNetwork();
    EXPECT_EQ(Time::Scale(), 0);
    while (!Driver().Named("InfoPanel/Next").empty()) Drive("tap InfoPanel/Next\n wait 1");
    Drive(fmt::format("tap {}\n wait 2", wayOut));
    EXPECT_EQ(Time::Scale(), 1);
  }
}

TEST_F(LevelSessionTest, ALossOnTheWayToTheLobbyDoesNotStopItForGood) {
  LoseNetwork();
  Dispatch(GamePlayEvent::ClearLevel);
  Get<ISceneModel>().LoadScene(kLobbyScene, SceneLayer::Background);
  Drive("until LobbyScreen");
  RegainNetwork();
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(LevelSessionTest, TheMusicWaitsBehindThePausePanelAndTheMap) {
  const std::string track(Music().Clip.Name());
  EXPECT_THAT(track, MatchesRegex("Gameplay[123]"));
  for (const auto& [button, wayOut] : {std::pair{"Pause", "PauseScreen/Resume"}, {"Map", "MapScreen/Back"}}) {
    SCOPED_TRACE(button);
    Drive(fmt::format("tap HudScreen/{}\n wait 1", button));
    EXPECT_FALSE(Music().IsPlaying());
    Drive(fmt::format("tap {}\n wait 2", wayOut));
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip.Name(), track);
  }
}

TEST_F(LevelSessionTest, FailureRetryAndSuccessEachBringTheirMusic) {
  Kill(0);
  Drive("until FailScreen");
  EXPECT_EQ(Music().Clip.Name(), "FailSong");
  EXPECT_GT(Music().Volume, 0);

  Drive("ad skip\n tap FailScreen/TryAgain\n until HudScreen/Skip");
  EXPECT_FALSE(Music().IsPlaying());
  Drive("tap HudScreen/Skip\n wait 2.5");
  EXPECT_THAT(std::string(Music().Clip.Name()), MatchesRegex("Gameplay[123]"));
  EXPECT_TRUE(Music().IsPlaying());

  Dispatch(GamePlayEvent::LevelCompleted);
  Drive("until SuccessScreen\n wait 0.2");
  EXPECT_EQ(Music().Clip.Name(), "SuccessSong");
  EXPECT_EQ(FindComponent<AudioManager>()->EndSong->Clip.Name(), "missionComplete");
  Drive("ad skip\n back\n until LobbyScreen\n wait 1.5");
  EXPECT_TRUE(Music().IsPlaying() && !Music().Mute);
  EXPECT_EQ(Music().Volume, 1);
}

TEST_F(LevelSessionTest, AResetFromTheMapEndsInTheLobbyOfANewPlayer) {
  Drive("tap HudScreen/Map\n tap MapScreen/Settings\n until SettingsScreen\n wait 1");
  Dispatch(SystemEvent::ResetUser);
  Drive("until LobbyScreen\n wait 2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen"));
  EXPECT_EQ(std::pair(Balance(CurrencyType::Coin), Balance(CurrencyType::Grenade)), std::pair(500, 1));
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(Music().IsPlaying());
}

}  // namespace
}  // namespace game
