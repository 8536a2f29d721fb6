#pragma once

#include <optional>
#include <vector>

#include "game/core/prelude.h"
#include "game/squad/units/input_behaviour.h"
#include "game/squad/units/surroundings.h"

namespace engine {
class Camera;
}

namespace game {

class IGameModel;
class IMissionModel;
class ITeamModel;

enum class LevelCameraEvent { RotatingCam };

/// The rig that follows the squad from above and behind. It keeps its targets in view, turns slowly to the side where
/// the move cursor went, and shakes at explosions. The camera is its child.
class LevelCamera : public View {
 public:
  /// The camera's pitch during play.
  static constexpr float kPitch = 45;

  /// The level's camera; its parent is the rig. Empty outside a level, and until the rig has started.
  static Ref<Camera> main();
  /// Points the object's forward axis at that camera, if there is one.
  static void Face(Object& object);

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;

  /// One step of following the targets: soft in play, hard while the player turns the rig.
  void Move(bool soft);
  void Shake();
  /// Turns the rig to face the target's front.
  void LookTo(const Object& target);
  void UpdateTarget() { Dispatch(LevelCameraEvent::RotatingCam); }

  /// The cursor, then the captain.
  std::vector<Ref<Object>> TargetList;
  Ref<Object> Snow;
  /// Stays over the targets' average.
  Ref<Object> background;
  /// Smooth times, in seconds: of the yaw, and of the position and the field of view.
  float m_DampRotate = 3;
  float m_DampTime = 0.6f;
  /// Degrees added to the field of view that just fits the targets.
  float m_ScreenEdgeBuffer = 25;
  /// The field of view that the last step aimed for.
  float size = 40;
  Ref<Camera> cam;
  /// The rig's height above the targets.
  float y = 0;
  /// The next step with a captain swoops down to the playing pose.
  bool intro = true;
  Ref<Object> Cursor;
  bool RotateActive = false;
  /// Marks the captain on the map.
  Ref<Object> MapIcon;
  /// The yaw that the rig is turning to.
  float camRot = 0;
  /// Where the camera's forward ray met the ground in the last step; nothing when it missed.
  std::optional<Vec3> CamLookingTo;
  /// What steers the last target directly, when something does; nothing in the game does.
  Ref<IInputBehaviour> Joystick;

 private:
  void ChooseSettings();
  bool HandOverToPlayer();
  Vec3 AveragePosition();
  void LookAhead();
  bool SteerByJoystick();
  void MeasureCursorSide();
  void Turn();
  void Zoom();
  Tween StartShake();

  /// Where the last step left the rig, and the game time that has passed since.
  Vec3 _position = kZero;
  float _lead = 0;
  Vec3 m_DesiredPosition = kZero;
  /// From the camera to CamLookingTo, along the ground.
  Vec3 shiftVector = kZero;
  Vec3 _camHeight = kZero;
  Vec3 m_MoveVelocity = kZero;
  Vec3 m_MoveVelocity2 = kZero;
  float m_ZoomSpeed = 0;
  float m_RotVelocity = 0;
  std::uint32_t _cursorVersion = 0;
};

/// Turns the rig by a two-finger twist, or by the pointer while Q is held. Enabled only while the gesture lasts.
class LevelCamRotate : public Component {
 public:
  void OnEnable() override { firstTouch = true; }
  void OnDisable() override { firstTouch = false; }
  void OnFixedUpdate() override;

 private:
  /// The gesture's direction at its start.
  Vec2 vec1{0};
  float firstAngle = 0;
  bool firstTouch = true;
  float m_RotVelocity = 0;
};

class LevelCameraMediator : public Mediator<LevelCamera>, public ICameraRig {
 public:
  void OnRegister() override;

  /// Shakes the camera and plays the blast's sound. Explosions find this mediator among the camera's parents.
  void OnExplosion() override;

 private:
  void UpdateTargets();
  void OnRotatingCam();
  void OnResume();
  Routine Publish();

  Inject<IGameModel> gameModel;
  Inject<ITeamModel> teamModel;
  Inject<IMissionModel> missionModel;
};

}  // namespace game
