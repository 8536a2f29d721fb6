/*
 * Checks how panels open, close and go back, and how dialogs answer, in a booted game whose first
 * panel is the lobby. Tests send screen events or panel requests, let two frames pass and then
 * compare two records that follow different rules: the panels on screen and the history that Back
 * walks through. Further tests stop game time to tell what runs on it from what does not.
 */
#include "engine/render/mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/text.h"
#include "game/core/events/lobby_events.h"
#include "game/core/help/info_manager.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/screen/screen_model.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ScreenTest : public GameTest {
 protected:
  ScreenTest() {
    // Bare panels are enough here because only their names matter. "Faulty" exists too, but names
    // a view that does not, so it fails while it is built and not while it is looked up.
    for (const std::string name : {"Alpha", "Beta", "Gamma", "BetaHint"}) AddContent("panels/" + name + ".json", "{}");
    AddContent("panels/Faulty.json", R"({"NoSuchView": {}})");
    Boot();
    Get<ILocalizationService>().SetLanguageByCode("en");
  }

  // By default a panel goes to the screen layer and sweeps the others away. Pass false to keep
  // them.
  void Show(std::string name, int layer = kScreenLayer, bool removeAll = true) {
    Show(std::make_shared<PanelVo>(std::move(name), layer, removeAll));
  }
  void Show(std::shared_ptr<IPanelVo> vo) {
    OpenPanel(std::move(vo));
    Frames(2);
  }
  void Send(ScreenEvent event, Payload payload = {}) {
    Dispatch(event, std::move(payload));
    Frames(2);
  }
  static std::string History() { return Get<IScreenModel>().GetHistoryData(); }
  /// A dialog of that name, deaf to the back key.
  static std::shared_ptr<ConfirmPanelVo> Request(const char* name, std::string description,
                                                 PanelCallback onConfirm = {}, PanelCallback onCancel = {}) {
    auto request = std::make_shared<ConfirmPanelVo>();
    request->Name = name;
    request->Description = std::move(description);
    // Tests that want an answer have to press a button, since the back key will not close this
    // dialog.
    request->NotCancellable = true;
    request->OnConfirm = std::move(onConfirm);
    request->OnCancel = std::move(onCancel);
    return request;
  }
  static std::vector<std::string> Panels() { return drive::Driver::PanelNames(); }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const WidgetInfo& widget : VisibleWidgets()) texts.push_back(widget.text);
    return texts;
  }
};

TEST_F(ScreenTest, BackWalksTheHistoryDownToItsFirstEntry) {
  Show("Alpha");
  Show("Beta", kPopupLayer, false);
  Show(Request("AlertPanel", "dismissed"));
  Drive("tap Confirm");
  Show("Gamma");
  EXPECT_THAT(Panels(), ElementsAre("Gamma"));
  // The dialog was open in between but leaves no entry in the history.
  EXPECT_EQ(History(), "LobbyScreen,Alpha,Beta,Gamma,");

  Send(ScreenEvent::Back);
  // Going back opens the entry before under the terms it was first opened with. Beta removed
  // nothing then, so Gamma stays beneath it.
  EXPECT_THAT(Panels(), ElementsAre("Gamma", "Beta")) << "a pop-up's record removes nothing";
  // Two of these lead through Alpha to the lobby. The other two find only the first entry and
  // leave it there.
  for (int i = 0; i < 4; ++i) Send(ScreenEvent::Back);
  EXPECT_THAT(Panels(), ElementsAre("LobbyScreen"));
  EXPECT_EQ(History(), "LobbyScreen,");
}

TEST_F(ScreenTest, ASecondOpenReplacesThePanelAndItsEntryButNeverTheOldest) {
  Show("LobbyScreen");
  // Alpha, opened three times below, ends with one entry, but the first entry of the history is
  // kept even when the same panel opens again.
  EXPECT_EQ(History(), "LobbyScreen,LobbyScreen,");

  for (int i = 0; i < 3; ++i) OpenPopup("Alpha");
  Frames(2);
  EXPECT_THAT(Panels(), ElementsAre("LobbyScreen", "Alpha"));
  EXPECT_EQ(History(), "LobbyScreen,LobbyScreen,Alpha,");
}

TEST_F(ScreenTest, CloseTakesPanelsThatContainTheNameAndEntriesThatEqualIt) {
  Show("Beta", kScreenLayer, false);
  Show("BetaHint", kPopupLayer, false);
  // Without a name the event closes nothing.
  Send(ScreenEvent::ClosePanel);
  EXPECT_EQ(Panels().size(), 3u);

  Send(ScreenEvent::ClosePanel, "Beta");
  EXPECT_THAT(Panels(), ElementsAre("LobbyScreen"));
  // Both panels went, as "BetaHint" contains "Beta", but its entry is a different name and stays.
  EXPECT_EQ(History(), "LobbyScreen,BetaHint,");
}

TEST_F(ScreenTest, ABadRequestIsReportedAndChangesNothing) {
  Send(ScreenEvent::OpenPanel);
  Send(ScreenEvent::OpenPanel, "Alpha");
  // Both of these ask to remove the other panels. The lobby is still there afterwards, so a bad
  // layer or name is refused before anything is swept away.
  Show("Alpha", 2);
  Show("Nowhere");
  EXPECT_THAT(TakeErrors(), ElementsAre("You have to send IPanelVo!!", "You have to send IPanelVo!!",
                                        "There is no layer 2", "Panel not found!! Nowhere"));
  EXPECT_THAT(Panels(), ElementsAre("LobbyScreen"));

  // The player is told that the game cannot go on, as for a broken table.
  Show("Faulty");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NoSuchView"), "ServerErrorCommand: ResponseParsing"));
  EXPECT_THAT(Panels(), ElementsAre("LobbyScreen", "AlertPanel"));
  // Neither the panel that failed nor the alert it caused is written into the history.
  EXPECT_EQ(History(), "LobbyScreen,");
}

TEST_F(ScreenTest, TheLoaderAndTheBlockerKeepPressesFromThePanels) {
  Drive("open ConfirmPanel");
  // Each pair is tried in turn over the same open dialog, so the second one also shows that the
  // first let go completely.
  for (const auto& [on, off] : {std::pair{ScreenEvent::ShowLoader, ScreenEvent::HideLoader},
                                std::pair{ScreenEvent::DisableInput, ScreenEvent::EnableInput}}) {
    Send(on);
    EXPECT_FALSE(Driver().Reach("Confirm"));
    Send(off);
    EXPECT_TRUE(Driver().Reach("Confirm"));
  }
}

TEST_F(ScreenTest, ADialogTakesOneAnswerEvenWhileTimeStandsStill) {
  std::string answers;
  const auto ask = [&] {
    Show(Request(
        "ConfirmPanel", "Sure?", [&] { answers += 'y'; }, [&] { answers += 'n'; }));
  };
  const auto& hidden = Watch(GamePlayEvent::HidePlayerDetails);
  const auto& shown = Watch(GamePlayEvent::ShowPlayerDetails);
  Dispatch(GamePlayEvent::SetTimescale, 0);

  ask();
  Drive("back");
  EXPECT_TRUE(IsOpen("ConfirmPanel"));
  const Ref<CoreView> dialog = FindObject("ConfirmPanel(Clone)")->Get<CoreView>();
  // Three presses come within one frame, as from a fast finger. The first one settles the answer,
  // and the later confirm and cancel are ignored.
  for (const char* press : {"OnConfirmClick", "OnConfirmClick", "OnCancelClick"}) dialog->Invoke(press);
  Frames(3);
  EXPECT_EQ(answers, "y");

  ask();
  // The tap and the short wait work at a time scale of 0, so the dialog's closing does not depend
  // on game time.
  Drive("tap Cancel\nwait 0.1");
  EXPECT_EQ(answers, "yn");

  ask();
  Show("Alpha");
  EXPECT_EQ(answers, "yn") << "a dialog that is swept away is not answered";
  // Three dialogs were opened and three went, including the one that was swept away: the details
  // must come back even when nobody answered.
  EXPECT_EQ(hidden.size(), 3u);
  EXPECT_EQ(shown.size(), 3u);
}

// A dialog shows the texts of its request as they stand, and leaves a label empty for a text that it lacks.
TEST_F(ScreenTest, ADialogShowsItsRequestsTextsAndNothingInPlaceOfThoseItLacks) {
  const auto request = Request("ConfirmPanel", "Sure?");
  request->Title = "Careful";
  request->ButtonLabel = "Go on";
  request->Icon = "no such sprite";
  Show(request);
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"Careful", "Sure?", "Go on"}));
  // The request gives no label for Cancel.
  EXPECT_EQ(Driver().Named("ConfirmPanel/Cancel/Label").at(0)->Get<Text>()->text, "");
  // An icon that names no sprite hides the picture.
  EXPECT_FALSE(FindObject("Picture")->Get<Image>()->IsEnabled());
  Drive("tap Confirm\nwait 0.1");

  // The first dialog had a title and a button label. Opening the same panel again without them
  // shows that neither carries over.
  for (const char* name : {"ConfirmPanel", "AlertPanel"}) {
    Show(Request(name, "Gone"));
    for (const char* label : {"Title", "Confirm/Label"}) {
      EXPECT_EQ(Driver().Named(fmt::format("{}/{}", name, label)).at(0)->Get<Text>()->text, "") << name << label;
    }
    Drive("tap Confirm\nwait 0.1");
  }
}

TEST_F(ScreenTest, ADelayedReportWaitsForGameTime) {
  int confirmed = 0;
  Show(Request("AlertPanel", "", [&] { ++confirmed; }));
  // The delay is set on the open panel, before the tap that starts it.
  FindObject("AlertPanel(Clone)")->Get<CoreView>()->DispatchDelay = 0.5f;
  Dispatch(GamePlayEvent::SetTimescale, 0);
  Drive("tap Confirm\nwait 2");
  Dispatch(GamePlayEvent::SetTimescale, 1);
  Pass(0.4);
  // The two seconds at scale 0 do not count: 0.4 of the 0.5 seconds have passed here, and 0.6
  // after the next step.
  EXPECT_EQ(confirmed, 0);
  Pass(0.2);
  EXPECT_EQ(confirmed, 1);
}

TEST_F(ScreenTest, TheLoadingScreenHidesTheTopBarAndSpansAnyWidth) {
  const auto& topBar = Watch(GamePlayEvent::UpdatePlayerDetail);
  const auto& reports = Watch(SystemEvent::ReportError);
  const Material kept = Material::Load("raider");
  // The material is gone at the end of this line, so apart from this weak reference no part of the
  // test holds its palette. "raider" is held throughout and must survive the loading screen.
  const std::weak_ptr<const Palette> unused = Material::Load("boss").GetPalette();
  Drive("open LoadingScreen\ntap Report");
  EXPECT_TRUE(unused.expired()) << "what nothing held was let go";
  EXPECT_EQ(Material::Load("raider"), kept);
  EXPECT_TRUE(topBar.at(0).As<std::vector<TopBarElements>>().empty());
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_THAT(Texts(), Contains("User: 0"));

  for (const int width : {960, 1680}) {
    Screen::Resize({width, 720});
    Frames(2);
    const Vec2 size = ScreenRectOf(*Driver().Named("LoadingScreen/Image").at(0)).Size();
    EXPECT_NEAR(size.x, width, 1);
    // The picture keeps its shape: 960 wide gives 720 high, and 1680 gives 1260, which reaches
    // beyond the 720 of the screen.
    EXPECT_NEAR(size.y, width * 0.75, 1);
  }
}

TEST_F(ScreenTest, HelpHoldsTimeAndTheLobbyUntilItsOverlayCloses) {
  AddContent("panels/InfoPanel.json", "{}");
  // Booted again after the empty help panel was added. The watches start after it, so the first
  // panel they see opened is the help's own.
  Boot();
  const auto& opened = Watch(ScreenEvent::OpenPanel);
  const auto& blocks = Watch(GamePlayEvent::BlockLobby);
  const Ref<InfoManager> help = Object::Create("Help")->Add<InfoManager>();
  help->InfoObjects.resize(2);
  Frames();
  help->ShowInfo();
  // The overlay outlives the object that opened it, so its OnClose must bring time and the lobby
  // back without that object.
  help->object->Destroy();
  Frames(2);
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(blocks.back().As<bool>());

  const auto overlay = opened.at(0).As<std::shared_ptr<InfoPanelVo>>();
  EXPECT_TRUE(overlay->NotCancellable);
  EXPECT_EQ(overlay->InfoObjects.size(), 2u);
  overlay->OnClose();
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(blocks.back().As<bool>());
}

}  // namespace
}  // namespace game
