/*
 * Starts a level by raising the save, success and load events in that order, and sends each
 * completed quest's type name to the tracking service.
 */
#include "game/level/unbound/level_extras.h"

#include "game/core/events/events.h"
#include "game/level/quests/quest_data.h"
#include "game/model/missions/mission_model.h"
#include "game/services/tracking/tracking_service.h"

namespace game {

REGISTER_COMPONENT(IntroQuestTrackerView);

void LocalStartLevelCommand::Execute() {
  Dispatch(BaseGameEvent::SaveGame);
  // Success is announced locally, with no reply awaited.
  Dispatch(ServerResponseEvent::LevelStartSuccess);
  Dispatch(GamePlayEvent::LoadLevel, missionModel->CurrentLevel->EnvironmentType);
}

void IntroQuestTrackerMediator::OnRegister() {
  Listen(QuestEvent::Completed,
         [this](QuestType type) { trackingService->Event("TutorialQuest", std::string(EnumName(type))); });
}

}  // namespace game
