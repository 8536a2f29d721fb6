/*
 * Takes a rating from the player, reports it and closes the panel, with a visit to the store in
 * between for a high one.
 */
#include "game/core/rate_us/rate_us_panel.h"

#include "game/core/services/tracking_service.h"
#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(RateUsPanelView);

void RateUsPanelView::Describe(Fields& fields) {
  CoreView::Describe(fields);
  fields.Operation("OnRateClick", &RateUsPanelView::OnRateClick);
}

void RateUsPanelView::OnRateClick(int rating) {
  Rate = rating;
  DispatchDelayed(RateUsPanelEvent::Rate);
}

void RateUsPanelMediator::OnRegister() {
  Listen(view, RateUsPanelEvent::Rate, &RateUsPanelMediator::OnRate);
  Listen(view, RateUsPanelEvent::Cancel, &RateUsPanelMediator::Close);
}

// A rating of 4 or more opens the store page; 3 or less only closes the panel.
void RateUsPanelMediator::OnRate() {
  constexpr int kLukewarm = 3;
  trackingService->Event("Rate", std::to_string(view->Rate));
  Dispatch(BaseGameEvent::SaveGame);
  if (view->Rate > kLukewarm) OpenStorePage();
  Close();
}

void RateUsPanelMediator::Close() {
  // Stops listening first, so that another event still on its way cannot close the panel twice.
  // OnCancel then runs after a rating too, as OnRate also ends here.
  UnlistenAll();
  if (const auto request = view->VoAs<PanelVo>(); request && request->OnCancel) request->OnCancel();
  object->Destroy();
}

void OpenStorePage() { Host().application->OpenUrl("market://details?id=" + Host().application->Facts().identifier); }

}  // namespace game
