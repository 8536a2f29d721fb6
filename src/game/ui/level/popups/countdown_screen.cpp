#include "game/ui/level/popups/countdown_screen.h"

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

void CountDownScreenView::StartCounter() { Start(Count()); }

Routine CountDownScreenView::Count() {
  const auto total = static_cast<float>(Time);
  for (float elapsed = 0; elapsed < total; elapsed += engine::Time::Delta()) {
    RedFill->fillAmount = elapsed / total;
    TimeLabel->text = std::to_string(Time - static_cast<int>(elapsed));
    co_await NextFrame();
  }
  RedFill->fillAmount = 1;
  TimeLabel->text = "0";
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
  UnlistenAll();
  object->Destroy();
}

}  // namespace game
