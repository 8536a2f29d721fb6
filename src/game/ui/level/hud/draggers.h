#pragma once

#include <optional>

#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "game/core/prelude.h"

namespace engine {
class Camera;
}

namespace game {

class IGameModel;
class LevelCamera;

enum class GameplayDragType { Empty, Bazooka, Grenade, Missile };

enum class GameplayDragEvent {
  ThrowGrenade,  ///< Vec3: the point on the ground.
  ThrowBazooka,
  ThrowMissile,       ///< Vec3: the point on the ground.
  TrooperStopping,    ///< A drag has begun.
  TrooperMoveActive,  ///< It has ended.
  OpenMap,            ///< Asks for the ammunition shop.
};

class IGameplayUiDragger {
 public:
  virtual ~IGameplayUiDragger() = default;

  virtual void SetCamera(Ref<Camera> camera) = 0;
  virtual GameplayDragType Type() const = 0;

  /// The slot's copy of the stock; the HUD does the counting.
  int Count = 0;
};

/// A slot of the HUD whose icon is dragged out and dropped on the ground. A tap on it asks for the shop.
class GameplayUiDragger : public View, public IGameplayUiDragger, public IPressHandler, public IDragHandler {
 public:
  /// Follows the finger, and is hidden between drags.
  Ref<Object> ItemBeingDragged;

  void Describe(Fields& fields) override { fields.Require("ItemBeingDragged", ItemBeingDragged); }
  void OnStart() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnPointerDown(const Pointer&) override;
  void OnPointerUp(const Pointer&) override;
  void OnBeginDrag(const Pointer&) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer& pointer) override;

  void SetCamera(Ref<Camera> camera) override { _camera = std::move(camera); }
  GameplayDragType Type() const override { return GameplayDragType::Empty; }
  /// Whether the icon can be dragged now.
  bool CheckDragger() const { return Count > 0 && _drag; }

 protected:
  virtual void SetAiming(bool /*aiming*/) {}
  virtual void Throw(Vec3 /*point*/) {}

  Ref<Camera> _camera;
  /// False while the slot recharges, or touches another collider.
  bool _drag = true;
  /// The rig that holds the level's camera.
  Ref<LevelCamera> _levelCamera;

 private:
  /// Sends the icon home, out of sight.
  void HideItem();
  void PutBack();

  Vec3 _startPosition = kZero;
  /// Unix milliseconds; nothing for a press that cannot become a tap.
  std::optional<std::int64_t> _touchTime;
};

class GrenadeDragger : public GameplayUiDragger {
 public:
  GameplayDragType Type() const override { return GameplayDragType::Grenade; }

 private:
  void Throw(Vec3 point) override { Dispatch(GameplayDragEvent::ThrowGrenade, point); }
};

/// Raises the camera while the air strike is aimed, and has to recharge after each.
class MissileDragger : public GameplayUiDragger {
 public:
  Ref<Image> CountDownImage;

  void Describe(Fields& fields) override;
  GameplayDragType Type() const override { return GameplayDragType::Missile; }

 private:
  void SetAiming(bool aiming) override;
  void Throw(Vec3 point) override;
  void StartCountDown();
};

class GameplayUiDraggerMediator : public Mediator<IGameplayUiDragger> {
  void OnRegister() override;

  void OnUpdateUiDragger();
  void OnThrowGrenade(Vec3 point);
  void OnThrowMissile(Vec3 point);
  /// The HUD has counted the throw by the time the wallet is brought in line.
  void Throw(EventKey order, Vec3 point);
  void OnTrooperStopping();
  void OnTrooperMoveActive();
  void OnOpenMap();

  Inject<IGameModel> gameModel;
};

}  // namespace game
