/*
 * Turns a drag from a HUD slot into a throw at a point on the ground. The view checks stock and
 * readiness, moves the icon, casts a ray from the camera on release and reports through
 * GameplayDragEvent. The mediator passes these events on as game orders, copies the stock from the
 * model into Count, and keeps DraggerRunning set for the length of a drag. A drag that has begun
 * must therefore end in TrooperMoveActive, whether the icon is dropped, cut short or hidden.
 */
#include "game/ui/level/hud/draggers.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/level/cameras/level_camera.h"
#include "game/model/session/game_model.h"
#include "platform/host.h"

namespace game {

namespace {

// A press of 149 milliseconds is still a tap, one of 150 is not.
constexpr std::int64_t kLongestTapMilliseconds = 150;
constexpr float kRechargeSeconds = 10;

// Metres.
constexpr float kFarthestDrop = 100;
constexpr float kAimingHeight = 40;
constexpr float kPlayingHeight = 30;

}  // namespace

REGISTER_COMPONENT(GrenadeDragger);
REGISTER_COMPONENT(MissileDragger);

void GameplayUiDragger::OnStart() {
  // The rig sits on the parent of the camera's object. With no main camera it stays empty, and
  // aiming then leaves the height alone.
  if (const Ref<Camera> camera = LevelCamera::main()) _levelCamera = camera->object->Parent()->Get<LevelCamera>();
}

/// A slot that is hidden in mid-drag never hears the release.
void GameplayUiDragger::OnDisable() {
  // The icon is active only during a drag, so its state tells whether there is one to undo.
  if (ItemBeingDragged && ItemBeingDragged->IsActiveSelf()) PutBack();
}

void GameplayUiDragger::OnTriggerEnter(Collider& other) {
  Log::Info("{}", other.object->name);
  _drag = false;
}

void GameplayUiDragger::OnTriggerExit(Collider& other) {
  Log::Info("{}", other.object->name);
  _drag = true;
}

void GameplayUiDragger::OnPointerDown(const Pointer&) {
  _touchTime = Host().clock->UnixMilliseconds();
  if (Count != 0) return;
  // An empty slot asks for the shop on the press itself. Forgetting the time keeps the release
  // from asking again.
  _touchTime.reset();
  Dispatch(GameplayDragEvent::OpenMap);
}

void GameplayUiDragger::OnPointerUp(const Pointer&) {
  if (_touchTime && Host().clock->UnixMilliseconds() - *_touchTime < kLongestTapMilliseconds) {
    Dispatch(GameplayDragEvent::OpenMap);
  }
}

void GameplayUiDragger::OnBeginDrag(const Pointer&) {
  if (!CheckDragger()) return;
  ItemBeingDragged->SetActive(true);
  // Has to be saved before the first OnDrag moves the icon, since HideItem sends it back here.
  _startPosition = ItemBeingDragged->LocalPosition();
  Dispatch(GameplayDragEvent::TrooperStopping);
  SetAiming(true);
}

void GameplayUiDragger::OnDrag(const Pointer& pointer) {
  if (CheckDragger()) ItemBeingDragged->SetPosition(Vec3(pointer.position, 0));
}

void GameplayUiDragger::OnEndDrag(const Pointer& pointer) {
  if (!CheckDragger()) {
    // A drag cut short still lets the squad move again.
    if (ItemBeingDragged->IsActiveSelf()) PutBack();
    return;
  }
  SetAiming(false);
  if (!_camera) {
    Log::Warning("Camera is null or StopDrag is true.");
    HideItem();
  } else {
    const Ray ray = _camera->ScreenToRay(pointer.position);
    // Hidden before the interface test below, so that the icon is no longer under the pointer when
    // that is asked.
    HideItem();
    // Only the ground layer counts, so units in the way do not catch the drop. A release over the
    // interface, or with no ground within reach, throws nothing.
    const auto hit = Physics::Raycast(ray, kFarthestDrop, LayerMask::Of({GameLayer::Ground}));
    if (hit && !IsOverInterface(pointer.position)) Throw(hit->point);
  }
  Dispatch(GameplayDragEvent::TrooperMoveActive);
}

void GameplayUiDragger::HideItem() {
  ItemBeingDragged->SetActive(false);
  ItemBeingDragged->SetLocalPosition(_startPosition);
}

void GameplayUiDragger::PutBack() {
  SetAiming(false);
  HideItem();
  Dispatch(GameplayDragEvent::TrooperMoveActive);
}

void MissileDragger::Describe(Fields& fields) {
  GameplayUiDragger::Describe(fields);
  fields.Require("CountDownImage", CountDownImage);
}

void MissileDragger::SetAiming(bool aiming) {
  if (_levelCamera) _levelCamera->y = aiming ? kAimingHeight : kPlayingHeight;
}

void MissileDragger::Throw(Vec3 point) {
  Dispatch(GameplayDragEvent::ThrowMissile, point);
  // Reached by a real throw alone: a drop that misses the ground costs no recharge.
  StartCountDown();
}

void MissileDragger::StartCountDown() {
  _drag = false;
  CountDownImage->fillAmount = 0;
  // A tween left from an earlier countdown would otherwise complete first and free the slot too
  // soon.
  Tween::KillAll(CountDownImage);
  // The fill doubles as the clock: it grows evenly from 0 to 1, stands at 0.3 after 3 seconds, and
  // its completion makes the slot draggable again.
  Tween::Field(CountDownImage, &Image::fillAmount, 1, kRechargeSeconds).Ease(Ease::Linear).OnComplete(Callback([this] {
    _drag = true;
  }));
}

void GameplayUiDraggerMediator::OnRegister() {
  Listen(view, GameplayDragEvent::ThrowGrenade, &GameplayUiDraggerMediator::OnThrowGrenade);
  Listen(view, GameplayDragEvent::ThrowMissile, &GameplayUiDraggerMediator::OnThrowMissile);
  Listen(view, GameplayDragEvent::TrooperStopping, &GameplayUiDraggerMediator::OnTrooperStopping);
  Listen(view, GameplayDragEvent::TrooperMoveActive, &GameplayUiDraggerMediator::OnTrooperMoveActive);
  Listen(view, GameplayDragEvent::OpenMap, &GameplayUiDraggerMediator::OnOpenMap);
  Listen(GamePlayEvent::UpdateUiDragger, &GameplayUiDraggerMediator::OnUpdateUiDragger);
  view->SetCamera(LevelCamera::main());
  // Count starts at 0, so until this first copy a stocked slot would refuse drags and open the
  // shop.
  OnUpdateUiDragger();
}

void GameplayUiDraggerMediator::OnUpdateUiDragger() {
  // A slot of another type matches neither line and keeps the Count it has.
  if (view->Type() == GameplayDragType::Grenade) view->Count = gameModel->GrenadeCount;
  if (view->Type() == GameplayDragType::Missile) view->Count = gameModel->MissileCount;
}

void GameplayUiDraggerMediator::OnThrowGrenade(Vec3 point) { Throw(TrooperEvent::ThrowGrenade, point); }

void GameplayUiDraggerMediator::OnThrowMissile(Vec3 point) { Throw(GamePlayEvent::AirStrike, point); }

void GameplayUiDraggerMediator::OnTrooperStopping() { gameModel->DraggerRunning = true; }

void GameplayUiDraggerMediator::OnTrooperMoveActive() { gameModel->DraggerRunning = false; }

void GameplayUiDraggerMediator::Throw(EventKey order, Vec3 point) {
  Dispatch(order, point);
  Dispatch(GamePlayEvent::CalculateThrowables);
}

void GameplayUiDraggerMediator::OnOpenMap() { Dispatch(GamePlayEvent::Ammunition); }

}  // namespace game
