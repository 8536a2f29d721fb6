/*
 * Turns a 3D model under the player's finger and decides when it is on show. The view reads the
 * first touch each frame, uses a ray from its own camera to see whether a drag began on the model,
 * and rotates it about its up axis. The mediator maps game events to showing, hiding and spinning
 * the model, and passes the view's RotateActive on to the rest of the game. Whoever asks for the
 * model must set the team model's Selected first, because it is dressed from there.
 */
#include "game/ui/lobby/trooper/trooper_rotate.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/events/lobby_events.h"
#include "game/model/team/team_model.h"
#include "game/ui/lobby/team/team_trooper.h"
#include "game/ui/lobby/trooper/trooper_screen_view.h"
#include "game/ui/lobby/weapon_wheel/gun_shop.h"

namespace game {

REGISTER_COMPONENT(TrooperRotate);

namespace {

// These lie 20 degrees on either side of 180, so the paging direction decides which side of the
// half turn the spin starts from.
constexpr float kSpinFromRight = 200;
constexpr float kSpinFromLeft = 160;
constexpr float kSpinSeconds = 1;
constexpr float kRayLength = 100;
/// The pointer's horizontal axis for each canvas unit that it moves.
constexpr float kAxisPerUnit = 0.3f;

// Coasting, in degrees a frame.
constexpr float kFastSpeed = 5;
constexpr float kFastBraking = 1;
constexpr float kRestingSpeed = 0.5f;
// Below the resting speed the same step is added back, so the value hovers around 0.5. That is
// under kSlowestTurn, so the model stands still there.
constexpr float kSettling = 0.05f;
constexpr float kSlowestTurn = 0.6f;

}  // namespace

void TrooperRotate::Describe(Fields& fields) {
  fields.Require("Trooper", Trooper);
  fields.Require("Camera", Camera);
  fields.Require("PlayerDetailsPanel", PlayerDetailsPanel);
  fields("FSteps", FSteps);
}

void TrooperRotate::SetShown(bool shown) {
  SetEnabled(shown);
  Camera->SetEnabled(shown);
  Trooper->SetActive(shown);
}

// False goes out before the spin and true when it completes; the trooper screen refuses to page in
// between. An earlier spin is dropped first, so that two tweens do not pull on the same rotation.
void TrooperRotate::TrooperRotationReset(bool right) {
  Dispatch(TrooperRotateEvent::RotateActive, false);
  Tween::KillAll(Trooper);
  Trooper->SetEuler(kUp * (right ? kSpinFromRight : kSpinFromLeft));
  Tween::LocalRotate(Trooper, object->Up(), kSpinSeconds).OnComplete(Callback([this] {
    Dispatch(TrooperRotateEvent::RotateActive, true);
  }));
}

void TrooperRotate::OnUpdate() {
  if (!Trooper->IsActive() || Input::Touches().empty()) return;
  const Touch& touch = Input::Touches().front();
  if (touch.phase == TouchPhase::Stationary) _fDifX = 0;

  if (touch.phase == TouchPhase::Ended) {
    _moveActive = false;
  } else if (touch.phase == TouchPhase::Moved) {
    // A drag has to start on the model but may then leave its collider: once the flag is set, the
    // ray is no longer cast. It drops when the touch ends or the component is disabled.
    _moveActive = _moveActive || IsOnTrooper(touch.position);
  } else {
    Coast();
  }
  if (_moveActive) FollowFinger();
}

bool TrooperRotate::IsOnTrooper(Vec2 screenPoint) const {
  const auto hit = Physics::Raycast(Camera->ScreenToRay(screenPoint), kRayLength, Camera->cullingMask);
  return hit && hit->collider->object->tag == GameTag::Trooper;
}

// At 5.5 both brakes apply: 5.5 - 1 - 0.05 = 4.45, and the model turns by 4.45 degrees.
void TrooperRotate::Coast() {
  if (_fDifX > kFastSpeed) _fDifX -= kFastBraking;
  if (_fDifX > kRestingSpeed) _fDifX -= kSettling;
  if (_fDifX < kRestingSpeed) _fDifX += kSettling;
  if (_fDifX > kSlowestTurn) Turn(_fDifX * _direction);
}

void TrooperRotate::FollowFinger() {
  const float axis = Input::PointerDelta().x / Canvas::ScaleFactor() * kAxisPerUnit;
  // _fLastX holds the previous axis negated, so this is the size of the sum of the last two: 2 and
  // then 3 give |-2 - 3| = 5 degrees. A drag to the right turns the model by a negative angle.
  _fDifX = std::abs(_fLastX - axis);
  if (_fLastX != axis) {
    _direction = _fLastX < axis ? -1 : 1;
    Turn(_fDifX * _direction);
  }
  _fLastX = -axis;
}

void TrooperRotate::Turn(float degrees) {
  Trooper->SetLocalRotation(Trooper->LocalRotation() * AngleAxis(degrees, kUp));
}

void TrooperRotateMediator::OnRegister() {
  Listen(view, TrooperRotateEvent::RotateActive, &TrooperRotateMediator::OnRotateActive);
  Listen(TrooperRotateEvent::ShowTrooper, &TrooperRotateMediator::OnShowTrooper);
  Listen(TrooperRotateEvent::DisableTrooper, &TrooperRotateMediator::OnDisableTrooper);
  Listen(TrooperRotateEvent::ResetTrooperRotation, &TrooperRotateMediator::OnResetTrooperRotation);
  Listen(GamePlayEvent::ShowPlayerDetails, &TrooperRotateMediator::OnDialogClosed);
  Listen(ScreenEvent::OpenPanel, &TrooperRotateMediator::OnOpenPanel);
  view->SetShown(false);
}

void TrooperRotateMediator::OnOpenPanel(const Event& event) {
  // A payload of another type becomes null, and the cast below then fails quietly.
  const auto panel = event.TryAs<std::shared_ptr<IPanelVo>>().value_or(nullptr);
  if (std::dynamic_pointer_cast<GunShopPanelVo>(panel)) OnShowTrooper();
}

void TrooperRotateMediator::OnRotateActive(bool atRest) { Dispatch(TrooperRotateEvent::RotateActive, atRest); }

void TrooperRotateMediator::OnResetTrooperRotation(bool right) { view->TrooperRotationReset(right); }

void TrooperRotateMediator::OnShowTrooper() {
  view->SetShown(true);
  const auto figure = view->Trooper->Get<TeamTrooperView>();
  figure->SetVo(teamModel->Selected);
  // Dressed a second time, it salutes even on its first showing.
  figure->OnChangeTrooper(teamModel->Selected);
}

/// Every dialog hides the model, but one that came uninvited, such as the network's alert, does not bring it back.
void TrooperRotateMediator::OnDialogClosed() {
  const std::vector<Ref<Object>> panels = OpenPanels();
  // A model that is still switched on needs nothing, and with no panel open there is no screen to
  // show it for.
  if (view->Trooper->IsActiveSelf() || panels.empty()) return;
  if (panels.back()->Get<TrooperScreenView>() || panels.back()->Get<GunShopScreenView>()) OnShowTrooper();
}

void TrooperRotateMediator::OnDisableTrooper() {
  view->SetShown(false);
  for (const Ref<Object>& detail : view->PlayerDetailsPanel->Children()) detail->SetActive(true);
}

}  // namespace game
