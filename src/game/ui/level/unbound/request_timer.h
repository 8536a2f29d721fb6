#pragma once

#include "game/core/time/timer.h"

namespace game {

class IGameModel;

enum class RequestTimerEvent { End };

/// Raises End at a steady interval of game time.
class RequestTimer : public View {
 public:
  /// Added as the view starts.
  Ref<game::Timer> Timer;

  void OnStart() override;
  void OnTimerEnd();
  void ResumeTime() { Timer->ResumeTime(); }
  void PauseTime() { Timer->PauseTime(); }
};

/// Asks for more of an endless level at each interval, and records how long the squad held out.
class RequestTimerMediator : public Mediator<RequestTimer> {
  void OnRegister() override;

  Inject<IGameModel> gameModel;
};

}  // namespace game
