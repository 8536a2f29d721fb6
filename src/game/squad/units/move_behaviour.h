#pragma once

#include "game/core/prelude.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

/// Every figure on a level is shown at this scale.
inline constexpr float kUnitScale = 1.2f;
/// An agent's angular speed while it, and not the unit's aim, turns the unit. Degrees a second.
inline constexpr float kFreeTurnSpeed = 1000;

/// Walks a unit over the navigation mesh, turns it, and keeps its animator in step.
class MoveBehaviour : public Component {
 public:
  /// The unit's own pace, which the changes below do not overwrite.
  float AgentSpeed() const { return _agentSpeed; }
  void SetAgentSpeed(float speed);

  /// Takes the agent and the animator, and applies AgentSpeed. Runs at the start; may be run again.
  void Init();

  void Walk();
  void Run();
  void SpeedUp(float speed);
  void ReapplySpeed();

  void Move(Vec3 target);
  void Stop();
  /// Metres a second.
  float GetVelocity() const;

  /// Faces the point at once, about the vertical axis only.
  void Look(Vec3 target);
  /// One frame's step of turning about.
  void TurnBack();

  void Greet();
  void Captured();
  void Free();
  void LayDown();
  void LayUp();

  void Describe(Fields& fields) override;
  void OnAwake() override;
  void OnStart() override { Init(); }
  void OnUpdate() override;

 private:
  /// By a joystick.
  bool IsSteered() const;
  void ApplySpeed(float speed);
  void SetPose(std::string_view pose, bool held);
  Routine FaceCamera();

  Ref<NavAgent> _agent;
  Ref<Animator> _animator;
  float _agentSpeed = 0;
  float _requestedSpeed = 0;
  bool _isWalking = false;
  bool _hasJoystick = false;
};

/// Turns the object at once to the direction's yaw, upright. A vertical direction leaves it as it is.
void FaceAlong(Object& object, Vec3 direction);

}  // namespace game
