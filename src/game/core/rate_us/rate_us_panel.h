#pragma once

#include "game/core/screen/panel.h"

namespace game {

class ITrackingService;

enum class RateUsPanelEvent { Rate, Cancel };

/// Asks for a rating. The back key always cancels it.
class RateUsPanelView : public CoreView {
 public:
  void Describe(Fields& fields) override;
  void OnBackKey() override { DispatchDelayed(RateUsPanelEvent::Cancel); }
  void OnRateClick(int rating);

  int Rate = 0;
};

class RateUsPanelMediator : public Mediator<RateUsPanelView> {
 public:
  void OnRegister() override;

 private:
  void OnRate();
  void Close();

  Inject<ITrackingService> trackingService;
};

/// Opens this application's page in the platform's store.
void OpenStorePage();

}  // namespace game
