#pragma once

#include <memory>
#include <vector>

#include "game/level/quests/quest_processor.h"

namespace game {

class IGameModel;
class IMissionModel;

enum class QuestManagerEvent { StartTimer };

/// The scene's side of a level's quests.
class QuestManager : public View {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override { Start(OfferTime()); }

  // Notes for the level's author.
  int QuestCount = 0;
  int TeamCount = 0;
  int DestroyObjectCount = 0;
  int MainQuestCount = 0;
  int EnemyBaseCount = 0;

  /// Seconds, offered to the quest that is active shortly after the landing; 0 for none.
  float Time = 0;
  /// Entry i belongs to the quest whose MetaOrder is i + 1.
  std::vector<game::QuestObjects> QuestObjects;

 private:
  Routine OfferTime();
};

/// The level's referee: runs the quests one after another, and announces the end of the list.
class QuestManagerMediator : public Mediator<QuestManager> {
 public:
  void OnRegister() override;
  void OnUpdate() override;

 private:
  void BuildProcessors();
  /// Hands the event's payload to the active quest.
  template <class... Args>
  void Route(EventKey key, void (IQuestProcessor::*operation)(Args...));
  /// Activates the first quest when none is active yet. Null when the level has no quests.
  IQuestProcessor* Active();
  void OnCreateTeam();
  void OnTimeOut();
  void OnQuestCompleted();
  Routine MoveOn();
  void NextQuest();

  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;

  struct Quest {
    std::unique_ptr<IQuestProcessor> processor;
    QuestObjects objects;
  };

  std::vector<Quest> _processors;
  int _activeIndex = -1;
  bool _activeCompleted = false;
};

}  // namespace game
