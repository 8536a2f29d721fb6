#pragma once

#include "game/core/screen/panel.h"

namespace game {

class IGameModel;

enum class PauseScreenEvent { Resume, QuitGame, TryAgain };

/// Holds the level until the player resumes it, starts it again or leaves it.
class PauseScreenView : public CoreView {
 public:
  void Describe(Fields& fields) override;
  void OnResumeClick() { DispatchDelayed(PauseScreenEvent::Resume); }
  void OnQuitGameClick() { DispatchDelayed(PauseScreenEvent::QuitGame); }
  void OnTryAgainClick() { DispatchDelayed(PauseScreenEvent::TryAgain); }
};

/// Hears the first answer only.
class PauseScreenMediator : public Mediator<PauseScreenView> {
  void OnRegister() override;
  void OnRemove() override;

  void OnResume();
  void OnQuitGame();
  void OnTryAgain();

  Inject<IGameModel> gameModel;
};

}  // namespace game
