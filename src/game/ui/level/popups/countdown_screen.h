#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/screen/panel.h"

namespace game {

enum class CountDownScreenEvent { TimeOut, Close, ReviveAd };

/// The last chance of a squad that is down: an ad for a revive, before the time is up. The level runs on behind it.
class CountDownScreenView : public PanelView {
 public:
  /// Game seconds, at least 1.
  int Time = 10;
  /// Shows the part that has elapsed.
  Ref<Image> RedFill;
  Ref<Text> TimeLabel;
  Ref<Object> VideoButton;

  void Describe(Fields& fields) override;
  void StartCounter();
  void OnClickClose() { Answer(CountDownScreenEvent::Close); }
  void OnClickReviveByAd() { Answer(CountDownScreenEvent::ReviveAd); }
  void OnTimeOut() { Answer(CountDownScreenEvent::TimeOut); }

 private:
  /// The seconds left, a second of game time each; the last, 0, stays.
  Routine CountSeconds();
  /// Fills by each frame's share of the time, and calls the time out when full.
  Routine Fill();
  void Answer(CountDownScreenEvent answer);
};

class CountDownScreenMediator : public Mediator<CountDownScreenView> {
  void OnRegister() override;

  void GiveUp();
  void Close();
};

}  // namespace game
