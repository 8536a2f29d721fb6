/*
 * Tests quest processors one by one, outside a played level, by comparing what they dispatch with
 * a line of text. Listeners on the level's dispatcher turn events into short phrases in a shared
 * list. Do empties that list, makes one call on the processor and joins the phrases with commas,
 * so an expected string fixes both the events and their order. Begin has to come first, as it
 * makes the quest and the processor that the other calls use. The last test loads faulty level
 * content instead and expects an error.
 */
#include "game/level/quests/quest_processor.h"

#include <fmt/ranges.h>

#include "engine/assets/template.h"
#include "game/core/events/events.h"
#include "game/model/items/collect_data.h"
#include "game/model/missions/mission.h"
#include "support/engine_test.h"

using namespace game;

namespace {

/// One processor with three targets and three dialogs. What it dispatches is written down in short.
class QuestProcessorTest : public EngineTest {
 protected:
  QuestProcessorTest() {
    Note<QuestMessage>(GamePlayEvent::ShowQuestMessage, [](const QuestMessage& line) {
      // A hidden status icon outranks completion, so such a line reads "bare" either way. A
      // duration of 2 is left out, while one of 5 gives "done 1 / 2 5s".
      const char* mark = line.HideStatusIcon ? "bare" : line.IsCompleted ? "done" : "open";
      return fmt::format("{} {}{}", mark, line.Message, line.Duration == 2 ? "" : fmt::format(" {}s", line.Duration));
    });
    Note<Ref<Object>>(GamePlayEvent::ShowArrow, [](const Ref<Object>& target) { return "arrow " + target->name; });
    Note<std::string>(GamePlayEvent::EnebleArrivedLocation, [](const std::string& id) { return "+" + id; });
    Note<std::string>(GamePlayEvent::DisableArrivedLocation, [](const std::string& id) { return "-" + id; });
    Note<std::string>(GamePlayEvent::EnebleInteractionTrigger, [](const std::string& id) { return "task " + id; });
    Note<std::string>(GamePlayEvent::DisableInteractionTrigger, [](const std::string& id) { return "no task " + id; });
    Note<std::shared_ptr<QuestDialogList>>(GamePlayEvent::Dialog, [](const auto& lines) {
      return lines->Dialog.empty() ? "no lines" : lines->Dialog[0].DialogKey;
    });
    Note<float>(GamePlayEvent::StartTimer, [](float seconds) { return fmt::format("clock {}", seconds); });
    Note<CollectItemData>(GamePlayEvent::SendCollectibleForPachute, [](const CollectItemData& drop) {
      return fmt::format("drop {} {} in {}", drop.Count, EnumName(drop.Type), drop.Time);
    });
    // The flag on the quest has to be set before the event goes out: a processor that dispatched
    // first and marked the quest afterwards would give "completed wrongly".
    Note<QuestType>(QuestEvent::Completed, [this](QuestType type) {
      return vo->IsCompleted && type == vo->QuestType ? "COMPLETE" : "completed wrongly";
    });
    for (const auto key : {GamePlayEvent::HideArrow, GamePlayEvent::Failed, GamePlayEvent::StopTimer,
                           GamePlayEvent::ShowIntroHand, GamePlayEvent::ShowExtractionPoint}) {
      _scribe.Listen(_level, key, [this, key] { _said.emplace_back(EnumName(key)); });
    }
    // Stands in for the scene's destructible objects: when the processor asks, each id is reported
    // once per entry, so an id listed twice counts as two. The listener goes through quest, which
    // must be assigned by then.
    _scribe.Listen(_level, GamePlayEvent::EnableDestroyObjects, [this] {
      for (const std::string& id : destructibles) quest->OnDestroyObjectBorn(id);
    });
    for (int i = 0; i < 3; ++i) {
      objects.Targets.push_back(Object::Create(fmt::format("T{}", i)));
      objects.Dialogs.push_back(
          std::make_shared<QuestDialogList>(std::vector<QuestDialog>{{.DialogKey = fmt::format("dialog {}", i)}}));
    }
  }

  /// Gives what the activation said.
  std::string Begin(QuestType type, std::string metaKey = "Q", int levelId = 5) {
    // Replaced before the processor runs, because the Completed listener compares the event with
    // it. A second Begin in a test thus starts uncompleted, though objects and destructibles stay
    // as the test left them.
    vo = std::make_shared<QuestVo>(QuestVo{.QuestType = type, .MetaKey = std::move(metaKey), .LevelId = levelId});
    quest = MakeQuestProcessor(type);
    quest->Init({vo, objects}, _level);
    return Do(&IQuestProcessor::Activate);
  }
  /// As Begin, for a quest that the scene holds nothing for.
  std::string BeginWithoutObjects(QuestType type, std::string metaKey) {
    vo = std::make_shared<QuestVo>(QuestVo{.QuestType = type, .MetaKey = std::move(metaKey)});
    quest = MakeQuestProcessor(type);
    // No objects at all, which differs from Begin with an empty QuestObjects. The extraction quest
    // hides the arrow in that case but leaves it alone in this one.
    quest->Init({vo, std::nullopt}, _level);
    return Do(&IQuestProcessor::Activate);
  }

  template <class Operation, class... Args>
  std::string Do(Operation operation, Args... arguments) {
    // Keeps the phrases of earlier calls out of this result. The list is read as soon as the call
    // returns, so anything sent later would be missed here and wiped by the next call.
    _said.clear();
    (quest.get()->*operation)(arguments...);
    return fmt::to_string(fmt::join(_said, ", "));
  }
  std::string Collect(const char* id) { return Do(&IQuestProcessor::OnItemCollected, id); }
  std::string Arrive(const char* id) { return Do(&IQuestProcessor::OnArrivedAtLocation, id); }
  std::string Destroy(const char* id) { return Do(&IQuestProcessor::OnObjectDestroyed, id); }
  std::string Interact(const char* id) { return Do(&IQuestProcessor::OnInteractionTrigger, id); }
  std::string Kill() { return Do(&IQuestProcessor::OnEnemyDead, ""); }
  std::string Announce(int enemies) { return Do(&IQuestProcessor::OnEnemyBorn, enemies); }
  std::string OfferTime() { return Do(&IQuestProcessor::OnTimeStart, 45.f); }
  std::string TimeOut() { return Do(&IQuestProcessor::OnTimeout); }

  QuestObjects objects;
  std::vector<std::string> destructibles;
  std::shared_ptr<QuestVo> vo;
  std::unique_ptr<IQuestProcessor> quest;

 private:
  template <class T, class Describe>
  void Note(EventKey key, Describe describe) {
    _scribe.Listen(_level, key, [=, this](const T& payload) { _said.emplace_back(describe(payload)); });
  }

  Dispatcher _level;
  Actor _scribe;
  std::vector<std::string> _said;
};

TEST_F(QuestProcessorTest, CollectEndsWithItsItem) {
  EXPECT_EQ(Begin(QuestType::Collect), "open Q, arrow T0, +Collect, +DialogCollect, +destroyFence");
  EXPECT_EQ(Arrive("Collect"), "HideArrow, -Collect");
  EXPECT_EQ(Arrive("DialogCollect"), "dialog 0, -DialogCollect");
  // With the key Q a grenade is not the quest's item. The four results are added up because a
  // phrase from any of them would make the sum non-empty.
  EXPECT_EQ(Collect("Grenade") + Collect("") + TimeOut() + OfferTime(), "");
  EXPECT_EQ(Collect("CatchBoss"), "done Q, COMPLETE, -DialogCollect");

  // What follows completion depends on the item, so a fresh quest is begun for each: CatchBoss
  // switched off DialogCollect, Boss switches off the fence, and Battery neither.
  Begin(QuestType::Collect);
  EXPECT_EQ(Collect("Boss"), "done Q, COMPLETE, -destroyFence");
  Begin(QuestType::Collect);
  EXPECT_EQ(Collect("Battery"), "done Q, COMPLETE");
  Begin(QuestType::Collect, "CollectGrenade");
  EXPECT_EQ(Collect("Grenade"), "done CollectGrenade, COMPLETE, -destroyFence");

  // The first four pieces give a count, marked done although the quest is still open. The fifth
  // gives the quest's own line and the completion instead of 5 / 5.
  Begin(QuestType::Collect);
  for (int part = 1; part < 5; ++part) EXPECT_EQ(Collect("HelicopterAttachments"), fmt::format("done {} / 5", part));
  EXPECT_EQ(Collect("HelicopterAttachments"), "done Q, COMPLETE");
}

TEST_F(QuestProcessorTest, CheckCaptiveRevealsItsCharacter) {
  objects.NpcChar = Object::Create("Captive");
  objects.NpcChar->SetActive(false);
  EXPECT_EQ(Begin(QuestType::CheckCaptive), "open Q, arrow T0, +DialogCollect, +destroyFence, +DialogTrap");
  EXPECT_EQ(Arrive("destroyFence") + Collect("Battery"), "");
  EXPECT_EQ(Arrive("DialogTrap"), "dialog 1, -DialogTrap");
  EXPECT_EQ(Arrive("DialogCollect"), "dialog 0, -DialogCollect");
  EXPECT_EQ(Collect("Boss"), "done Q, COMPLETE, -DialogCollect, HideArrow");
  EXPECT_TRUE(objects.NpcChar->IsActive());
}

TEST_F(QuestProcessorTest, ClearSendsGrenadesAndEndsWithTheRoad) {
  // Activation does not announce this quest: its open line waits for the arrival at DialogClear,
  // which also brings the grenades and the second dialog.
  EXPECT_EQ(Begin(QuestType::Clear), "+DialogClear, arrow T0");
  EXPECT_EQ(Arrive("DialogClear"), "open Q, drop 10 Grenade in 11, -DialogClear, ShowIntroHand, dialog 1");
  EXPECT_EQ(Do(&IQuestProcessor::OnRoadClear), "HideArrow, done Q, COMPLETE, -DialogClear");
}

TEST_F(QuestProcessorTest, DefendIsWonByTheClockWhichRunsOnlyNearThePrisoner) {
  Begin(QuestType::Defend, "PreventPrisonerRescue");
  const auto update = [&] { return Do(&IQuestProcessor::OnUpdate); };
  // The trooper stands 31 from the target along z and 50 above it. At z 30 the clock is no longer
  // restarted, though the straight distance would be about 58: height is left out, and 30 still
  // counts as near.
  const Ref<Object> trooper = Spawn(R"({"tag": "Trooper", "position": [0, 50, 31]})");
  // Before a time is offered there is nothing to start the clock with. Afterwards an unguarded
  // prisoner restarts it, but not at every update: 0.4 seconds after a start is too soon, 0.6 is
  // enough.
  EXPECT_EQ(update(), "");
  EXPECT_EQ(OfferTime(), "clock 45");
  EXPECT_EQ(update(), "clock 45");
  Pass(0.4);
  EXPECT_EQ(update(), "");
  Pass(0.2);
  EXPECT_EQ(update(), "clock 45");

  // Outlasts the pause between restarts, so the silence that follows is due to the trooper being
  // near, and later to the quest being won.
  Pass(1);
  trooper->SetPosition({0, 50, 30});
  EXPECT_EQ(update(), "");
  EXPECT_EQ(TimeOut(), "done PreventPrisonerRescue, COMPLETE");
  trooper->SetPosition({0, 0, 99});
  EXPECT_EQ(update(), "") << "the clock is left alone once the quest is won";
}

TEST_F(QuestProcessorTest, DestroyCountsWhatWasAnnouncedAndFailsOnlyWhileOpen) {
  // Two trucks and one barrel give the totals 2 and 1 below. The mast and the tower are announced
  // as well, but their loss says nothing.
  destructibles = {"FuelTank", "Mast", "Truck", "Truck", "Barrel", "Tower"};
  EXPECT_EQ(Begin(QuestType::Destroy), "open Q, arrow T0, +DialogDestroy, +IntroEnter, +TargetPanel");
  EXPECT_EQ(OfferTime(), "clock 45");
  EXPECT_EQ(Arrive("DialogDestroy"), "open Q, dialog 1, -DialogDestroy");
  EXPECT_EQ(Destroy("Truck"), "done 1 / 2 5s");
  EXPECT_EQ(Destroy("Truck"), "done 2 / 2 5s");
  EXPECT_EQ(Destroy("Barrel"), "done 1 / 1");
  EXPECT_EQ(Destroy("Tower") + Destroy("Mast"), "");
  // Failing does not close the quest: the fuel tank still completes it afterwards, and from then
  // on a time-out is ignored.
  EXPECT_EQ(TimeOut(), "Failed");
  EXPECT_EQ(Destroy("FuelTank"), "done Q, HideArrow, COMPLETE");
  EXPECT_EQ(TimeOut(), "");

  Begin(QuestType::Destroy);
  EXPECT_EQ(Destroy("BarrelIntro"), "done Q, HideArrow, COMPLETE");
}

TEST_F(QuestProcessorTest, TargetPanelsLeadOnToTheTutorialBarrels) {
  // One quest in two stages. The second panel closes the first stage and switches on the barrels'
  // location, but COMPLETE waits for the second barrel. The later lines carry keys of their own in
  // place of Q.
  destructibles = {"TargetPanel", "TargetPanel", "TutorialBarrel", "TutorialBarrel"};
  Begin(QuestType::Destroy);
  EXPECT_EQ(Arrive("IntroEnter"), "dialog 0, -IntroEnter");
  EXPECT_EQ(Arrive("TargetPanel"), "open DestroyTarget2, -TargetPanel");
  EXPECT_EQ(Destroy("TargetPanel"), "done 1 / 2");
  EXPECT_EQ(Destroy("TargetPanel"), "done 2 / 2, done Q, HideArrow, +TutorialBarrel");
  EXPECT_EQ(Arrive("TutorialBarrel"), "open DestroyTargets, -TutorialBarrel");
  EXPECT_EQ(Destroy("TutorialBarrel"), "done 1 / 2");
  EXPECT_EQ(Destroy("TutorialBarrel"), "done 2 / 2, done DestroyTargets, COMPLETE");
}

TEST_F(QuestProcessorTest, OnlyTheTimedExtractionCanRunOut) {
  EXPECT_EQ(Begin(QuestType::GoTo, "GotoExtractionPoint"),
            "open GotoExtractionPoint, ShowExtractionPoint, arrow T0, +ExtractionPoint");
  EXPECT_EQ(OfferTime() + TimeOut() + Arrive("Collect"), "");

  Begin(QuestType::GoTo, "GotoExtractionPointTimed");
  EXPECT_EQ(OfferTime(), "clock 45");
  EXPECT_EQ(TimeOut(), "Failed");
  EXPECT_EQ(Arrive("ExtractionPoint"), "done GotoExtractionPointTimed, HideArrow, StopTimer, COMPLETE");
  EXPECT_EQ(TimeOut(), "");
}

TEST_F(QuestProcessorTest, InfoPointsMayBeSearchedInAnyOrder) {
  EXPECT_EQ(Begin(QuestType::GoTo, "GoToInfo"), "open GoToInfo, arrow T0");
  // The arrow goes to the first point not yet searched. After Info2 that is still T0; after Info1
  // it is T2, as T1 is already done. Repair counts for nothing but has the arrow sent again.
  EXPECT_EQ(Interact("Info2"), "arrow T0");
  EXPECT_EQ(Interact("Info1"), "arrow T2");
  EXPECT_EQ(Interact("Repair"), "arrow T2");
  EXPECT_EQ(Interact("Info3"), "done GoToInfo, HideArrow, COMPLETE");
}

TEST_F(QuestProcessorTest, KillAllEndsOnceAtOrAboveItsCountOnceThatIsKnown) {
  EXPECT_EQ(Begin(QuestType::KillAll), "open Q");
  // A total of 0 means that it is not known yet, so one kill against 0 must not complete the
  // quest. The fourth kill further down is counted but does not complete it again.
  EXPECT_EQ(Kill(), "open 1 / 0");
  EXPECT_EQ(Announce(3), "");
  EXPECT_EQ(Kill(), "open 2 / 3");
  EXPECT_EQ(Kill(), "done 3 / 3, COMPLETE");
  EXPECT_EQ(Kill(), "open 4 / 3");

  Begin(QuestType::KillAll);
  // Both kills precede the total, so the announcement itself has to complete the quest, and 2
  // against 1 must be enough: a test for equality would leave it open for good.
  Kill();
  Kill();
  EXPECT_EQ(Announce(1), "done 2 / 1, COMPLETE");
  EXPECT_EQ(Kill(), "open 3 / 1");

  // On level 33 the running count is shown without an icon and with a duration of 0, beginning
  // with the announcement, which was silent on level 5.
  Begin(QuestType::KillAll, "Q", 33);
  EXPECT_EQ(Announce(2), "bare 0 / 2 0s");
  EXPECT_EQ(Kill(), "bare 1 / 2 0s");
  EXPECT_EQ(Kill(), "done 2 / 2, COMPLETE");
}

TEST_F(QuestProcessorTest, RepairWaitsForItsOwnInteraction) {
  EXPECT_EQ(Begin(QuestType::Repair), "open Q, arrow T0, task Repair");
  EXPECT_EQ(Interact("Info1"), "");
  EXPECT_EQ(Interact("Repair"), "done Q, HideArrow, COMPLETE");
}

TEST_F(QuestProcessorTest, RescueEndsWithAnyHostage) {
  EXPECT_EQ(Begin(QuestType::Rescue), "open Q, arrow T0, +DialogRescue, +DialogWithWarlord, +DialogCaptive, +Rescue");
  EXPECT_EQ(Arrive("DialogRescue"), "dialog 0, -DialogRescue");
  EXPECT_EQ(Arrive("DialogWithWarlord"), "dialog 1, -DialogWithWarlord, arrow T0");
  EXPECT_EQ(Interact("IntroRescue"), "dialog 2, no task IntroRescue");
  EXPECT_EQ(Do(&IQuestProcessor::OnHostageRescued, "Anyone"), "done Q, COMPLETE");
}

TEST_F(QuestProcessorTest, AQuestWithoutTargetsOrDialogsHidesTheArrowAndPlaysNothing) {
  // Leaves the captive's character unset too, so completion has to manage without it. Locations
  // are still switched off on arrival though there is no dialog to play.
  objects = {};
  EXPECT_THAT(Begin(QuestType::CheckCaptive), testing::StartsWith("open Q, HideArrow"));
  EXPECT_EQ(Arrive("DialogTrap"), "-DialogTrap");
  EXPECT_EQ(Collect("Boss"), "done Q, COMPLETE, -DialogTrap, HideArrow");

  // The dialog camera starts from a dialog's first line: a sequence without lines is not sent.
  objects.Dialogs = {std::make_shared<QuestDialogList>()};
  Begin(QuestType::Collect);
  EXPECT_EQ(Arrive("DialogCollect"), "-DialogCollect");

  // The way to the extraction point hides the arrow when its quest has objects but no target, and leaves the arrow
  // alone when the scene holds nothing for the quest.
  EXPECT_EQ(Begin(QuestType::GoTo, "GotoExtractionPoint"),
            "open GotoExtractionPoint, ShowExtractionPoint, HideArrow, +ExtractionPoint");
  EXPECT_EQ(BeginWithoutObjects(QuestType::GoTo, "GotoExtractionPoint"),
            "open GotoExtractionPoint, ShowExtractionPoint, +ExtractionPoint");
  EXPECT_EQ(Arrive("ExtractionPoint"), "done GotoExtractionPoint, HideArrow, StopTimer, COMPLETE");
}

// A level's parts that could not play are refused as they load, with the file and the field: a pickup that has no
// look, an extraction point with no vehicle to show, a unit with no health to lose, a line that nobody speaks.
class LevelContentTest : public EngineTest {};

TEST_F(LevelContentTest, WhatCouldNotPlayIsRefusedAsItLoads) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"template": "Pickup", "Collectible": {"Type": "Empty"}})",
       "Collectible.Type: expected a type that has a look"},
      {R"({"ExtractionPoint": {"Model": "Marker", "Vehicles": []}, "children": [{"name": "Marker"}]})",
       "ExtractionPoint.Vehicles: expected at least one vehicle"},
      {R"({"DamageTaker": {"InitialHealth": 0}})", "DamageTaker.InitialHealth: expected a number above 0"},
      {R"({"QuestManager": {"QuestObjects": [{"Dialogs": [{"Dialog": [{"DialogKey": "Hi"}]}]}]}})",
       "expected a speaker or a target for the line"},
  };
  for (const auto& [text, message] : cases) {
    // The cases share one file name, so the content is replaced and the engine restarted before
    // each load. An error from loading or from instantiating counts.
    AddContent("templates/Faulty.json", text);
    Restart();
    EXPECT_THAT([] { Template::Load("Faulty").Instantiate(); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)))
        << text;
  }
}

}  // namespace
