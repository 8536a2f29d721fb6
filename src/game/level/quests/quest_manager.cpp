/*
 * Runs a level's quests in order, one active at a time, and announces the end of the list. On
 * registration the mediator builds the processors and then forwards game events to the one at
 * _activeIndex. That index starts at -1, and the first quest begins when a team is created or when
 * an event asks for the active quest, whichever comes first. A completion starts MoveOn, which
 * waits and lets NextQuest advance.
 */
#include "game/level/quests/quest_manager.h"

#include <algorithm>

#include "engine/ioc/context.h"
#include "game/core/events/events.h"
#include "game/model/items/collect_data.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/session/level_outcome.h"

namespace game {

namespace {

/// Real seconds from the scene's start to the offer of the quest time.
constexpr double kTimeOfferDelay = 7;
constexpr double kPauseBetweenQuests = 3;

}  // namespace

REGISTER_COMPONENT(QuestManager);

void QuestManager::Describe(Fields& fields) {
  fields("QuestCount", QuestCount);
  fields("TeamCount", TeamCount);
  fields("DestroyObjectCount", DestroyObjectCount);
  fields("MainQuestCount", MainQuestCount);
  fields("EnemyBaseCount", EnemyBaseCount);
  fields("Time", Time);
  fields("QuestObjects", QuestObjects);
}

Routine QuestManager::OfferTime() {
  co_await RealSeconds(kTimeOfferDelay);
  // The mediator reads the time from the view, not from this payload.
  if (Time > 0) Dispatch(QuestManagerEvent::StartTimer, Time);
}

// The operation's parameter types decide what the payload is read as; with none, it is not read.
// Active() is asked when the event arrives, so one listener serves the quests in turn.
template <class... Args>
void QuestManagerMediator::Route(EventKey key, void (IQuestProcessor::*operation)(Args...)) {
  Listen(key, [this, operation]([[maybe_unused]] const Event& event) {
    if (IQuestProcessor* quest = Active()) (quest->*operation)(event.As<std::remove_cvref_t<Args>>()...);
  });
}

void QuestManagerMediator::OnRegister() {
  Route(GamePlayEvent::Rescued, &IQuestProcessor::OnHostageRescued);
  Route(GamePlayEvent::EnteredTrooper, &IQuestProcessor::OnArrivedAtLocation);
  Route(TrooperEvent::EnemyDied, &IQuestProcessor::OnEnemyDead);
  Route(GamePlayEvent::EnemyCount, &IQuestProcessor::OnEnemyBorn);
  Route(GamePlayEvent::DestroyedObject, &IQuestProcessor::OnObjectDestroyed);
  Route(GamePlayEvent::DestroyObjectBorn, &IQuestProcessor::OnDestroyObjectBorn);
  Route(GamePlayEvent::RoadClear, &IQuestProcessor::OnRoadClear);
  Route(GamePlayEvent::InteractionCompleted, &IQuestProcessor::OnInteractionTrigger);
  // Route does not fit here: the payload is a CollectData, but the operation takes its id alone.
  Listen(GamePlayEvent::ItemCollected, [this](const CollectData& item) {
    if (IQuestProcessor* quest = Active()) quest->OnItemCollected(item.Id);
  });
  Listen(view, QuestManagerEvent::StartTimer, [this] {
    if (IQuestProcessor* quest = Active()) quest->OnTimeStart(view->Time);
  });
  Listen(GamePlayEvent::TimeOut, &QuestManagerMediator::OnTimeOut);
  Listen(TrooperEvent::CreateTeam, &QuestManagerMediator::OnCreateTeam);
  Listen(QuestEvent::Completed, &QuestManagerMediator::OnQuestCompleted);
  BuildProcessors();
}

void QuestManagerMediator::OnUpdate() {
  // Unlike Active(), this does not begin the first quest.
  if (_activeIndex >= 0) _processors[_activeIndex].processor->OnUpdate();
}

void QuestManagerMediator::BuildProcessors() {
  auto quests = missionModel->CurrentLevel->QuestList;
  // Works on a copy, so the model's list keeps its order. Quests of equal MetaOrder stay as they
  // were listed.
  std::ranges::stable_sort(quests, {}, [](const auto& quest) { return quest->MetaOrder; });
  for (const auto& quest : quests) {
    auto processor = MakeQuestProcessor(quest->QuestType);
    if (!processor) {
      Log::Warning("Assets.Scripts.Project.Manager.Quest.Processors.{}Processor not found.",
                   EnumName(quest->QuestType));
      // The later quests keep their own objects, since these go by MetaOrder and not by position
      // in _processors.
      continue;
    }
    // MetaOrder counts from 1. A 0 wraps round to a huge index and so finds no objects.
    const auto index = static_cast<std::size_t>(quest->MetaOrder - 1);
    const auto objects = index < view->QuestObjects.size() ? std::optional(view->QuestObjects[index]) : std::nullopt;
    processor->Init({quest, objects}, *context);
    _processors.push_back({std::move(processor), objects.value_or(QuestObjects{})});
  }
}

IQuestProcessor* QuestManagerMediator::Active() {
  if (_processors.empty()) return nullptr;
  // With at least one processor, this step from -1 lands on index 0, so the access below is valid.
  if (_activeIndex < 0) NextQuest();
  return _processors[_activeIndex].processor.get();
}

void QuestManagerMediator::OnCreateTeam() {
  Unlisten(TrooperEvent::CreateTeam);
  if (_activeIndex < 0) NextQuest();
}

/// The HUD gives the time as the reason for a failure before it knows whether there is one.
void QuestManagerMediator::OnTimeOut() {
  // The quest goes first because it may fail the level. Only if the level is still not lost is the
  // reason taken back.
  if (IQuestProcessor* quest = Active()) quest->OnTimeout();
  if (!LevelOutcome::Of(*context).IsLost() && gameModel->GetFailType() == FailType::TimeOut) gameModel->ForgetFailure();
}

/// A quest may complete more than once, as when two hostages are freed together; the list moves on once.
void QuestManagerMediator::OnQuestCompleted() {
  // The flag stays set until NextQuest activates another quest, and after the last quest it is not
  // cleared, so the end of the list is announced once.
  if (!std::exchange(_activeCompleted, true)) Start(MoveOn());
}

Routine QuestManagerMediator::MoveOn() {
  co_await Seconds(kPauseBetweenQuests);
  // A lost level gets no new quest and no closing shot, unless a revive calls the failure off.
  while (LevelOutcome::Of(*context).IsLost()) co_await NextFrame();
  NextQuest();
}

void QuestManagerMediator::NextQuest() {
  if (_activeIndex + 1 < std::ssize(_processors)) {
    _activeCompleted = false;
    // The index moves before Activate, because events sent during activation come back through
    // Active() and must reach this quest.
    const Quest& quest = _processors[++_activeIndex];
    quest.objects.SetStage();
    quest.processor->Activate();
  } else {
    // Kills after the last quest no longer reach its processor.
    Unlisten(TrooperEvent::EnemyDied);
    Dispatch(GamePlayEvent::ReachedToExtractionPoint);
  }
}

}  // namespace game
