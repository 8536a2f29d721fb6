/*
 * Checks how the running game answers a wish to quit, a server error, a mail that cannot be opened
 * and a lost network. The fixture boots the game once for each test and watches BlockLobby, whose
 * newest payload tells whether the lobby is blocked. Scripts given to Drive press keys and tap
 * panels, while Fail, LoseNetwork and RegainNetwork bring about a state and wait until it has
 * arrived. What leaves the game, an opened address or the request to quit, is read back from the
 * desktop and the engine.
 */
#include "engine/ui/text.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/model/session/game_model.h"
#include "game/services/connection/net_connection_service.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// Opened in a level, each of them holds time until it closes.
constexpr const char* kPanelsThatHoldTime[] = {"MapScreen", "AmmunitionShopScreen", "CoinShopScreen", "InfoPanel"};

class ApplicationTest : public GameTest {
 protected:
  ApplicationTest() {
    for (const char* panel : kPanelsThatHoldTime) AddContent(fmt::format("panels/{}.json", panel), "{}");
    Boot();
    Get<ILocalizationService>().SetLanguageByCode("en");
    // Kept as a pointer because the list goes on growing as events arrive. LobbyIsBlocked reads
    // its last entry, so an event must have come before it is asked.
    _blocks = &Watch(GamePlayEvent::BlockLobby);
  }

  bool LobbyIsBlocked() const { return _blocks->back().As<bool>(); }
  static bool IsQuitting() { return Engine::Current().QuitRequested(); }
  void Fail(ErrorCode code) {
    Dispatch(SystemEvent::ServerError, code);
    Drive("until AlertPanel");
    // Taking the error empties the list, so a second Fail in the same test again finds exactly
    // one.
    EXPECT_THAT(TakeErrors(), ElementsAre(fmt::format("ServerErrorCommand: {}", EnumName(code))));
    EXPECT_TRUE(LobbyIsBlocked());
  }
  void LoseNetwork() { Drive("net off\nuntil AlertPanel 60"); }
  void RegainNetwork() {
    Drive("net on");
    // A failed ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_TRUE(PassUntil([] { return Get<INetConnectionService>().Available(); }, 60));
    Frames(2);
  }

 private:
  const std::vector<Event>* _blocks;
};

TEST_F(ApplicationTest, QuittingAsksFirst) {
  Drive("back\nuntil ConfirmPanel\nback\nwait 0.2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen", "ConfirmPanel")) << "the question is deaf to the key";
  EXPECT_TRUE(LobbyIsBlocked());
  Drive("tap ConfirmPanel/Cancel\nwait 0.1");
  EXPECT_FALSE(LobbyIsBlocked());
  EXPECT_FALSE(IsQuitting());

  Dispatch(SystemEvent::Quit);
  Drive("tap ConfirmPanel/Confirm\nwait 0.1");
  EXPECT_TRUE(IsQuitting());
}

TEST_F(ApplicationTest, TheNewVersionNoticeLeadsToTheStoreAndShowsOnce) {
  Dispatch(SystemEvent::CheckVersion);
  Drive("tap AlertPanel/Confirm\nwait 0.1");
  EXPECT_THAT(Desktop().OpenedUrls(), ElementsAre("market://details?id=org.pointman.game"));
  EXPECT_TRUE(IsQuitting());

  // The request to quit does not stop the test's frames, so the same run can be asked a second
  // time.
  Dispatch(SystemEvent::CheckVersion);
  Frames(3);
  EXPECT_FALSE(IsOpen("AlertPanel"));
}

TEST_F(ApplicationTest, ClosingAnErrorAlertEitherWayFreesTheLobby) {
  for (const char* close : {"tap AlertPanel/Confirm", "back"}) {
    Fail(ErrorCode::ResponseParsing);
    Drive(close);
    Frames(2);
    EXPECT_FALSE(IsOpen("AlertPanel"));
    EXPECT_FALSE(LobbyIsBlocked());
  }
  // This error ends with its alert. ServerDown, in the next test, is the one whose Confirm writes
  // a mail and quits.
  EXPECT_TRUE(Desktop().OpenedUrls().empty());
  EXPECT_FALSE(IsQuitting());
}

TEST_F(ApplicationTest, MailsAreEscapedAndAReportCarriesTheHistory) {
  Host().settings.supportMail = "help@example.org";
  Get<ILocalizationService>().SetLanguageByCode("tr");
  Dispatch(SystemEvent::SendMail);
  // The Turkish text shows the escaping: "ü" is the two UTF-8 bytes C3 BC, so "Lütfen " becomes
  // L%C3%BCtfen%20.
  EXPECT_THAT(Desktop().OpenedUrls().at(0),
              AllOf(StartsWith("mailto:help@example.org?subject=&body=L%C3%BCtfen%20"), Not(HasSubstr("code")),
                    HasSubstr(Host().application->Facts().deviceId)));

  Fail(ErrorCode::ServerDown);
  Drive("tap AlertPanel/Confirm\nwait 0.1");
  // Unescaped, the end reads "code:ServerDown history:LobbyScreen, LastRequest: ". EndsWith pins
  // that nothing follows, as the last request is empty here.
  EXPECT_THAT(Desktop().OpenedUrls().at(1),
              AllOf(HasSubstr("?subject=Pointman%20"),
                    EndsWith("%20code%3AServerDown%20history%3ALobbyScreen%2C%20LastRequest%3A%20")));
  EXPECT_TRUE(IsQuitting());
}

TEST_F(ApplicationTest, AMailThatNoProgramOpensIsSaidOnScreenInThePlayersLanguage) {
  Desktop().SetOpensAddresses(false);
  Get<ILocalizationService>().SetLanguageByCode("tr");
  Drive("open SettingsScreen\n until SettingsScreen\n tap SettingsScreen/Mail\n until AlertPanel 2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen", "SettingsScreen", "AlertPanel"));
  EXPECT_THAT(Driver().Named("AlertPanel/Description").at(0)->Get<Text>()->text,
              StartsWith("Destek mesajını açabilecek bir e-posta programı bulunamadı."));
  Drive("back\n wait 0.2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen", "SettingsScreen"));

  Host().settings.supportMail = "help@example.org";
  Drive("tap SettingsScreen/Mail\n until AlertPanel 2");
  EXPECT_THAT(Driver().Named("AlertPanel/Description").at(0)->Get<Text>()->text,
              EndsWith("help@example.org adresinden yazabilirsin."));
  Drive("tap AlertPanel/Confirm\n wait 0.2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen", "SettingsScreen"));

  Desktop().SetOpensAddresses(true);
  Drive("tap SettingsScreen/Mail\n wait 1");
  EXPECT_FALSE(IsOpen("AlertPanel")) << "a mail program took it";
  // The list holds attempts: two that were refused and the one that was taken.
  EXPECT_EQ(Desktop().OpenedUrls().size(), 3u);
}

TEST_F(ApplicationTest, TheNoConnectionAlertStaysUntilTheNetworkIsBack) {
  LoseNetwork();
  EXPECT_TRUE(LobbyIsBlocked());
  // LevelRunning is not set here, and the loss leaves time alone. The next test sets it and finds
  // a scale of 0.
  EXPECT_EQ(Time::Scale(), 1);
  Drive("back\nwait 0.2\ntap AlertPanel/Confirm\nwait 0.2\ntap AlertPanel/Confirm\nwait 0.2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen", "AlertPanel"));

  RegainNetwork();
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen"));
  EXPECT_FALSE(LobbyIsBlocked());
}

TEST_F(ApplicationTest, TheNetworksReturnRestartsOnlyTheTimeThatItsLossStopped) {
  IGameModel& level = Get<IGameModel>();
  struct Case {
    const char* name;
    float scaleBefore;
    std::function<void()> meanwhile;
    float scaleAfter;
  };
  const Case cases[] = {
      {"running", 1, [] {}, 1},
      {"already stopped", 0, [] {}, 0},
      {"paused meanwhile", 1, [&] { level.IsPaused = true; }, 0},
      {"an ad began", 1, [&] { level.AdActive = true; }, 0},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // The name serves twice, to open the panel and to close it again below. It is captured by value
  // because the loop variable is gone when the case runs.
  for (const char* panel : kPanelsThatHoldTime) all.push_back({panel, 1, [=] { OpenPopup(panel); }, 0});
  const auto& stops = Watch(TrooperEvent::Stop);
  level.LevelRunning = true;
  for (const auto& [name, scaleBefore, meanwhile, scaleAfter] : all) {
    SCOPED_TRACE(name);
    level.IsPaused = level.AdActive = false;
    Time::SetScale(scaleBefore);
    LoseNetwork();
    EXPECT_EQ(Time::Scale(), 0);
    meanwhile();
    RegainNetwork();
    EXPECT_EQ(Time::Scale(), scaleAfter);
    // In the first four cases no open panel bears the name, and the event closes nothing.
    Dispatch(ScreenEvent::ClosePanel, std::string(name));
    Frames(2);
    EXPECT_THAT(Driver().PanelNames(), ElementsAre("LobbyScreen"));
  }
  // One stop for each loss, even where time already stood still: four cases and four panels make
  // eight.
  EXPECT_EQ(stops.size(), all.size());
}

}  // namespace
}  // namespace game
