#pragma once

#include "game/core/prelude.h"

namespace engine {
class Camera;
}

namespace game {

class ITeamModel;

/// The large model of the selected trooper that shows with the panels. While enabled, a finger turns it.
class TrooperRotate : public View {
 public:
  /// Carries a TeamTrooperView, and a collider tagged "Trooper".
  Ref<Object> Trooper;
  /// The overlay that shows it.
  Ref<engine::Camera> Camera;
  /// Its children are shown whenever the model is hidden.
  Ref<Object> PlayerDetailsPanel;
  float FSteps = 0;

  void Describe(Fields& fields) override;
  void OnUpdate() override;
  void OnDisable() override { _moveActive = false; }

  void SetShown(bool shown);
  /// Spins the model in to face the front.
  void TrooperRotationReset(bool right);

 private:
  bool IsOnTrooper(Vec2 screenPoint) const;
  void Coast();
  void FollowFinger();
  void Turn(float degrees);

  float _fLastX = 0;  ///< The pointer's last horizontal movement, negated.
  float _fDifX = 0;   ///< Degrees a frame.
  int _direction = 1;
  bool _moveActive = false;
};

class TrooperRotateMediator : public Mediator<TrooperRotate> {
 public:
  void OnRegister() override;
  void OnRemove() override { view->SetEnabled(false); }

 private:
  void OnRotateActive(bool atRest);
  void OnResetTrooperRotation(bool right);
  void OnShowTrooper();
  void OnDisableTrooper();
  void OnOpenPanel(const Event& event);
  void OnDialogClosed();

  Inject<ITeamModel> teamModel;
};

}  // namespace game
