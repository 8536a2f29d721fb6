/*
 * Connects the lobby's buttons and back key to the game and tells whether a free punch is ready.
 * The view only raises events; the mediator passes them on as sounds, a camera move to the map,
 * the boxing screen or a quit request. The punch label is worked out anew on entry, after a
 * language change and after a daily reward answer. Entry also marks the level as no longer running
 * and opens a level-up screen that is due.
 */
#include "game/ui/lobby/lobby_screen/lobby_screen.h"

#include "engine/ui/text.h"
#include "game/core/events/lobby_events.h"
#include "game/core/records/records.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/ui/lobby/camera/lobby_camera.h"
#include "game/ui/lobby/punch/prize.h"

namespace game {

REGISTER_COMPONENT(LobbyScreenView);

void LobbyScreenView::Describe(Fields& fields) {
  fields("MapButton", MapButton);
  fields("PunchButton", PunchButton);
  fields.Require("FreePunchTimer", FreePunchTimer);
  fields.Operation("OnMapClicked", &LobbyScreenView::OnMapClicked);
  fields.Operation("OnBoxingClick", &LobbyScreenView::OnBoxingClick);
}

void LobbyScreenView::OnBackKey() {
  Dispatch(LoobyScreenEvent::EffectSound, AudioClipKey::Button);
  Dispatch(LoobyScreenEvent::Quit);
}

void LobbyScreenView::OnMapClicked() {
  Dispatch(LoobyScreenEvent::EffectSound, AudioClipKey::Button);
  Dispatch(LoobyScreenEvent::Map);
}

void LobbyScreenView::SetPunchCounter(std::int64_t time, int duration) {
  // Less than a second of waiting already counts as ready: 999 milliseconds show the free text,
  // 1000 show nothing.
  FreePunchTimer->text = PunchWait(time, duration) < kMillisecondsPerSecond ? model->GetText("Free") : "";
}

void LobbyScreenMediator::OnRegister() {
  using enum TopBarElements;
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{Profile, Medal, Coin, Settings});
  Dispatch(TrooperRotateEvent::DisableTrooper);

  // No screen is opened here; the camera takes over from this call.
  Listen(view, LoobyScreenEvent::Map, [this] { model->LobbyCamera->SetsBeforeGoToMap(); });
  Listen(view, LoobyScreenEvent::EffectSound, [this](std::string clip) { Dispatch(AudioEvent::Play, clip); });
  Listen(view, LoobyScreenEvent::Quit, [this] { Dispatch(SystemEvent::Quit); });
  Listen(view, LoobyScreenEvent::Boxing, [this] { Dispatch(GamePlayEvent::GoBoxingScreen); });
  Listen(ServerResponseEvent::DailyRewardResponse, &LobbyScreenMediator::OnDailyRewardResponse);
  // The label holds finished text, so it has to be fetched again in the new language.
  Listen(LocalizationEvent::LanguageChanged, &LobbyScreenMediator::RefreshPunchCounter);

  RefreshPunchCounter();
  gameModel->LevelRunning = false;
  Dispatch(GamePlayEvent::PlaySong);
  if (gameModel->LevelUp) {
    OpenScreen(GameElement::LevelUpScreen);
    // The flag is used up here, so coming back to the lobby does not open the same celebration
    // again.
    gameModel->LevelUp = false;
  }
}

void LobbyScreenMediator::OnDailyRewardResponse(const Event& event) {
  // An event without a value is passed over in silence, while a value of another type is reported
  // as a parsing error.
  if (!event.HasValue()) return;
  const auto answer = event.TryAs<DailyRewardResponseVo>();
  if (!answer) return Dispatch(SystemEvent::ServerError, ErrorCode::ResponseParsing);
  Dispatch(GamePlayEvent::BoxingPunch, answer->Score);
  // Runs the wait through again with the reward time and duration the models hold after the
  // answer.
  RefreshPunchCounter();
}

void LobbyScreenMediator::RefreshPunchCounter() {
  view->SetPunchCounter(playerModel->Settings->DailyRewardTime, dailyRewardModel->GetSpinDuration());
}

}  // namespace game
