/*
 * Adds kills, civilian deaths and finished quests to the injected result model as their events
 * arrive, and resets that model on registering. Arrival at the extraction point is turned into the
 * events that end the level.
 */
#include "game/level/quests/score_manager.h"

#include "game/core/events/events.h"
#include "game/level/quests/quest_data.h"
#include "game/model/missions/result_model.h"
#include "game/model/team/team_model.h"

namespace game {

REGISTER_COMPONENT(ScoreManager);

void ScoreManagerMediator::OnRegister() {
  Listen(TrooperEvent::EnemyDied, [this] { ++resultModel->EnemyDead; });
  Listen(TrooperEvent::CivilDied, [this] { ++resultModel->CivilDead; });
  Listen(QuestEvent::Completed, [this] { ++resultModel->QuestCompleted; });
  Listen(GamePlayEvent::ReachedToExtractionPoint, &ScoreManagerMediator::CloseLevel);
  resultModel->ResetData();
}

void ScoreManagerMediator::CloseLevel() {
  // Without a captain the dialog is skipped, but the three closing events still go out.
  if (const Ref<Object> captain = teamModel->Captain()) {
    Dispatch(GamePlayEvent::Dialog,
             std::make_shared<QuestDialogList>(std::vector{QuestDialog{.FocusTarget = captain, .FocusDuration = -1}}));
  }
  Dispatch(GamePlayEvent::TutorialFinished);
  Dispatch(GamePlayEvent::StopTimer);
  Dispatch(GamePlayEvent::LevelCompleted);
}

}  // namespace game
