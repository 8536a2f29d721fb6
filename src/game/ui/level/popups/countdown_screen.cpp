/*
 * Runs the countdown as two routines side by side, one for the number and one for the bar, and
 * turns its end or a button into an answer. The bar alone decides when the time is up; the number
 * is only shown. The view stops both routines before it sends the answer, and the mediator then
 * closes the screen and passes on Failed or Revive.
 */
#include "game/ui/level/popups/countdown_screen.h"

#include <algorithm>

#include "game/model/enums.h"

namespace game {

REGISTER_COMPONENT(CountDownScreenView);

void CountDownScreenView::Describe(Fields& fields) {
  fields("Time", Time);
  fields.Require("RedFill", RedFill);
  fields.Require("TimeLabel", TimeLabel);
  fields.Require("VideoButton", VideoButton);
  fields.Operation("OnClickClose", &CountDownScreenView::OnClickClose);
  fields.Operation("OnClickReviveByAd", &CountDownScreenView::OnClickReviveByAd);
}

void CountDownScreenView::StartCounter() {
  RedFill->fillAmount = 0;
  Start(CountSeconds());
  Start(Fill());
}

Routine CountDownScreenView::CountSeconds() {
  // With Time at 10 the label shows eleven values, 10 down to 0, and 0 appears after ten seconds,
  // about when the bar is full.
  for (int left = Time; left >= 0; --left) {
    TimeLabel->text = std::to_string(left);
    co_await Seconds(1);
  }
}

Routine CountDownScreenView::Fill() {
  while (RedFill->fillAmount < 1) {
    co_await NextFrame();
    // With Time at 10, a frame of 0.02 seconds adds 0.002. The cap keeps the last frame from going
    // past 1.
    RedFill->fillAmount = std::min(1.0f, RedFill->fillAmount + engine::Time::Delta() / static_cast<float>(Time));
  }
  OnTimeOut();
}

void CountDownScreenView::Answer(CountDownScreenEvent answer) {
  StopAllRoutines();
  Dispatch(answer);
}

void CountDownScreenMediator::OnRegister() {
  Listen(view, CountDownScreenEvent::TimeOut, &CountDownScreenMediator::GiveUp);
  Listen(view, CountDownScreenEvent::Close, &CountDownScreenMediator::GiveUp);
  Listen(view, CountDownScreenEvent::ReviveAd, [this] {
    Close();
    Dispatch(GamePlayEvent::Revive, ReviveType::Ad);
  });
  // A portrait behind the pop-up can settle the matter, either way.
  Listen(TrooperEvent::TeamCreated, &CountDownScreenMediator::Close);
  Listen(GamePlayEvent::Failed, &CountDownScreenMediator::Close);
  view->VideoButton->SetActive(true);
  view->StartCounter();
}

void CountDownScreenMediator::GiveUp() {
  Close();
  Dispatch(GamePlayEvent::Failed);
}

void CountDownScreenMediator::Close() {
  // Listening ends first, since GiveUp sends Failed right after this, and Failed is itself bound
  // to Close.
  UnlistenAll();
  object->Destroy();
}

}  // namespace game
