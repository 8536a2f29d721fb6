#pragma once

#include "game/core/prelude.h"

// No context binds these.

namespace game {

class IMissionModel;
class ITrackingService;

/// Starts the current level without counting the play or timing it.
class LocalStartLevelCommand : public Command {
  void Execute() override;

  Inject<IMissionModel> missionModel;
};

/// A line of dialog in a form that nothing fills or reads.
struct DialogVo {
  Ref<Object> Target;
  std::string Key;
};

class IntroQuestTrackerView : public View {};

/// Reports each completed quest to the analytics, as a step of the tutorial.
class IntroQuestTrackerMediator : public Mediator<IntroQuestTrackerView> {
  void OnRegister() override;

  Inject<ITrackingService> trackingService;
};

}  // namespace game
