/*
 * Plays quests inside a loaded level, where game events complete them and the level moves on to
 * the next one after a pause. Tests write a small level as JSON, load or land in it, watch the
 * events that interest them, then dispatch events or move the captain and let time pass. Many of
 * the waits lie just before and just after a moment at which something is due, so changing a delay
 * in the game means changing them too.
 */
#include "engine/ui/text.h"
#include "game/level/quests/quest_data.h"
#include "game/level/quests/triggers.h"
#include "game/model/items/collect_data.h"
#include "game/model/missions/result_model.h"
#include "game/model/session/game_model.h"
#include "tests/game/level/level_test.h"

using namespace game;

namespace {

class QuestsTest : public LevelTest {
 protected:
  /// Quests of these types, each with its type as its key.
  static std::string Quests(std::initializer_list<const char*> types, float time = 0) {
    Data::List quests;
    for (const char* type : types) {
      // Counts from 1 and serves as both id and order, so the quests run as listed.
      // Quests({"Defend", "Repair"}, 45) gives Defend 1 and Repair 2, with the time beside the
      // mission and not inside it.
      const int order = static_cast<int>(quests.size()) + 1;
      quests.push_back(Data::Map{{"Id", order}, {"MetaOrder", order}, {"QuestType", type}, {"MetaKey", type}});
    }
    return Data(Data::Map{{"mission", Data::Map{{"QuestList", quests}}}, {"time", time}}).Dump();
  }

  /// The keys of the quests that were announced as open.
  static std::vector<std::string> Opened(const std::vector<Event>& messages) {
    std::vector<std::string> keys;
    for (const Event& event : messages) {
      if (const auto line = event.As<QuestMessage>(); !line.IsCompleted) keys.push_back(line.Message);
    }
    return keys;
  }
};

TEST_F(QuestsTest, AQuestThatCompletesTwiceScoresTwiceButAdvancesOnce) {
  Load(Quests({"Rescue", "Survive", "Repair", "Collect"}));
  EXPECT_THAT(logged, testing::Contains("Assets.Scripts.Project.Manager.Quest.Processors.SurviveProcessor not found."));
  // Kept by reference: the list goes on growing as events arrive, and a copy would stay empty. It
  // is set up before the intro is skipped so that the first quest's line is caught.
  const auto& messages = Watch(GamePlayEvent::ShowQuestMessage);
  const auto& ends = Watch(GamePlayEvent::ReachedToExtractionPoint);
  SkipIntro();

  Dispatch(GamePlayEvent::Rescued, "First");
  Dispatch(GamePlayEvent::Rescued, "Second");
  Pass(2.9);
  EXPECT_THAT(Opened(messages), testing::ElementsAre("Rescue"));
  // By now 6.9 seconds have passed since both rescues. Had each of them advanced the quests,
  // Collect would be open as well. Survive has no processor and is passed over.
  Pass(4);
  EXPECT_THAT(Opened(messages), testing::ElementsAre("Rescue", "Repair"));

  Dispatch(GamePlayEvent::InteractionCompleted, "Repair");
  Pass(3.1);
  // The batteries come 0, 0.5 and 3.5 seconds after the last quest began to end. The closing event
  // is absent at the first two and has come once by the third, yet each battery still scores: 2
  // rescues, 1 repair and 3 batteries make 6.
  for (const double wait : {0.5, 3.0, 3.2}) {
    Dispatch(GamePlayEvent::ItemCollected, CollectData{CollectibleType::Battery, "Battery"});
    EXPECT_EQ(ends.size(), wait > 3 ? 1u : 0u);
    Pass(wait);
  }
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(Get<IResultModel>().QuestCompleted, 6);
}

TEST_F(QuestsTest, TheTimeIsOfferedWhilePausedAndALateLandingSkipsNoQuest) {
  Load(Quests({"Defend", "Repair"}, 45));
  const auto& messages = Watch(GamePlayEvent::ShowQuestMessage);
  const auto& countdowns = Watch(GamePlayEvent::StartTimer);
  Dispatch(GamePlayEvent::SetTimescale, 0);
  // The wait for the offer goes on at a timescale of 0, and the offer falls between 6.8 and 7.2
  // seconds. Landing only after that must still open the first quest.
  Pass(6.8);
  EXPECT_TRUE(countdowns.empty());
  Pass(0.4);
  ASSERT_EQ(countdowns.size(), 1u);
  EXPECT_EQ(countdowns[0].As<float>(), 45);

  Dispatch(GamePlayEvent::SetTimescale, 1);
  SkipIntro();
  EXPECT_THAT(Opened(messages), testing::ElementsAre("Defend"));
}

// The manager gives the active quest its call every frame: unguarded, the prisoner's clock starts again and again.
TEST_F(QuestsTest, TheActiveQuestIsCalledEveryFrame) {
  Land(R"({"time": 45, "place": [{"name": "Cage", "at": [7, 0]}], "quests": [{"targets": ["Cage"]}],
           "mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "Defend", "MetaKey": "PreventPrisonerRescue"}]}})");
  const auto& countdowns = Watch(GamePlayEvent::StartTimer);
  ASSERT_TRUE(PassUntil([&] { return !countdowns.empty(); }, 10));
  Pass(2);
  EXPECT_GE(countdowns.size(), 4u) << "nobody guards the prisoner";
  Teleport(At(7, 2));
  // Lets a restart that was already under way come through before the count is taken.
  Pass(0.6);
  const std::size_t guarded = countdowns.size();
  Pass(2);
  EXPECT_EQ(countdowns.size(), guarded);
}

TEST_F(QuestsTest, OnlyATimeOutThatLosesTheLevelIsAReasonForFailure) {
  for (const char* type : {"Defend", "Destroy"}) {
    Land(Quests({type, "Repair"}, 45));
    // The second reason is set to see whether the first has become final. After Destroy the
    // time-out lost the level, so TrooperDead is refused; after Defend it won the quest, so
    // TrooperDead replaces it.
    Get<IGameModel>().SetFailType(FailType::TimeOut);
    Dispatch(GamePlayEvent::TimeOut);
    Get<IGameModel>().SetFailType(FailType::TrooperDead);
    const bool lost = type == std::string("Destroy");
    EXPECT_EQ(Get<IGameModel>().GetFailType(), lost ? FailType::TimeOut : FailType::TrooperDead) << type;
  }
}

TEST_F(QuestsTest, ALostLevelGetsNoClosingShotUnlessTheFailureIsCalledOff) {
  for (const bool calledOff : {false, true}) {
    Land(Quests({"Repair"}));
    const auto& ends = Watch(GamePlayEvent::ReachedToExtractionPoint);
    Dispatch(GamePlayEvent::InteractionCompleted, "Repair");
    // The failure comes shortly before the closing shot is due, about 3 seconds after the last
    // quest. It is called off at 3.3 seconds, past that moment, and the shot must still follow.
    Pass(2.7);
    Dispatch(GamePlayEvent::Failed);
    Pass(0.6);
    if (calledOff) Dispatch(GamePlayEvent::CancelFail);
    Pass(5);
    EXPECT_EQ(ends.size(), calledOff ? 1u : 0u);
    EXPECT_TRUE(IsOpen(calledOff ? "SuccessScreen" : "FailScreen"));
  }
}

TEST_F(QuestsTest, ThingsComeAndGoAsAQuestBegins) {
  Land(R"({
    "mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "Repair", "MetaKey": "A"}, {"Id": 2, "MetaOrder": 2, "QuestType": "Collect", "MetaKey": "B"}]},
    "place": [{"template": "Gate", "at": [7, 2], "name": "Door", "until": 2},
              {"template": "Pickup", "at": [7, 6], "type": "Battery", "id": "Battery", "from": 2}]
  })");
  const auto& taken = Watch(GamePlayEvent::ItemCollected);
  // The captain waits where the battery will appear. When the second quest begins, the door goes
  // and the battery is taken at once, which completes that quest too and makes the score 2.
  Teleport(At(7, 6));
  Dispatch(GamePlayEvent::InteractionCompleted, "Repair");
  Pass(2.9);
  EXPECT_TRUE(FindObject("Door") && taken.empty());
  Pass(0.3);
  EXPECT_FALSE(FindObject("Door"));
  EXPECT_EQ(Get<IResultModel>().QuestCompleted, 2);
}

TEST_F(QuestsTest, AnArrivalReportsOnceAndOnlyWhileItIsOn) {
  Land(R"({"place": [{"template": "Arrival", "at": [7, 4], "id": "Gate", "radius": 3}]})");
  const auto& reports = Watch(GamePlayEvent::EnteredTrooper);
  const auto visit = [&] {
    // Goes in and out again, so that the next visit is a new entry and not a longer stay.
    Teleport(At(7, 4));
    Teleport(At(7, 9));
    return reports.size();
  };
  Dispatch(GamePlayEvent::EnebleArrivedLocation, "Another");
  EXPECT_EQ(visit(), 0u);
  Dispatch(GamePlayEvent::EnebleArrivedLocation, "Gate");
  ASSERT_EQ(visit(), 1u);
  EXPECT_EQ(reports[0].As<std::string>(), "Gate");
  Dispatch(GamePlayEvent::DisableArrivedLocation, "Gate");
  Dispatch(GamePlayEvent::EnebleArrivedLocation, "Gate");
  EXPECT_EQ(visit(), 1u);
}

TEST_F(QuestsTest, AnInteractionStartsAfreshAfterLeavingOrATouch) {
  Land(R"({"place": [{"template": "Interaction", "at": [7, 8], "id": "Info1", "seconds": 5}]})");
  const auto& done = Watch(GamePlayEvent::InteractionCompleted);
  const auto trigger = FindComponent<InteractionTriggerView>();
  EXPECT_EQ(trigger->TimeText->text, "!");

  Teleport(At(7, 8));
  Pass(2.3);
  EXPECT_EQ(trigger->TimeText->text, "3");
  Teleport(At(7, 11));
  EXPECT_EQ(trigger->TimeText->text, "!");

  Teleport(At(7, 8));
  Pass(4);
  // The touch starts the five seconds again. Without that, 4 and 4.5 seconds would add up to 8.5
  // and the interaction would be done by the next check.
  TapAt(Captain()->Position() + kUp);
  Pass(4.5);
  EXPECT_TRUE(done.empty());
  Pass(7);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].As<std::string>(), "Info1");
  EXPECT_FALSE(trigger->object->Child(0)->IsActive());
}

}  // namespace
