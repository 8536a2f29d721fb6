/*
 * Turns game events into quest texts, arrows, dialogs and completions, with one processor class
 * for each quest type that the factory at the end knows. Init hands over the quest's data and the
 * dispatcher and has to come first, since the other calls use both. Activate sets up what the
 * quest waits for, and the handlers then react to ids, ignoring those that are not theirs. The
 * steps they share sit in a base class, which sends everything through the one dispatcher.
 */
#include "game/level/quests/quest_processor.h"

#include <algorithm>

#include "game/core/events/events.h"
#include "game/model/items/collect_data.h"
#include "game/model/missions/mission_model.h"

namespace game {

namespace {

/// Seconds that a text stays on the quest line.
constexpr float kMessageSeconds = 2;

/// The steps that the quests share.
class AbstractQuestProcessor : public IQuestProcessor {
 public:
  // Data and dispatcher are stored before the hook runs, so an override may use both.
  // ArrivedLocationId is reset after it, so a value set in the hook would not last.
  void Init(QuestData data, Dispatcher& dispatcher) final {
    Data = std::move(data);
    _dispatcher = &dispatcher;
    Init();
    ArrivedLocationId = "null";
  }
  /// For a quest that prepares itself before it is activated.
  virtual void Init() {}

 protected:
  void Dispatch(EventKey key, Payload payload = {}) const { _dispatcher->Dispatch(key, std::move(payload)); }

  // Sets all four fields on each call, so a hidden status icon or a long duration does not carry
  // over to the next text.
  void ShowMessage(std::string key, bool isCompleted, float duration = kMessageSeconds, bool hideStatusIcon = false) {
    questMessage.Message = std::move(key);
    questMessage.IsCompleted = isCompleted;
    questMessage.Duration = duration;
    questMessage.HideStatusIcon = hideStatusIcon;
    Dispatch(GamePlayEvent::ShowQuestMessage, questMessage);
  }
  void ShowOpenText() { ShowMessage(MetaKey(), false); }
  void ShowDoneText() { ShowMessage(MetaKey(), true); }
  static std::string Count(int done, int total) { return fmt::format("{} / {}", done, total); }

  /// Hides the arrow when the quest has no such target.
  void ShowArrowByTargetIndex(std::size_t index) const {
    // A null entry counts as no target.
    if (index < Targets().size() && Targets()[index]) {
      Dispatch(GamePlayEvent::ShowArrow, Targets()[index]);
    } else {
      HideArrow();
    }
  }
  void HideArrow() const { Dispatch(GamePlayEvent::HideArrow); }

  /// Both name the arrival trigger that was switched last, on or off.
  void EnableArrivedAtLocation() const { Dispatch(GamePlayEvent::EnebleArrivedLocation, ArrivedLocationId); }
  void DisableArrivedAtLocation() const { Dispatch(GamePlayEvent::DisableArrivedLocation, ArrivedLocationId); }
  // Sends one event for each id and leaves the last one in ArrivedLocationId, which a later plain
  // DisableArrivedAtLocation() will use.
  void EnableArrivals(std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
      ArrivedLocationId = id;
      EnableArrivedAtLocation();
    }
  }
  void DisableArrival(const std::string& id) {
    ArrivedLocationId = id;
    DisableArrivedAtLocation();
  }

  void EnableInteractionTrigger() const { Dispatch(GamePlayEvent::EnebleInteractionTrigger, InteractionTriggerId); }
  void DisableInteractionTrigger() const { Dispatch(GamePlayEvent::DisableInteractionTrigger, InteractionTriggerId); }

  /// The bars alone; a dialog brings its own.
  void EnableCinematic() const { Dispatch(GamePlayEvent::EnebleCinematic); }
  void DisableCinematic() const { Dispatch(GamePlayEvent::DisableCinematic); }

  /// Plays nothing when the quest has no such sequence.
  void PlaySequence(std::size_t index) const {
    if (const QuestDialogList* sequence = Sequence(index); sequence && !sequence->Dialog.empty()) {
      // Sends the shared pointer itself, so the receiver works on the same lines as this quest.
      // Sequence() has already checked the quest objects and the index.
      Dispatch(GamePlayEvent::Dialog, Data.Objetcs->Dialogs[index]);
    }
  }
  /// Null when the quest has no such sequence.
  const QuestDialogList* Sequence(std::size_t index) const {
    if (!Data.Objetcs || index >= Data.Objetcs->Dialogs.size()) return nullptr;
    return Data.Objetcs->Dialogs[index].get();
  }

  void StartCountdown(float seconds) const { Dispatch(GamePlayEvent::StartTimer, seconds); }

  void Complete() const {
    // Set before the event goes out, so whoever handles the completion finds the quest done. The
    // flag sits in the shared QuestVo, which is why a const method can write it.
    Data.Vo->IsCompleted = true;
    Dispatch(QuestEvent::Completed, Data.Vo->QuestType);
  }
  /// The done text, the arrow hidden, and the completion.
  void Finish() {
    ShowDoneText();
    HideArrow();
    Complete();
  }
  void Fail() const { Dispatch(GamePlayEvent::Failed); }

  const std::string& MetaKey() const { return Data.Vo->MetaKey; }
  /// Empty when the quest has no quest objects.
  const std::vector<Ref<Object>>& Targets() const {
    // The method returns a reference, so the empty list has to outlive the call.
    static const std::vector<Ref<Object>> none;
    return Data.Objetcs ? Data.Objetcs->Targets : none;
  }

  QuestData Data;
  /// Filled anew for every text that the quest shows.
  QuestMessage questMessage;
  std::string ArrivedLocationId = "null";
  std::string InteractionTriggerId;

 private:
  // Not owned; it has to outlive the processor.
  Dispatcher* _dispatcher = nullptr;
};

class CollectProcessor final : public AbstractQuestProcessor {
  static constexpr int kAttachments = 5;

  void Activate() override {
    ShowOpenText();
    ShowArrowByTargetIndex(0);
    EnableArrivals({"Collect", "DialogCollect", "destroyFence"});
  }

  void OnItemCollected(const std::string& id) override {
    // A grenade ends only the quest whose key is CollectGrenade; in others it changes nothing.
    if (id == "Boss" || id == "CatchBoss" || (id == "Grenade" && MetaKey() == "CollectGrenade")) {
      ShowDoneText();
      Complete();
      // Switches off just the trigger named last: "destroyFence" if none has been reached yet.
      DisableArrivedAtLocation();
    } else if (id == "HelicopterAttachments" && ++collectAttachmentsCount != kAttachments) {
      ShowMessage(Count(collectAttachmentsCount, kAttachments), true);
    } else if (id == "HelicopterAttachments" || id == "Battery") {
      ShowDoneText();
      Complete();
    }
  }

  void OnArrivedAtLocation(const std::string& id) override {
    if (id == "Collect") {
      HideArrow();
      DisableArrival(id);
    } else if (id == "DialogCollect" || id == "destroyFence") {
      PlaySequence(0);
      DisableArrival(id);
    }
  }

  int collectAttachmentsCount = 0;
};

class CheckCaptiveProcessor final : public AbstractQuestProcessor {
  void Activate() override {
    ShowOpenText();
    ShowArrowByTargetIndex(0);
    EnableArrivals({"DialogCollect", "destroyFence", "DialogTrap"});
  }

  void OnItemCollected(const std::string& id) override {
    if (id != "Boss") return;
    ShowDoneText();
    Data.Vo->IsCompleted = true;
    // Switched on before the completion is sent, so its listeners find the character in the scene.
    if (Data.Objetcs && Data.Objetcs->NpcChar) Data.Objetcs->NpcChar->SetActive(true);
    Dispatch(QuestEvent::Completed, Data.Vo->QuestType);
    DisableArrivedAtLocation();
    HideArrow();
  }

  void OnArrivedAtLocation(const std::string& id) override {
    if (id != "DialogCollect" && id != "DialogTrap") return;
    // DialogCollect plays sequence 0, DialogTrap sequence 1. The trigger is then switched off, so
    // that it does not start its dialog again.
    PlaySequence(id == "DialogCollect" ? 0 : 1);
    DisableArrival(id);
  }
};

// Activation only arms one trigger and shows the arrow; the opening text, the collectibles and the
// dialog wait for the arrival. A cleared road completes the quest whether or not that arrival has
// happened.
class ClearProcessor final : public AbstractQuestProcessor {
  void Activate() override {
    EnableArrivals({"DialogClear"});
    ShowArrowByTargetIndex(0);
  }

  void OnArrivedAtLocation(const std::string& id) override {
    if (id != "DialogClear") return;
    ShowOpenText();
    Dispatch(GamePlayEvent::SendCollectibleForPachute,
             CollectItemData{.Type = CollectibleType::Grenade, .Count = 10, .Time = 11});
    DisableArrival(id);
    Dispatch(GamePlayEvent::ShowIntroHand);
    PlaySequence(1);
  }

  void OnRoadClear() override {
    HideArrow();
    ShowDoneText();
    Complete();
    // DialogClear is the only trigger this quest names, so it is switched off even if nobody
    // reached it.
    DisableArrivedAtLocation();
  }
};

/// Holding out until the countdown ends is the quest.
class DefendProcessor final : public AbstractQuestProcessor {
  /// Metres from the prison within which the countdown runs.
  static constexpr float kGuardRange = 30;
  /// Real seconds between two resets of the countdown while nobody guards it.
  static constexpr double kRePinSeconds = 0.5;

  void Activate() override { ShowOpenText(); }

  void OnTimeStart(float time) override {
    // Kept because OnUpdate restarts the countdown from its full length.
    fullTime = time;
    StartCountdown(time);
  }

  void OnTimeout() override {
    ShowDoneText();
    Complete();
  }

  // While no trooper is near the prison, the countdown is sent back to its start every half
  // second, so it cannot run out unguarded. Given 60 seconds, it hovers just below 60 until
  // someone comes.
  void OnUpdate() override {
    // fullTime is 0 until a time has been offered, so nothing is restarted before that.
    if (MetaKey() != "PreventPrisonerRescue" || Data.Vo->IsCompleted || fullTime <= 0) return;
    // The search through the troopers stands last, so it runs only when a reset is due and there
    // is a place to guard.
    if (Targets().empty() || !Targets()[0] || Time::RealNow() < rePinAt || IsGuarded(Targets()[0]->Position())) return;
    rePinAt = Time::RealNow() + kRePinSeconds;
    StartCountdown(fullTime);
  }

  static bool IsGuarded(Vec3 place) {
    return std::ranges::any_of(FindAllWithTag(GameTag::Trooper), [&](const Ref<Object>& trooper) {
      // Height is ignored, and squares are compared to spare the root. A trooper 18 metres along
      // one axis and 24 along the other gives 324 + 576 = 900, exactly the range, and counts as a
      // guard.
      const Vec3 offset = WithY(trooper->Position() - place, 0);
      return Dot(offset, offset) <= kGuardRange * kGuardRange;
    });
  }

  float fullTime = 0;
  double rePinAt = 0;
};

// Tallies targets by kind as they announce themselves and as they fall. Fuel tanks, masts, trucks
// and barrels end the quest together, when none is left. Target panels lead to a second step
// instead: the last one arms the TutorialBarrel trigger, and the last barrel then completes the
// quest.
class DestroyProcessor final : public AbstractQuestProcessor {
  static constexpr float kTruckMessageSeconds = 5;

  void Activate() override {
    ShowOpenText();
    if (!Targets().empty()) ShowArrowByTargetIndex(0);
    // Has to come before the dispatch below, during which OnDestroyObjectBorn raises the counts; a
    // reset after it would wipe them.
    fuelTankCount = maskCount = truckCount = truckTotal = 0;
    // Every target announces itself within this dispatch.
    Dispatch(GamePlayEvent::EnableDestroyObjects);
    EnableArrivals({"DialogDestroy", "IntroEnter", "TargetPanel"});
  }

  void OnDestroyObjectBorn(const std::string& id) override {
    if (id == "FuelTank") {
      ++fuelTankCount;
    } else if (id == "Mast") {
      ++maskCount;
    } else if (id == "Truck") {
      // The total stays for the progress text, while truckCount falls with each loss. Barrels and
      // target panels keep such a pair too.
      ++truckTotal;
      ++truckCount;
    } else if (id == "Barrel" || id == "TutorialBarrel") {
      ++barrelCount;
      ++barrelDestroyCount;
    } else if (id == "TargetPanel") {
      ++targetPanelCount;
      ++targetPanelDestroyCount;
    }
  }

  void OnObjectDestroyed(const std::string& id) override {
    // Ends the quest at once, whatever the counters say.
    if (id == "BarrelIntro") {
      Finish();
      return;
    }
    if (id == "FuelTank") {
      --fuelTankCount;
    } else if (id == "Mast") {
      --maskCount;
    } else if (id == "Truck") {
      --truckCount;
      // With three trucks announced and one destroyed, truckCount is 2 and the text reads "1 / 3".
      ShowMessage(Count(truckTotal - truckCount, truckTotal), true, kTruckMessageSeconds);
    } else if (id == "Barrel" || id == "TutorialBarrel") {
      --barrelDestroyCount;
      ShowMessage(Count(barrelCount - barrelDestroyCount, barrelCount), true);
    } else if (id == "TargetPanel") {
      --targetPanelDestroyCount;
      ShowMessage(Count(targetPanelCount - targetPanelDestroyCount, targetPanelCount), true);
      // Panels leave the method here or a few lines below. They must not reach the common check,
      // where four counters at zero would finish the quest.
      if (targetPanelDestroyCount != 0) return;
      ShowDoneText();
      HideArrow();
      EnableArrivals({"TutorialBarrel"});
      return;
    }
    if (id == "TutorialBarrel") {
      // Tutorial barrels share their counter with plain ones, so the last of either kind has to be
      // gone.
      if (barrelDestroyCount != 0) return;
      ShowMessage("DestroyTargets", true);
      Complete();
    } else if (fuelTankCount == 0 && maskCount == 0 && truckCount == 0 && barrelDestroyCount == 0) {
      // With one mast left, the last truck shows a full count but does not finish the quest.
      Finish();
    }
  }

  void OnArrivedAtLocation(const std::string& id) override {
    if (id == "DialogDestroy") {
      ShowOpenText();
      PlaySequence(1);
    } else if (id == "IntroEnter") {
      PlaySequence(0);
    } else if (id == "TargetPanel") {
      ShowMessage("DestroyTarget2", false);
    } else if (id == "TutorialBarrel") {
      ShowMessage("DestroyTargets", false);
    } else {
      // An id that is not handled here must not reach the line that switches its trigger off.
      return;
    }
    DisableArrival(id);
  }

  void OnTimeStart(float time) override { StartCountdown(time); }

  void OnTimeout() override {
    // A completed quest stays active during the pause before the next, and time may run out then;
    // that must not fail the level.
    if (!Data.Vo->IsCompleted) Fail();
  }

  // Fuel tanks, masts and trucks left; trucks announced; barrels left and announced; target panels announced and left.
  int fuelTankCount = 0;
  int maskCount = 0;
  int truckCount = 0;
  int truckTotal = 0;
  int barrelDestroyCount = 0;
  int barrelCount = 0;
  int targetPanelCount = 0;
  int targetPanelDestroyCount = 0;
};

// Serves three kinds of walk, told apart by the quest's key: to the extraction point, to it
// against the clock, or round a set of info points.
class GoToProcessor final : public AbstractQuestProcessor {
  /// An info point: the quest's target of the same index.
  struct InteractionData {
    std::string Id;
    bool IsCompleted = false;
    std::size_t TargetIndex = 0;
  };

  void Activate() override {
    ShowOpenText();
    // The points count from 1, the targets from 0: target 0 becomes "Info1".
    for (std::size_t i = 0; i < Targets().size(); ++i)
      interactionDatas.push_back({fmt::format("Info{}", i + 1), false, i});

    if (MetaKey() == "GotoExtractionPoint" || IsTimed()) {
      Dispatch(GamePlayEvent::ShowExtractionPoint);
      if (Data.Objetcs) ShowArrowByTargetIndex(0);
      EnableArrivals({"ExtractionPoint"});
    } else if (MetaKey() == "GoToInfo") {
      const std::size_t first = FirstOpenInfoPoint();
      // When no point is open, first lies past the last target, and the arrow is hidden.
      ShowArrowByTargetIndex(first < interactionDatas.size() ? interactionDatas[first].TargetIndex : first);
    }
  }

  void OnArrivedAtLocation(const std::string& id) override {
    if (id != "ExtractionPoint") return;
    ShowDoneText();
    HideArrow();
    // Set before the other events go out, so a timeout that arrives from here on no longer fails
    // the quest.
    Data.Vo->IsCompleted = true;
    Dispatch(GamePlayEvent::StopTimer);
    Dispatch(QuestEvent::Completed, Data.Vo->QuestType);
  }

  void OnInteractionTrigger(const std::string& id) override {
    for (InteractionData& point : interactionDatas) {
      if (point.Id == id) point.IsCompleted = true;
    }
    // The points may be visited in any order, and the arrow goes to the lowest open one. If Info2
    // of three is done first, it stays at Info1, then moves to Info3.
    if (const std::size_t next = FirstOpenInfoPoint(); next < interactionDatas.size()) {
      ShowArrowByTargetIndex(interactionDatas[next].TargetIndex);
    } else {
      Finish();
    }
  }

  void OnTimeStart(float time) override {
    // A quest without the timed key ignores the offered time, so no countdown starts.
    if (IsTimed()) StartCountdown(time);
  }

  void OnTimeout() override {
    if (IsTimed() && !Data.Vo->IsCompleted) Fail();
  }

  bool IsTimed() const { return MetaKey() == "GotoExtractionPointTimed"; }

  /// The number of points when all are done.
  std::size_t FirstOpenInfoPoint() const {
    std::size_t index = 0;
    while (index < interactionDatas.size() && interactionDatas[index].IsCompleted) ++index;
    return index;
  }

  std::vector<InteractionData> interactionDatas;
};

// Compares kills with a count that arrives by its own event, possibly after the first kills.
// Either of the two events can therefore end the quest.
class KillAllProcessor final : public AbstractQuestProcessor {
  /// The campaign's last level keeps the count on screen.
  static constexpr int kPersistentCounterLevel = 33;

  void Activate() override { ShowOpenText(); }

  /// Kills that come before the count belong to it, so a count that they have reached already ends the quest.
  void OnEnemyBorn(int count) override {
    enemyCount = count;
    // If three kills come before a count of 3, the quest ends here, as OnEnemyDead had nothing to
    // compare them with. A count of 0 ends it at once.
    const bool allDead = enemyDeadCount >= count;
    if (PersistentCounter() || allDead) ShowProgress(allDead);
  }

  /// Only the kill that reaches the count ends the quest; those after it are counted and shown.
  void OnEnemyDead(const std::string&) override {
    ++enemyDeadCount;
    // While the count is unknown, enemyCount is empty and a kill cannot end the quest.
    ShowProgress(enemyCount && enemyDeadCount == *enemyCount);
  }

  void ShowProgress(bool allDead) {
    // The total reads 0 until the count has arrived.
    const std::string count = Count(enemyDeadCount, enemyCount.value_or(0));
    if (allDead) {
      ShowMessage(count, true);
      Complete();
    } else if (PersistentCounter()) {
      // A duration of 0 keeps the line in place, so the count does not vanish between kills.
      ShowMessage(count, false, 0, true);
    } else {
      ShowMessage(count, false);
    }
  }

  bool PersistentCounter() const { return Data.Vo->LevelId == kPersistentCounterLevel; }

  /// Announced a few seconds after the landing.
  std::optional<int> enemyCount;
  int enemyDeadCount = 0;
};

class RepairProcessor final : public AbstractQuestProcessor {
  void Activate() override {
    ShowOpenText();
    if (!Targets().empty()) ShowArrowByTargetIndex(0);
    for (const char* id : {"Repair"}) {
      // EnableInteractionTrigger takes no id and sends this member, so it has to be set first.
      InteractionTriggerId = id;
      EnableInteractionTrigger();
    }
  }

  void OnInteractionTrigger(const std::string& id) override {
    if (id == "Repair") Finish();
  }
};

// Arrivals and the interaction only play dialogs here; nothing but a freed hostage completes the
// quest.
class RescueProcessor final : public AbstractQuestProcessor {
  void Activate() override {
    ShowOpenText();
    ShowArrowByTargetIndex(0);
    EnableArrivals({"DialogRescue", "DialogWithWarlord", "DialogCaptive", "Rescue"});
  }

  void OnArrivedAtLocation(const std::string& id) override {
    if (id == "DialogWithWarlord") {
      PlaySequence(1);
      // Serves the log alone. The sequence has been sent by now and its lines are shared, so the
      // key may already have been replaced by its text.
      if (const QuestDialogList* sequence = Sequence(1); sequence && sequence->Dialog.size() > 1) {
        Log::Info("{}", sequence->Dialog[1].DialogKey);
      }
      DisableArrival(id);
      ShowArrowByTargetIndex(0);
    } else if (id == "DialogRescue") {
      PlaySequence(0);
      DisableArrival(id);
    }
  }

  void OnInteractionTrigger(const std::string& id) override {
    if (id != "IntroRescue") return;
    PlaySequence(2);
    // The id is stored because the call below reads it from the member.
    InteractionTriggerId = id;
    DisableInteractionTrigger();
  }

  void OnHostageRescued(const std::string&) override {
    // Runs for each hostage freed, so the completion may be sent more than once; the mediator
    // moves on only for the first.
    ShowDoneText();
    Complete();
  }
};

}  // namespace

// Returns null for a type without a processor, and the caller has to check for it: BuildProcessors
// logs a warning and leaves such a quest out. A new quest type needs its case here.
std::unique_ptr<IQuestProcessor> MakeQuestProcessor(QuestType type) {
  // clang-format off
  switch (type) {
    case QuestType::Collect:      return std::make_unique<CollectProcessor>();
    case QuestType::Destroy:      return std::make_unique<DestroyProcessor>();
    case QuestType::KillAll:      return std::make_unique<KillAllProcessor>();
    case QuestType::GoTo:         return std::make_unique<GoToProcessor>();
    case QuestType::Rescue:       return std::make_unique<RescueProcessor>();
    case QuestType::Defend:       return std::make_unique<DefendProcessor>();
    case QuestType::Clear:        return std::make_unique<ClearProcessor>();
    case QuestType::CheckCaptive: return std::make_unique<CheckCaptiveProcessor>();
    case QuestType::Repair:       return std::make_unique<RepairProcessor>();
    default:                      return nullptr;
  }
  // clang-format on
}

}  // namespace game
