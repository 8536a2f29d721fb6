#pragma once

#include "game/core/screen/panel.h"
#include "game/model/view/view_model.h"

namespace engine {
class Text;
}

namespace game {

class IDailyRewardModel;
class IGameModel;
class IPlayerModel;

enum class LoobyScreenEvent { EffectSound, Quit, Map, Boxing };

/// The two buttons over the room: to the map and to the punch machine. The back key asks to quit.
class LobbyScreenView : public ModelView, public IPanelView {
 public:
  Ref<Object> MapButton;
  Ref<Object> PunchButton;
  Ref<Text> FreePunchTimer;

  void Describe(Fields& fields) override;
  void OnBackKey() override;

  void OnMapClicked();
  void OnBoxingClick() { Dispatch(LoobyScreenEvent::Boxing); }
  /// Says whether the free punch is ready now; the arguments are PunchWait's.
  void SetPunchCounter(std::int64_t time, int duration);
};

class LobbyScreenMediator : public Mediator<LobbyScreenView> {
 public:
  void OnRegister() override;

 private:
  void OnDailyRewardResponse(const Event& event);
  void RefreshPunchCounter();

  Inject<IGameModel> gameModel;
  Inject<IPlayerModel> playerModel;
  Inject<IViewModel> model;
  Inject<IDailyRewardModel> dailyRewardModel;
};

}  // namespace game
