#pragma once

#include "engine/ui/text.h"
#include "game/core/screen/panel.h"
#include "game/model/enums.h"
#include "game/model/view/view_model.h"

namespace game {

class IAdService;
class IGameModel;
class ITrackingService;

enum class SuccessScreenEvent { Confirm, PlayMusic };

/// Reveals a won level's score, stars and rewards in turn, on real time.
class SuccessScreenView : public ModelView, public IPanelView {
 public:
  Ref<Widget> ScoreWings;
  Ref<Object> Shadow;
  /// Its children are the reward badges.
  Ref<Object> Rewards;
  Ref<Object> Confirm;
  Ref<Text> LevelLabel;
  Ref<Text> ScoreLabel;
  Ref<Text> CoinLabel;
  Ref<Text> MedalLabel;
  /// Each starts inactive, and so does its first child, which lights up as the star lands.
  std::vector<Ref<Object>> Stars;
  int StarCount = 0;
  int Score = 0;

  void Describe(Fields& fields) override;
  void OnBackKey() override { OnConfirmClick(); }
  void OnConfirmClick() { Dispatch(SuccessScreenEvent::Confirm); }

  void LevelName(const std::string& name) { LevelLabel->text = model->GetText("Level") + " " + name; }
  void SetCoin(int amount) { CoinLabel->text = std::to_string(amount); }
  void SetMedal(int amount) { MedalLabel->text = std::to_string(amount); }
  /// Every currency goes into the coin label.
  void SetCurrencyText(CurrencyType, int value) { SetCoin(value); }
  void Reveal();

 private:
  void RaisePlate();
  void CountScore(float seconds);
  void DropStars();
};

class SuccessScreenMediator : public Mediator<SuccessScreenView> {
  void OnRegister() override;
  void OnRemove() override;

  void OnConfirm();

  Inject<ITrackingService> trackingService;
  Inject<IGameModel> gameModel;
  Inject<IAdService> adService;
};

}  // namespace game
