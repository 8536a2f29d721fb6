#pragma once

#include <memory>
#include <string>

#include "game/level/quests/quest_data.h"
#include "game/model/enums.h"

namespace game {

/// Runs one quest. The quest manager activates it and then hands it the level's events; each is ignored unless the
/// quest says otherwise. Completing does not close a processor: it goes on counting until the next one takes over.
class IQuestProcessor {
 public:
  virtual ~IQuestProcessor() = default;

  /// The dispatcher is the level context's, which outlives the processor.
  virtual void Init(QuestData data, Dispatcher& dispatcher) = 0;
  virtual void Activate() = 0;

  virtual void OnObjectDestroyed(const std::string& /*id*/) {}
  virtual void OnItemCollected(const std::string& /*id*/) {}
  /// The manager routes no event here.
  virtual void OnTrooperDead(const std::string& /*key*/) {}
  virtual void OnEnemyDead(const std::string& /*id*/) {}
  virtual void OnInteractionTrigger(const std::string& /*id*/) {}
  virtual void OnEnemyBorn(int /*count*/) {}
  virtual void OnDestroyObjectBorn(const std::string& /*id*/) {}
  virtual void OnHostageRescued(const std::string& /*id*/) {}
  virtual void OnArrivedAtLocation(const std::string& /*id*/) {}
  virtual void OnTimeout() {}
  virtual void OnRoadClear() {}
  /// The level's quest time, in seconds, is offered once.
  virtual void OnTimeStart(float /*time*/) {}
  virtual void OnUpdate() {}
};

/// Null for a type that has no processor.
std::unique_ptr<IQuestProcessor> MakeQuestProcessor(QuestType type);

}  // namespace game
