/*
 * Turns presses, holds and swipes into orders for the squad and animates the cursor that answers
 * them. Each frame OnUpdate checks that the pointer is free, feeds the touches to the swipe test,
 * then passes a single finger to Tap, Hold or Release. These cast rays one layer at a time and
 * share _hitPoint, _touchTime and Dragging. Orders leave as InputManagerEvent; the mediator
 * forwards Fire and Move to the squad while the manager is active, and switches it on and off with
 * the game.
 */
#include "game/squad/input/input_manager.h"

#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/ui/pointer.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/units/damage_taker.h"

namespace game {

namespace {

// Milliseconds. A finger that stays down after a move order steers from kSteerAfter on, once in each kSteerInterval.
constexpr double kLongPress = 500;
constexpr double kSteerAfter = 450;
constexpr double kSteerInterval = 50;

constexpr int kSwipePercentOfScreen = 20;

constexpr Vec3 kCursorLift{0, 0.1f, 0};
constexpr float kTiny = 0.05f;
constexpr float kPopSeconds = 0.7f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kEnemyRingSeconds = 0.5f;
constexpr float kHopHeight = 2;
constexpr float kHopSeconds = 0.9f;
constexpr float kSpinSeconds = 2;

constexpr float kHackSpeed = 30;
constexpr float kSpeedAfterHack = 8;

void Pop(const Ref<Object>& ring, float startScale) {
  ring->SetLocalScale(Vec3(startScale));
  Tween::Scale(ring, 1.f, kPopSeconds).Ease(Ease::OutElastic);
}

Tween Shrink(const Ref<Object>& object, float to, float after) {
  return Tween::Scale(object, to, kShrinkSeconds).Ease(Ease::InQuad).Delay(after);
}

/// A ring's first child stands in for what the lowest quality does not draw.
void ShowExtraEffect(const Object& ring) {
  if (ring.ChildCount() > 0) ring.Child(0)->SetActive(Quality::Level() == 0);
}

}  // namespace

REGISTER_COMPONENT(MobileInputManager);

void AbstractInputManager::Describe(Fields& fields) {
  fields.Require("CursorObject", CursorObject);
  fields.Require("CursorHead", CursorHead);
  fields.Require("CursorCircle", CursorCircle);
  fields.Require("MoveCircle", MoveCircle);
  // Optional, unlike the others, so TouchEnemy and PlayRing test it for null.
  fields("EnemyCircle", EnemyCircle);
  fields.Require("TeamCircle", TeamCircle);
}

bool AbstractInputManager::AcceptsPointer() const {
  // A press that came down on a button gives no order when it slides off, nor when the button has gone by then.
  return IsTakingOrders() && !IsOverInterface(Input::PointerPosition()) && !IsPointerTakenByInterface();
}

bool AbstractInputManager::Tap(Vec2 point) {
  // Units are tried before the ground, so a tap that hits one is not also a walk.
  if (TouchTrooper(point) || TouchEnemy(point)) return true;
  _touchTime = Time::RealNow() * 1000;
  Move(point);
  return false;
}

bool AbstractInputManager::Hold(Vec2 point) {
  // Steers when the time held, modulo 500, is above 450. At 451 ms _touchTime moves on by 50, so
  // the time held reads 401 and the next order comes about 50 ms later. At a steady frame rate the
  // reading thus stays below 500, and Release sees no long press.
  if (!Dragging || std::fmod(HeldMilliseconds(), kLongPress) <= kSteerAfter) return false;
  _touchTime += kSteerInterval;
  Move(point);
  return true;
}

bool AbstractInputManager::Release(Vec2 point) {
  // Only a press that has given a move order and reads over 500 ms gets past this. The result is
  // true even with no trooper under the finger; Dragging then falls to false.
  if (!Dragging || HeldMilliseconds() <= kLongPress) return false;
  Dragging = TouchTrooper(point);
  return true;
}

double AbstractInputManager::HeldMilliseconds() const { return Time::RealNow() * 1000 - _touchTime; }

Ref<Object> AbstractInputManager::Pick(Vec2 point, std::string_view layer) {
  // The mask holds one layer, so things on other layers do not stop the ray. The camera must be
  // set; OnUpdate makes sure of it through AcceptsPointer.
  const auto hit = Physics::Raycast(_camera->ScreenToRay(point), kRayLength, LayerMask::Of({layer}));
  if (!hit) return nullptr;
  // Kept for Move and Grenade. A miss leaves the earlier point in place.
  _hitPoint = hit->point;
  return hit->collider->object;
}

bool AbstractInputManager::TouchTrooper(Vec2 point) {
  const Ref<Object> trooper = Pick(point, GameLayer::Trooper);
  if (!trooper) return false;
  PlayRing(TeamCircle, trooper, kTiny, kPopSeconds);
  Dispatch(InputManagerEvent::ShowHealts);
  return true;
}

bool AbstractInputManager::TouchEnemy(Vec2 point) {
  const Ref<Object> enemy = Pick(point, GameLayer::EnemyCollider);
  // A dead enemy counts as a miss, so Tap goes on to try a move order there.
  if (!enemy || IsDeadUnit(*enemy)) return false;
  Dispatch(InputManagerEvent::Fire, enemy);
  if (EnemyCircle) ShowExtraEffect(*EnemyCircle);
  PlayRing(EnemyCircle, enemy, 0, kEnemyRingSeconds);
  return true;
}

void AbstractInputManager::Move(Vec2 point) {
  if (gameModel->DraggerRunning || !Pick(point, GameLayer::Ground)) return;
  const Ref<Object> captain = teamModel->Captain();
  if (!captain) return;
  const NavPath path = Nav::FindPath(captain->Position(), _hitPoint);
  // A partial path, or a walk longer than 60, is refused and the cursor stays where it was.
  // Dragging is left alone too, so a press whose first order is refused does not start to steer.
  if (path.status != PathStatus::Complete || path.Length() > kLongestPath) return;

  Dragging = true;
  Dispatch(InputManagerEvent::Move, _hitPoint);
  PlaceCursor(_hitPoint);
  PlayMoveAnimation();
}

void AbstractInputManager::ShowTrooperCircle(const Ref<Object>& trooper) {
  PlaceCursor(trooper->Position());
  MoveCircle->SetActive(false);
  CursorHead->SetActive(false);
  PlayRing(TeamCircle, trooper, kTiny, kPopSeconds);
}

void AbstractInputManager::PlaceCursor(Vec3 point) { CursorObject->SetPosition(point + kCursorLift); }

void AbstractInputManager::PlayMoveAnimation() {
  CursorObject->SetActive(true);
  ShowExtraEffect(*MoveCircle);
  // Tweens of the previous order must end before the parts are shown again, or their completion
  // would hide what this order has just switched on.
  for (const Ref<Object>& part : {CursorCircle, MoveCircle, CursorHead}) Tween::KillAll(part, true);

  MoveCircle->SetActive(true);
  Pop(CursorCircle, kTiny);
  // The circle pops for 0.7 s and shrinks for 0.2 s, so MoveCircle goes off after 0.9 s.
  Shrink(CursorCircle, 0, kPopSeconds).OnComplete(Callback([this] { MoveCircle->SetActive(false); }));

  CursorHead->SetActive(true);
  CursorHead->SetLocalPosition(kZero);
  CursorHead->SetLocalScale(kOne);
  Tween::Jump(CursorHead, CursorHead->Position(), kHopHeight, 1, kHopSeconds);
  Tween::Spin(CursorHead, {0, 360, 0}, kSpinSeconds).Ease(Ease::Linear);
  // The head is hidden at 0.7 + 0.2 = 0.9 s, just as its hop ends. The spin needs 2 s for a full
  // turn, so about 162 degrees of it are seen.
  Shrink(CursorHead, kTiny, kPopSeconds).OnComplete([head = CursorHead] { head->SetActive(false); });
}

void AbstractInputManager::PlayRing(const Ref<Object>& ring, const Ref<Object>& target, float startScale,
                                    float shrinkAfter) {
  if (!ring) return;
  CursorObject->SetActive(true);
  // Ends an earlier showing first; its completion would otherwise take the ring off the new
  // target.
  Tween::KillAll(ring, true);
  ring->SetParent(target, Keep::LocalPose);
  ring->SetLocalPosition(kZero);
  ring->SetActive(true);
  Pop(ring, startScale);
  // The ring stays a child of the target until it has shrunk, 0.7 + 0.2 = 0.9 s for a trooper, and
  // then goes back, hidden, under CursorCircle.
  Shrink(ring, kTiny, shrinkAfter).OnComplete(Callback([this, ring] {
    ring->SetParent(CursorCircle, Keep::LocalPose);
    ring->SetActive(false);
  }));
}

void MobileInputManager::OnStart() {
  // Multiplied before dividing, since 20 / 100 is 0 in whole numbers. A height of 1080 gives 216
  // pixels. It is read once, so a later change of screen size is not followed.
  const int pixels = Screen::Height() * kSwipePercentOfScreen / 100;
  _dragDistance = static_cast<float>(pixels);
}

void MobileInputManager::OnUpdate() {
  const std::vector<Touch>& touches = Input::Touches();
  if (touches.empty() || !AcceptsPointer()) return;
  // Comes before the single finger's work, which may end the frame.
  for (const Touch& touch : touches) WatchForSwipe(touch);
  if (touches.size() == 1 && FollowFinger(touches.front())) return;
  if (Input::WasPressed()) Tap(touches.front().position);
}

void MobileInputManager::WatchForSwipe(const Touch& touch) {
  if (touch.phase == TouchPhase::Moved) {
    _swipeStart = _swipeStart.value_or(touch.position);
    _swipeEnd = touch.position;
  } else if (touch.phase == TouchPhase::Ended && _swipeStart) {
    const Vec2 swipe = _swipeEnd - *_swipeStart;
    // Counts only when y falls by more than _dragDistance and by more than the sideways travel.
    // With a distance of 200, (50, -250) lays the squad down, while (-300, -250) is too slanted
    // and (0, -150) too short.
    if (-swipe.y <= _dragDistance || -swipe.y <= std::abs(swipe.x)) return;
    _swipeStart.reset();
    LayDown();
  }
}

bool MobileInputManager::FollowFinger(const Touch& touch) {
  if (touch.IsOver()) return Release(touch.position);
  if (touch.phase != TouchPhase::Began) return Hold(touch.position);
  // Cleared for each new press, so that Hold and Release wait for a move order of its own.
  Dragging = false;
  return Tap(touch.position);
}

void InputManagerMediator::OnRegister() {
  Relay(InputManagerEvent::Fire, TrooperEvent::Fire);
  Relay(InputManagerEvent::Move, TrooperEvent::Move);
  Listen(view, InputManagerEvent::ShowHealts, [this] { Dispatch(GamePlayEvent::ShowHealth); });
  Listen(view, InputManagerEvent::Hack, &InputManagerMediator::OnHack);

  // The camera and the team may come in either order. A camera that is ready first is ignored here
  // and fetched from the model by SetTakingOrders; one that is ready later is handed over here.
  Listen(SystemEvent::LevelCameraReady, [this] {
    if (view->Active) view->SetCamera(gameModel->LevelCamera);
  });
  Listen(GamePlayEvent::Pause, [this] { SetTakingOrders(false); });
  Listen(GamePlayEvent::DeactivateInput, [this] { SetTakingOrders(false); });
  Listen(GamePlayEvent::Resume, [this] { SetTakingOrders(true); });
  Listen(GamePlayEvent::ActivateInput, [this] { SetTakingOrders(true); });
  Listen(TrooperEvent::TeamCreated, [this] { SetTakingOrders(true); });
  Listen(GamePlayEvent::Failed, [this] { view->Active = false; });
  Listen(GamePlayEvent::LevelCompleted, [this] { view->Active = false; });
  Listen(TrooperEvent::Update, [this](const Event& update) {
    // An update without an object rings nobody.
    if (const auto captain = update.TryAs<Ref<Object>>().value_or(nullptr)) view->ShowTrooperCircle(captain);
  });
}

void InputManagerMediator::Relay(InputManagerEvent gesture, EventKey order) {
  Listen(view, gesture, [this, order](const Event& event) {
    // Active is read when the gesture comes, not when the relay is set up. The payload goes on as
    // it came: an object for Fire, a point for Move.
    if (view->Active) Dispatch(order, static_cast<const Payload&>(event));
  });
}

void InputManagerMediator::SetTakingOrders(bool taking) {
  view->Active = taking;
  view->SetCamera(taking ? gameModel->LevelCamera : nullptr);
}

void InputManagerMediator::OnHack() {
  _isHack = !_isHack;
  const auto boost = [this](const Ref<Object>& unit, bool invincible) {
    if (!unit) return;
    // Calls alternate between 30 and a fixed 8, which is not necessarily the speed the unit had
    // before.
    unit->Get<NavAgent>()->Speed = _isHack ? kHackSpeed : kSpeedAfterHack;
    if (invincible) unit->Get<DamageTaker>()->GodMod = true;
  };
  boost(FindObject("Hostage"), true);
  for (const auto& member : teaModel->AssignedList()) boost(member->TrooperObject, _isHack);
}

}  // namespace game
