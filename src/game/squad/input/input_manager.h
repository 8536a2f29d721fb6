#pragma once

#include "game/core/prelude.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace game {

class IGameModel;
class ITeamModel;

/// Fire carries the object of the collider that was hit, Move and Grenade a point.
enum class InputManagerEvent { Fire, Move, Grenade, Deactivate, ShowHealts, ShowTrooperCircle, Hack, LayDown };

/// A view that turns what the player does on the screen into orders for the squad.
class IInputManager {
 public:
  virtual ~IInputManager() = default;

  /// The camera whose rays are cast into the level. Without one the manager does nothing.
  virtual void SetCamera(const Ref<Camera>& camera) = 0;
  /// Puts the cursor on the trooper and rings him.
  virtual void ShowTrooperCircle(const Ref<Object>& trooper) = 0;
  virtual void Hack() = 0;
  virtual void LayDown() = 0;

  /// Touches count only while this is set.
  bool Active = false;
};

/// What a press means by what lies under it: a trooper is ringed, an enemy fired at, the ground walked to.
class AbstractInputManager : public View, public IInputManager {
 public:
  /// How far a ray from the screen reaches, and the longest walk that one order may ask for.
  static constexpr float kRayLength = 100;
  static constexpr float kLongestPath = 60;

  /// The root of the cursor that marks where the squad is going.
  Ref<Object> CursorObject;
  /// Hops and spins above the cursor.
  Ref<Object> CursorHead;
  /// Pops on the ground, and holds the three rings below while they are not lent to a target.
  Ref<Object> CursorCircle;
  Ref<Object> MoveCircle;
  Ref<Object> EnemyCircle;
  Ref<Object> TeamCircle;
  /// A move order has been accepted since the press began.
  bool Dragging = false;

  void SetCamera(const Ref<Camera>& camera) override { _camera = camera; }
  void ShowTrooperCircle(const Ref<Object>& trooper) override;
  void Hack() override { Dispatch(InputManagerEvent::Hack); }
  void LayDown() override { Dispatch(InputManagerEvent::LayDown); }
  /// Raises Grenade with the point that the last ray hit.
  void Grenade() { Dispatch(InputManagerEvent::Grenade, _hitPoint); }
  /// It is active and has a camera.
  bool IsTakingOrders() const { return Active && _camera; }

  void Describe(Fields& fields) override;

 protected:
  /// False while the primary pointer is over a widget, or is the interface's (see IsTakenByInterface).
  bool AcceptsPointer() const;

  // The life of one press, by points on the screen. True from the last two ends the frame's work.

  /// True when the press met a trooper or an enemy.
  bool Tap(Vec2 point);
  bool Hold(Vec2 point);
  bool Release(Vec2 point);

  Ref<Camera> _camera;

 private:
  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;

  Ref<Object> Pick(Vec2 point, std::string_view layer);
  bool TouchTrooper(Vec2 point);
  bool TouchEnemy(Vec2 point);
  void Move(Vec2 point);
  double HeldMilliseconds() const;

  void PlaceCursor(Vec3 point);
  void PlayMoveAnimation();
  void PlayRing(const Ref<Object>& ring, const Ref<Object>& target, float startScale, float shrinkAfter);

  Vec3 _hitPoint = kZero;
  /// Milliseconds of real time.
  double _touchTime = 0;
};

/// The manager that the level uses. The left mouse button is its first finger.
class MobileInputManager : public AbstractInputManager {
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void WatchForSwipe(const Touch& touch);
  bool FollowFinger(const Touch& touch);

  float _dragDistance = 0;
  /// The first and the last point of the moves since the last swipe.
  std::optional<Vec2> _swipeStart;
  Vec2 _swipeEnd{0};
};

/// Passes the manager's orders on to the squad, and switches it with pauses, dialogs and the end of the level.
class InputManagerMediator : public Mediator<IInputManager> {
  Inject<IGameModel> gameModel;
  Inject<ITeamModel> teaModel;

  void OnRegister() override;

  void Relay(InputManagerEvent gesture, EventKey order);
  void SetTakingOrders(bool taking);
  void OnHack();

  bool _isHack = false;
};

}  // namespace game
