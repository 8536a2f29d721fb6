#pragma once

#include "engine/audio/audio.h"
#include "engine/ui/text.h"
#include "game/core/screen/panel.h"
#include "game/model/enums.h"
#include "game/model/view/view_model.h"

namespace game {

class IAdService;
class IGameModel;
class IMissionModel;
class IPlayerModel;
class ITrackingService;

enum class FailScreenEvent { QuitGame, TryAgain };

/// Says why the level was lost, over the level itself, and offers another try or the way back to the lobby.
class FailScreenView : public ModelView, public IPanelView {
 public:
  /// The panel's sound: the source on its own object, taken as it wakes, before its mediator registers.
  Ref<engine::AudioSource> AudioSource;
  Ref<Text> FailInfo;

  void Describe(Fields& fields) override;
  void OnAwake() override;
  void OnQuitGameClick() { Dispatch(FailScreenEvent::QuitGame); }
  void OnTryAgainClick() { Dispatch(FailScreenEvent::TryAgain); }

  void PlaySound();
  /// Without a reason the label stays empty.
  void SetFailInfo(FailType reason);
};

class FailScreenMediator : public Mediator<FailScreenView> {
  void OnRegister() override;
  void OnRemove() override;

  void OnQuitGame();
  void Quit();
  void OnTryAgain();

  Inject<IPlayerModel> playerModel;
  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<ITrackingService> trackingService;
  Inject<IAdService> adService;
};

}  // namespace game
