#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/inspect.h"
#include "engine/ui/text.h"
#include "game/core/help/info_manager.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/panel.h"
#include "game/level/cameras/level_camera.h"
#include "game/level/quests/quest_data.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/units/damage_taker.h"
#include "game/ui/level/hud/draggers.h"
#include "game/ui/level/hud/hud_screen.h"
#include "game/ui/level/hud/portrait.h"
#include "game/ui/level/popups/map_screen.h"
#include "game/ui/level/unbound/request_timer.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"
#include "platform/desktop/stand_ins/analytics_stand_in.h"
#include "tests/game/ui/level/hud_fixture.h"
#include "tests/game/ui/panel_fit.h"

using namespace game;
using testing::ElementsAre;

namespace {

class HudTest : public HudFixture {
 protected:
  static bool Shows(std::string_view name) { return !drive::Driver::Named(name).empty(); }
  /// Shown or not.
  static std::string NamePlate(int portrait) {
    // Only the plate may be hidden. The portrait itself is looked up by name and has to be found.
    return drive::Driver::Named(fmt::format("Portrait{}", portrait)).at(0)->Find("NamePlate/Label")->Get<Text>()->text;
  }
  /// As the revive button does, also where an ad on screen would stand in the finger's way.
  static void PressRevive(int portrait) {
    drive::Driver::Named(fmt::format("Portrait{}", portrait)).at(0)->Get<HudCharView>()->OnRevive();
  }
};

TEST_F(HudTest, TheClockFreezesRestartsAndRunsOutOnce) {
  LandWith(0, 0, 0);
  const auto& timeOuts = Watch(GamePlayEvent::TimeOut);
  EXPECT_FALSE(Shows("HudScreen/Timer"));
  // The label shows whole seconds: 90.5 reads as 01:30. The half second to spare keeps it there
  // for the frames that pass while the clock does run.
  Dispatch(GamePlayEvent::StartTimer, 90.5f);
  Frames();
  EXPECT_EQ(Label("HudScreen/Timer"), "01:30");
  // The clock must stand still behind the map, and after StopTimer as well. If either wait of five
  // seconds counted, the label below would have fallen to about 01:25.
  Drive("tap HudScreen/Map\n wait 5\n back");
  Dispatch(GamePlayEvent::StopTimer);
  Pass(5);
  EXPECT_EQ(Label("HudScreen/Timer"), "01:30");

  Dispatch(GamePlayEvent::StartTimer, 3.f);
  // A count of three seconds ends before the full three are over: nothing has come after 1.9
  // seconds, and the time-out is there by 2.9.
  Pass(1.9);
  EXPECT_TRUE(timeOuts.empty());
  Pass(1);
  EXPECT_EQ(timeOuts.size(), 1u);
  EXPECT_FALSE(Shows("HudScreen/Timer"));
}

TEST_F(HudTest, ATimeOutThatStartsAnotherClockLeavesItRunning) {
  LandWith(0, 0, 0);
  const auto& timeOuts = Watch(GamePlayEvent::TimeOut);
  Actor nextQuest;
  nextQuest.Listen(*Context::Root(), GamePlayEvent::TimeOut, [&] {
    // Starts a clock from inside the time-out's own dispatch. Watch was set up earlier, so the
    // first time-out is already in the list here; the test for 1 keeps the second from starting
    // yet another clock.
    if (timeOuts.size() == 1) Dispatch(GamePlayEvent::StartTimer, 5.f);
  });
  Dispatch(GamePlayEvent::StartTimer, 2.f);
  Pass(1.5);
  ASSERT_EQ(timeOuts.size(), 1u);
  // The second clock began during the 1.5 seconds before this, so by now it has lost more than the
  // one second passed here: of 5 seconds it shows 3.
  Pass(1);
  EXPECT_TRUE(Shows("HudScreen/Timer"));
  EXPECT_EQ(Label("HudScreen/Timer"), "00:03");
  Pass(4);
  EXPECT_EQ(timeOuts.size(), 2u);
  EXPECT_FALSE(Shows("HudScreen/Timer"));
}

TEST_F(HudTest, TheQuestLineTypesItsTextAndANewOneCancelsTheHiding) {
  LandWith(0, 0, 0);
  Dispatch(GamePlayEvent::ShowQuestMessage, QuestMessage("CollectGrenade", false, 1));
  Frames(3);
  // After three frames only the start of the text is typed. Two lengths, one letter apart, are
  // accepted.
  EXPECT_THAT(Label("QuestLine"), testing::AnyOf("El bombala", "El bombalar"));
  Pass(0.2);
  EXPECT_EQ(Label("QuestLine"), "El bombalarını topla<sprite=4>");

  // This text is shown as it is given, and HideStatusIcon keeps the sprite tag off its end.
  QuestMessage count("2 / 5", false, 0);
  count.HideStatusIcon = true;
  Dispatch(GamePlayEvent::ShowQuestMessage, count);
  // The message before was given 1 as its last argument, and such a line goes away by itself, as
  // the end of this test shows. This one was given 0 and must still stand after three seconds, so
  // the earlier hiding must not reach it.
  Pass(3);
  EXPECT_EQ(Label("QuestLine"), "2 / 5");

  Dispatch(GamePlayEvent::ShowQuestMessage, QuestMessage("", true, 1));
  // Read without a frame in between: with no text to type, the icon is there at once.
  EXPECT_EQ(Label("QuestLine"), "<sprite=5>");
  Pass(1.1);
  EXPECT_FALSE(Shows("QuestLine"));
}

TEST_F(HudTest, ADragThatIsCutShortLetsTheSquadMoveAgain) {
  LandWith(0, 0, 1);
  const std::pair<const char*, std::function<void()>> interruptions[] = {
      {"a cinematic", [] { Dispatch(GamePlayEvent::EnebleCinematic); }},
      {"the stock runs out", [] { FindComponent<MissileDragger>()->Count = 0; }},
  };
  // Both cases run on one landing, so each has to leave the missile unspent and the slot usable.
  // Emptying the stock comes last because it sets the dragger's own Count, which nothing here puts
  // back; the model's MissileCount stays 1 throughout.
  for (const auto& [name, interrupt] : interruptions) {
    SCOPED_TRACE(name);
    InputFeed::FingerDown(1, Driver().Locate("MissileSlot"));
    Pass(0.2);
    InputFeed::FingerMove(1, {600, 400});
    Frames();
    ASSERT_TRUE(Get<IGameModel>().DraggerRunning);
    // The camera's height tells whether the drag is on: 40 while something is dragged, 30 once the
    // drag has been called off.
    EXPECT_EQ(FindComponent<LevelCamera>()->y, 40);

    interrupt();
    Frames(2);
    // The finger is lifted only after the interruption, so this late release must neither throw
    // the missile nor start the drag again.
    InputFeed::FingerUp(1, {600, 400});
    Frames();
    EXPECT_FALSE(Get<IGameModel>().DraggerRunning);
    EXPECT_EQ(FindComponent<LevelCamera>()->y, 30);
    Dispatch(GamePlayEvent::DisableCinematic);
    Pass(2);
    EXPECT_FALSE(Shows("Dragged"));
    EXPECT_EQ(Get<IGameModel>().MissileCount, 1);
  }
}

// Whether a drop throws is decided as it is dropped: an air strike held through its recharge goes off.
TEST_F(HudTest, AnAirStrikeHeldUntilItHasRechargedGoesOffWhereItIsDropped) {
  LandWith(0, 0, 2);
  const auto& strikes = Watch(GamePlayEvent::AirStrike);
  // Spends the first of the two missiles, which starts the recharge that the rest of the test
  // waits out.
  DragTo("MissileSlot", At(7, 6));
  ASSERT_EQ(strikes.size(), 1u);

  InputFeed::FingerDown(1, Driver().Locate("MissileSlot"));
  Pass(0.2);
  InputFeed::FingerMove(1, {600, 400});
  Frames();
  EXPECT_FALSE(Get<IGameModel>().DraggerRunning) << "nothing can be dragged while it recharges";
  // The finger stays down all this time; the wait outlasts the recharge.
  Pass(10.5);
  // Worked out after the wait, so that it fits where the camera stands at the moment of the drop.
  const Vec2 target(LevelCamera::main()->WorldToScreen(At(7, 6)));
  InputFeed::FingerMove(1, target);
  Frames();
  InputFeed::FingerUp(1, target);
  Frames();
  ASSERT_EQ(strikes.size(), 2u);
  EXPECT_LT(Distance(strikes[1].As<Vec3>(), At(7, 6)), 1);
  EXPECT_FALSE(Get<IGameModel>().DraggerRunning);
  EXPECT_EQ(Get<IGameModel>().MissileCount, 0);
}

// Without a camera nothing is thrown, and the icon still goes home rather than staying where it was dropped.
TEST_F(HudTest, ADropWithoutACameraThrowsNothingAndPutsTheIconBack) {
  LandWith(0, 1, 0);
  const auto& throws = Watch(TrooperEvent::ThrowGrenade);
  // Only the dragger loses its camera. DragTo finds the screen point through the level's main
  // camera, so the finger still moves as usual.
  FindComponent<GrenadeDragger>()->SetCamera({});
  DragTo("GrenadeSlot", At(7, 7));
  Frames();
  EXPECT_TRUE(throws.empty());
  EXPECT_EQ(Get<IGameModel>().GrenadeCount, 1);
  EXPECT_FALSE(Get<IGameModel>().DraggerRunning);
  EXPECT_FALSE(Shows("Dragged"));
}

TEST_F(HudTest, ALevelWithoutAirStrikesKeepsThatSlotOutOfReach) {
  LandWith(0, 0, 0, 1, R"({"mission": {"DisableAirStrike": true}})");
  // With three missiles in stock, an empty slot cannot be the reason why it is out of reach. The
  // grenade slot, empty but reachable, shows the other side.
  Dispatch(GamePlayEvent::MissileBought, 3);
  EXPECT_EQ(Label("MissileSlot/Stock"), "3");
  EXPECT_FALSE(Driver().Reach("MissileSlot"));
  EXPECT_TRUE(Driver().Reach("GrenadeSlot"));
}

TEST_F(HudTest, TheShowcaseLevelCannotBePausedAndReportsNoThrows) {
  Land("{}", 1, 1000);
  const auto& reports = Watch(BackendEvent::ThrowGrenade);
  DragTo("GrenadeSlot", At(7, 7));
  Drive("back\n wait 0.3");
  // The stock at 0 proves that the grenade did leave, so the empty list of reports is not just the
  // result of a drag that failed.
  EXPECT_EQ(Label("GrenadeSlot/Stock"), "0");
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(Shows("HudScreen/Pause"));
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen"));
}

TEST_F(HudTest, AReopenedHudShowsTheSquadAndTheCaptainsSkill) {
  LandWith(0, 0, 0, 2);
  Drive("open HudScreen\n wait 2\n tap HudScreen/Skill");
  EXPECT_FALSE(Shows("HudScreen/Skip"));
  EXPECT_TRUE(Shows("Portrait2/NamePlate"));
  EXPECT_EQ(Label("Sprint"), "<size=26>5");
}

TEST_F(HudTest, AClickMeantForSkipAsTheIntroEndsByItselfFindsNothingThatComesInItsPlace) {
  Boot();
  Drive("level 2\n until Skip 30");
  // The rectangle is taken while the button is still shown, because it is needed after the button
  // has gone.
  const Rect skip = ScreenRectOf(*Driver().Named("HudScreen/Skip").at(0));
  ASSERT_TRUE(PassUntil([] { return !Shows("HudScreen/Skip"); }, 20));
  Pass(2);
  // Nine points, three across and three down, kept a little inside the edges. On a button 200 wide
  // they lie 10, 100 and 190 from its left side.
  for (const float x : {0.05f, 0.5f, 0.95f}) {
    for (const float y : {0.1f, 0.5f, 0.9f}) {
      const Vec2 point = skip.min + skip.Size() * Vec2(x, y);
      std::vector<std::string> under;
      for (const Ref<Object>& widget : WidgetsAt(point)) under.push_back(widget->name);
      EXPECT_THAT(under, testing::IsEmpty()) << point.x << "," << point.y;
    }
  }
  Driver().Tap(skip.Center());
  Pass(1);
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen"));
}

TEST_F(HudTest, WhileTheMapIsOpenTheTopBarsSettingsButtonHidesThePauseButtonWholly) {
  LandWith(0, 0, 0);
  Drive("tap HudScreen/Map\n until MapScreen\n wait 1.5");
  const Rect pause = ScreenRectOf(*drive::Driver::Named("HudScreen/Pause").at(0));
  const Rect gear = ScreenRectOf(*drive::Driver::Named("TopBar/Settings").at(0));
  // Two opposite corners are enough: a rectangle that contains both contains all between them.
  EXPECT_TRUE(gear.Contains(pause.min) && gear.Contains(pause.max))
      << "pause " << pause.min.x << "," << pause.min.y << " to " << pause.max.x << "," << pause.max.y;
}

TEST_F(HudTest, TheCaptainsNamePlateFollowsAChangeOfLanguage) {
  LandWith(0, 0, 0, 2);
  EXPECT_EQ(NamePlate(2), "Tuğla");
  // The language changes while the captain's plate is on show and the other one is hidden, so the
  // two checks below cover both states.
  Drive(
      "back\n until PauseScreen\n language en\n tap PauseScreen/Resume\n wait 1\n tap HudScreen/Map\n wait 0.5\n back");
  Drive("wait 1");
  EXPECT_EQ(NamePlate(2), "Brick");
  Drive("tap Portrait1/Select\n wait 0.5");
  EXPECT_EQ(NamePlate(1), "Anvil") << "a plate that was hidden at the change";
}

// Until the intro is over a portrait only shows its name. The helicopter lets the squad off and hands over the camera
// at once, and the portraits come later, so here the portrait is told that the camera is not ready yet.
TEST_F(HudTest, APortraitPicksTheCaptainOnlyOnceTheIntroIsOver) {
  LandWith(0, 0, 0, 2);
  const Ref<Object> captain = Captain();
  Get<IGameModel>().LevelCameraReady = false;
  Drive("tap Portrait1/Select\n wait 0.5");
  EXPECT_TRUE(Shows("Portrait1/NamePlate"));
  EXPECT_EQ(Captain(), captain);

  Get<IGameModel>().LevelCameraReady = true;
  // Portrait1's plate is already up from the early tap. The tap on Portrait2 comes in between, and
  // the first trooper has to be captain in the end.
  Drive("tap Portrait2/Select\n tap Portrait1/Select\n wait 0.5");
  EXPECT_EQ(Captain(), Get<ITeamModel>().GetAssignedByKey("char01")->TrooperObject);
}

// The button is switched off with the other elements while a cinematic runs; its count goes on all the same.
TEST_F(HudTest, TheSkillsCountGoesOnBehindACinematic) {
  LandWith(0, 0, 0, 2);
  Drive("tap HudScreen/Skill");
  EXPECT_EQ(Label("Sprint"), "<size=26>5");
  Dispatch(GamePlayEvent::EnebleCinematic);
  Pass(2);
  EXPECT_FALSE(Shows("HudScreen/Skill"));
  Dispatch(GamePlayEvent::DisableCinematic);
  Pass(1.5);
  // Two seconds of cinematic and 1.5 after it bring the count from 5 to 2. Had it stood still
  // behind the cinematic, it would read higher.
  EXPECT_EQ(Label("Sprint"), "<size=26>2");
}

// For a moment after a revive's ad the game cannot be paused; a cinematic that hides the portraits meanwhile does not
// make that moment last.
TEST_F(HudTest, PausesComeBackAfterAReviveThoughACinematicHidesThePortraits) {
  LandWith(0, 0, 0, 2);
  Kill(0);
  // The ad's outcome is chosen before the press that starts it. One second later the trooper
  // lives, while AdActive is still set.
  Drive("ad reward\n tap Portrait1/Revive\n wait 1");
  ASSERT_FALSE(Body(0).IsDead);
  EXPECT_TRUE(Get<IGameModel>().AdActive);
  Dispatch(GamePlayEvent::EnebleCinematic);
  Pass(4);
  EXPECT_FALSE(Shows("Portrait1/Select"));
  Dispatch(GamePlayEvent::DisableCinematic);
  Pass(1);
  EXPECT_FALSE(Get<IGameModel>().AdActive);
  Drive("back\n until PauseScreen 1");
}

// Two presses in one frame both come before the panel has gone: only the first leads anywhere.
TEST_F(HudTest, APanelLeftByTwoPressesInOneFrameIsLeftOnce) {
  struct Case {
    std::string opening, panel, press;
    engine::EventKey answer;
  };
  const Case cases[] = {
      {"tap HudScreen/Pause", "PauseScreen", "OnResumeClick", GamePlayEvent::Resume},
      {"tap HudScreen/Pause", "PauseScreen", "OnTryAgainClick", GamePlayEvent::TryAgain},
      {"tap HudScreen/Pause", "PauseScreen", "OnQuitGameClick", BackendEvent::QuitLevel},
      {"open FailScreen", "FailScreen", "OnTryAgainClick", GamePlayEvent::TryAgain},
      {"open FailScreen", "FailScreen", "OnQuitGameClick", BackendEvent::QuitLevel},
      {"open SuccessScreen", "SuccessScreen", "OnConfirmClick", SystemEvent::OpenLobby},
  };
  for (const auto& [opening, panel, press, answer] : cases) {
    SCOPED_TRACE(panel + " " + press);
    // Each case gets a fresh landing, since the answer to the one before may have left the level.
    LandWith(0, 0, 0);
    // No ad stands between the answer and what it leads to.
    Get<IPlayerModel>().Settings->RemoveAds = true;
    // Both are needed: one keeps new ads from loading, the other drops those already loaded.
    Desktop().Ads().loadsFail = true;
    Desktop().Ads().ExpireLoadedAds();
    Drive(opening + "\n until " + panel + "\n wait 0.5");
    // Watched only once the panel is open, so that nothing raised on the way there is counted.
    const auto& answers = Watch(answer);
    const Ref<View> view = FindObject(panel + "(Clone)")->Get<View>();
    // Invoke calls the handler directly, with no frame between the two calls, so the panel cannot
    // have closed before the second.
    view->Invoke(press);
    view->Invoke(press);
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(Desktop().Ads().OnScreen());
  }
}

// The counter counts the medals of the level, which are three; one more leaves it at three.
TEST_F(HudTest, TheMedalCounterStopsAtThree) {
  LandWith(0, 0, 0, 1, R"({"map": ["$.$.$.$", ".......", "...@..."]})");
  EXPECT_EQ(Label("HudScreen/Medals"), "<sprite=6> 0/3");
  // The `$` marks in the top row put four medals in columns 0, 2, 4 and 6. The trooper is set on
  // each in turn, and the fourth leaves the label at 3/3.
  for (const auto& [column, shown] : {std::pair(0, "1/3"), {2, "2/3"}, {4, "3/3"}, {6, "3/3"}}) {
    Teleport(At(column, 0));
    Frames(2);
    EXPECT_EQ(Label("HudScreen/Medals"), fmt::format("<sprite=6> {}", shown)) << column;
  }
  // The model does keep all four; only the label stops at three.
  EXPECT_EQ(Get<IGameModel>().MedalIndexList.size(), 4u);
}

TEST_F(HudTest, AnUnpaidAdRevivesNobodyAndLeavesTheGamePausable) {
  LandWith(0, 0, 0, 2);
  Kill(0);
  Drive("ad skip\n tap Portrait1/Revive\n wait 3");
  EXPECT_TRUE(Body(0).IsDead);
  EXPECT_EQ(Time::Scale(), 1);
  Drive("back\n until PauseScreen 1");
}

TEST_F(HudTest, AnUnpaidAdGivesBackTheFailureThatItCalledOff) {
  LandWith(0, 0, 0, 2);
  Kill(0);
  Dispatch(GamePlayEvent::Failed);
  // Here the skip comes two seconds after the press, when the ad is already running. The failure
  // dispatched before it must then return and open the FailScreen within two seconds.
  Drive("tap Portrait1/Revive\n wait 2\n ad skip\n until FailScreen 2\n wait 0.1");
  EXPECT_EQ(Label("FailScreen/Reason"), Get<ILocalizationService>().GetText("TimeOut"))
      << "a failure that gives no reason shows the last one given, which in a fresh game is a time-out";
}

TEST_F(HudTest, APortraitBehindTheCountdownSettlesItEitherWay) {
  LandWith(0, 0, 0);
  Kill(0);
  // The squad is a single trooper, so his death brings up the countdown. Fifteen seconds then show
  // that no failure follows the revive.
  Drive("until CountDownScreen\n ad reward\n tap Portrait1/Revive\n wait 15");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen"));
  EXPECT_FALSE(Body(0).IsDead);

  Kill(0);
  Drive("until CountDownScreen\n ad skip\n tap Portrait1/Revive\n wait 0.5");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen"));
  Drive("until FailScreen 2");
}

TEST_F(HudTest, EachStepOfTheHelpPutsItsSpotOnWhatItExplains) {
  const auto screenRect = [](const Object& object) {
    for (const WidgetInfo& widget : VisibleWidgets()) {
      if (widget.object.Get() == &object) return widget.screenRect;
    }
    // A missing widget fails the test here but does not stop it. The empty rectangle returned also
    // fails the distance check when it stands for the target.
    ADD_FAILURE() << object.Path() << " is not on the screen";
    return Rect{};
  };
  for (const int squad : {1, 2}) {
    SCOPED_TRACE(fmt::format("a squad of {}", squad));
    LandWith(0, 0, 0, squad);
    const auto steps = Driver().Named("HudScreen/Help").at(0)->Get<InfoManager>()->InfoObjects;
    Drive("tap HudScreen/Help\n until InfoPanel");
    for (const InfoObjects& step : steps) {
      SCOPED_TRACE(step.Description);
      const Rect spot = screenRect(*Driver().Named("InfoPanel/Circle").at(0));
      if (step.SpotTarget) {
        const Rect target = screenRect(*step.SpotTarget);
        const Vec2 off = glm::abs(spot.Center() - target.Center());
        // The spot's centre may be off by less than a quarter of the target's size: for a target
        // of 120 by 80, less than 30 across and 20 down.
        EXPECT_TRUE(off.x < target.Size().x / 4 && off.y < target.Size().y / 4)
            << "it is off " << step.SpotTarget->Path() << " by " << off.x << ", " << off.y;
      }
      // One tap for each step keeps the panel level with the list. On the last step Next is out of
      // reach, and Close ends the round.
      if (Driver().Reach("InfoPanel/Next")) Drive("tap InfoPanel/Next");
    }
    Drive("tap InfoPanel/Close");
  }
}

// The button can outlast its reason. A press then must start no ad, whose reward would revive a living trooper and
// count him into the squad again, nor clear the mark that keeps the game unpausable while an ad runs.
TEST_F(HudTest, ARevivePressDoesNothingWhileItsTrooperLivesOrAnAdRuns) {
  LandWith(0, 0, 0, 3);
  const auto& first = *Get<ITeamModel>().AssignedList()[0];
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"another portrait's ad runs",
       [] {
         // Members count from 0 and portraits from 1, so this is the same trooper twice.
         Kill(1);
         PressRevive(2);
       }},
      {"its own ad runs", [] { PressRevive(1); }},
      {"its trooper lives again, unknown to the portrait", [] { Get<ITeamModel>().AssignedList()[0]->Revive(); }},
  };
  for (const auto& [name, setUp] : cases) {
    SCOPED_TRACE(name);
    Pass(5.5);  // until a revived trooper can be hurt again
    // The first case leaves him dead, as its ad revives the second trooper. The second case
    // revives him, so he is killed again before the third.
    if (first.NormalizedHealth > 0) Kill(0);
    Pass(0.5);
    ASSERT_EQ(first.NormalizedHealth, 0);
    setUp();
    Frames(2);
    const bool adRuns = Desktop().Ads().OnScreen().has_value();
    // Taken after setUp, so that whatever setUp does to the count is not put down to the press.
    const int teamCount = Get<IGameModel>().TeamCount;
    PressRevive(1);
    Frames(2);
    EXPECT_EQ(Desktop().Ads().OnScreen().has_value(), adRuns);
    EXPECT_EQ(Get<IGameModel>().AdActive, adRuns);
    if (Desktop().Ads().OnScreen()) Desktop().Ads().End(platform::AdStandIn::Outcome::Watched);
    Pass(4);
    // An ad that was already running pays out one revive, so 1 is added; without one the count
    // stays. A press that started a second ad or paid twice would break this.
    EXPECT_EQ(Get<IGameModel>().TeamCount, teamCount + (adRuns ? 1 : 0)) << "revived once at most";
    EXPECT_EQ(Time::Scale(), 1);
  }
}

TEST_F(HudTest, TheMapListsTheObjectivesInOrderAndStrikesThroughWhatIsDone) {
  LandWith(0, 0, 0, 1,
           R"({"mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "Repair", "MetaKey": "GoToInfo"},
                                                     {"Id": 2, "MetaOrder": 2, "QuestType": "Repair", "MetaKey": "DestroyTargets"}]}})");
  Get<ILocalizationService>().SetLanguageByCode("en");
  const auto& quests = Get<IMissionModel>().CurrentLevel->QuestList;
  // Changed in the model before the map opens. The first quest becomes the second line, struck
  // through as done, and the second quest moves up to the first line.
  quests[0]->IsCompleted = true;
  quests[0]->MetaOrder = 2;
  quests[1]->MetaOrder = 1;
  Drive("tap HudScreen/Map\n wait 0.2");
  EXPECT_EQ(Label("MapScreen/Title"), "Mission 1 · Level 90");
  EXPECT_EQ(Label("Line1"), " - Blow up the barrels") << "in the order of MetaOrder";
  EXPECT_EQ(Label("Line2"), " - <s>Search every marked spot</s><sprite name=ok>");
  EXPECT_FALSE(Shows("Line3"));
}

TEST_F(HudTest, TheLastLevelOfAMissionIsReportedAsTheOneWon) {
  LandWith(0, 0, 0);
  Dispatch(GamePlayEvent::LevelCompleted);
  // The stars show that the win has been reckoned. Only then does the current level move on,
  // before the SuccessScreen is left, so a report that read the current level too late would name
  // the next one.
  ASSERT_TRUE(PassUntil([] { return Get<IGameModel>().StarCount > 0; }));
  Get<IMissionModel>().SetCurrentLevelById(kLevelId + 1);
  Drive("until SuccessScreen\n wait 0.2\n ad skip\n back\n until LobbyScreen");
  std::vector<std::string> won;
  for (const auto& event : Desktop().Analytics().events) {
    const std::map parameters(event.parameters.begin(), event.parameters.end());
    // The name is tested first, so the parameters of other events, which may lack an action, are
    // not looked up.
    if (event.name == "Level" && std::get<std::string>(parameters.at("action")) == "Succeed") {
      won.push_back(std::get<std::string>(parameters.at("label")));
    }
  }
  EXPECT_THAT(won, ElementsAre("90"));
}

TEST_F(HudTest, TheMapsRestartAndTheDebugWinWorkThoughNoButtonAsksForThem) {
  LandWith(0, 0, 0);
  const auto& retries = Watch(GamePlayEvent::TryAgain);
  Drive("ad skip\n tap HudScreen/Map\n until MapScreen");
  // Sent from the view itself, in place of a button's press.
  FindComponent<MapScreenView>()->Dispatch(MapScreenEvent::Restart);
  Drive("until LoadingScreen\n until HudScreen\n tap HudScreen/Skip\n wait 3");
  EXPECT_EQ(retries.size(), 1u);

  FindComponent<HudScreenView>()->Dispatch(HudScreenEvent::DebugSuccess);
  Drive("until SuccessScreen");
  EXPECT_EQ(Get<IGameModel>().GainedMedal, 1);
}

TEST_F(HudTest, TheRequestTimerAsksEveryFifteenSecondsUntilAFailure) {
  Boot();
  // The mediator is registered before the component is added, so that the timer has one when it
  // starts.
  Context::Root()->Mediate<RequestTimer, RequestTimerMediator>();
  const auto& requests = Watch(BackendEvent::InfiniteLevel);
  Object::Create("Requests")->Add<RequestTimer>();
  // Requests fall at 15 and 30 seconds. The extra 1.5 seconds clear the second one and make
  // FinishTime 31 whole seconds.
  Pass(31.5);
  Dispatch(GamePlayEvent::Failed);
  // Two more would have been due in these thirty seconds, but the failure holds the timer until
  // CancelFail. The last fifteen then bring exactly one.
  Pass(30);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(Get<IGameModel>().FinishTime, 31);
  Dispatch(GamePlayEvent::CancelFail);
  Pass(15);
  EXPECT_EQ(requests.size(), 3u);
}

/// The language, and the screen's width at a height of 720.
class PanelFitTest : public HudFixture, public testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  void ExpectFits(const std::string& panel) {
    Pass(0.5);
    ExpectPanelFits(panel);
  }
};

TEST_P(PanelFitTest, EveryTextFitsAndEveryButtonIsInReach) {
  // Load alone leaves the intro running, so the HUD is checked once with the intro and again after
  // it. Language and width change with the level already loaded.
  Load("{}", 8);
  Get<ILocalizationService>().SetLanguageByCode(std::get<0>(GetParam()));
  Screen::Resize({std::get<1>(GetParam()), 720});
  ExpectFits("HudScreen");
  SkipIntro();
  Kill(0);
  Dispatch(GamePlayEvent::StartTimer, 600.f);
  Dispatch(GamePlayEvent::ShowQuestMessage, QuestMessage("PreventPrisonerRescue", false, 0));
  // The first trooper is dead, so the choice of captain starts at Portrait2. The check is repeated
  // for each captain.
  for (int member = 2; member <= 8; ++member) {
    Drive(fmt::format("tap Portrait{}/Select", member));
    ExpectFits("HudScreen");
  }

  Drive("open InfoPanel");
  // Checks the first page, then taps and checks until Next is out of reach. Three pages give three
  // checks and two taps, the last page included.
  for (ExpectFits("InfoPanel"); Driver().Reach("InfoPanel/Next"); ExpectFits("InfoPanel")) Drive("tap InfoPanel/Next");
  Drive("tap InfoPanel/Close");

  Get<IGameModel>().SetFailType(FailType::HostageDead);
  // Each panel comes with the button that leaves it. FailScreen is last because its TryAgain
  // starts the level anew, which is why Skip is tapped once more below.
  const std::pair<std::string, std::string> panels[] = {
      {"PauseScreen", "Resume"},    {"MapScreen", "Back"},      {"AmmunitionShopScreen", "Close"},
      {"CountDownScreen", "Close"}, {"FailScreen", "TryAgain"},
  };
  for (const auto& [panel, wayOut] : panels) {
    Drive("open " + panel);
    ExpectFits(panel);
    Drive(fmt::format("tap {}/{}", panel, wayOut));
  }
  Drive("ad skip\n tap HudScreen/Skip\n wait 2\n open SuccessScreen\n wait 8");
  ExpectFits("SuccessScreen");
}

// Three languages by three widths make nine runs. At a height of 720 the widths range from 4:3
// over 16:9 to 7:3, and Arabic adds a script written from right to left.
INSTANTIATE_TEST_SUITE_P(Level, PanelFitTest,
                         testing::Combine(testing::Values("en", "tr", "ar"), testing::Values(960, 1280, 1680)));

}  // namespace
