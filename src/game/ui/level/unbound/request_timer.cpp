/*
 * Sends an InfiniteLevel request every 15 seconds, from a timer that stands still between a
 * failure and its cancelling.
 */
#include "game/ui/level/unbound/request_timer.h"

#include "game/core/events/events.h"
#include "game/model/session/game_model.h"

namespace game {

namespace {
constexpr float kIntervalSeconds = 15;
}

REGISTER_COMPONENT(RequestTimer);

void RequestTimer::OnStart() {
  Timer = object->Add<game::Timer>();
  Timer->TotalTime = kIntervalSeconds;
  Timer->EndEvent.Subscribe([this] { OnTimerEnd(); });
  ResumeTime();
}

void RequestTimer::OnTimerEnd() {
  Dispatch(RequestTimerEvent::End);
  // The timer is reset and set going by hand after each end, which makes the interval repeat.
  Timer->ResetTime();
  ResumeTime();
}

void RequestTimerMediator::OnRegister() {
  Listen(view, RequestTimerEvent::End, [this] { Dispatch(BackendEvent::InfiniteLevel); });
  Listen(GamePlayEvent::Failed, [this] {
    // The cast drops the fraction, so 74.9 is stored as 74. A later failure overwrites the value.
    gameModel->FinishTime = static_cast<int>(view->Timer->FinishTime);
    view->PauseTime();
  });
  Listen(GamePlayEvent::CancelFail, [this] { view->ResumeTime(); });
}

}  // namespace game
