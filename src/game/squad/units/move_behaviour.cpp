/*
 * Drives a unit through its navigation agent and reports the resulting pace to the animator. The
 * speed changes pass through ApplySpeed, which remembers the last request, while the unit's own
 * pace is kept apart for Init. While a joystick steers the unit, Move and the animator update
 * stand back. Turning works on the object's rotation directly.
 */
#include "game/squad/units/move_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/render/camera.h"
#include "game/squad/units/input_behaviour.h"
#include "game/squad/units/surroundings.h"

namespace game {

namespace {

constexpr float kWalkSpeed = 2.5f;
constexpr float kRunSpeed = 6;

// Values of the animator's "Speed".
constexpr float kLeastGait = 0.01f;
constexpr float kWalkingGait = 0.5f;

// The share of the remaining turn that is made in a second.
constexpr float kTurnBackRate = 10;
constexpr float kFaceCameraRate = 5;
constexpr double kFaceCameraSeconds = 6;

}  // namespace

REGISTER_COMPONENT(MoveBehaviour);

void FaceAlong(Object& object, Vec3 direction) {
  // Height is dropped before normalising, so a target above or below does not tilt the object.
  const Vec3 level = Normalized(WithY(direction, 0));
  if (level != kZero) object.SetRotation(LookRotation(level));
}

void MoveBehaviour::Describe(Fields& fields) { fields("AgentSpeed", _agentSpeed); }

void MoveBehaviour::OnAwake() {
  _agent = object->Get<NavAgent>();
  _animator = object->GetInChildren<Animator>();
  _hasJoystick = static_cast<bool>(object->Get<IInputBehaviour>());
}

// The input component is looked up once in OnAwake, but the joystick anew at each call, so control
// can change hands during play.
bool MoveBehaviour::IsSteered() const { return _hasJoystick && FindJoystick(*object); }

void MoveBehaviour::Init() {
  OnAwake();
  if (_agent && !_agent->IsOnMesh()) {
    _agent->SetEnabled(false);
    _agent->SetEnabled(true);
  }
  ApplySpeed(_agentSpeed);
}

void MoveBehaviour::OnUpdate() {
  if (!_agent || !_animator || IsSteered()) return;
  // The ratio is 0 for a speed of 0, which avoids a division by zero. Running at 3 with a speed of
  // 6 gives 0.5. Walking at the full 2.5 gives 1, which is capped to 0.5.
  const float ratio = _agent->Speed > 0 ? GetVelocity() / _agent->Speed : 0;
  _animator->SetFloat("Speed", ratio < kLeastGait ? 0 : std::min(ratio, _isWalking ? kWalkingGait : 1));
}

void MoveBehaviour::SetAgentSpeed(float speed) {
  _agentSpeed = speed;
  ApplySpeed(speed);
}

void MoveBehaviour::ApplySpeed(float speed) {
  // Remembered even without an agent, so that ReapplySpeed can hand it over later.
  _requestedSpeed = speed;
  if (_agent) _agent->Speed = speed;
}

void MoveBehaviour::Walk() {
  _isWalking = true;
  ApplySpeed(kWalkSpeed);
}

void MoveBehaviour::Run() {
  _isWalking = false;
  ApplySpeed(kRunSpeed);
}

void MoveBehaviour::SpeedUp(float speed) { ApplySpeed(speed); }

void MoveBehaviour::ReapplySpeed() {
  if (_requestedSpeed > 0) ApplySpeed(_requestedSpeed);
}

void MoveBehaviour::Move(Vec3 target) {
  if (_agent && !IsSteered()) _agent->SetDestination(target);
}

void MoveBehaviour::Stop() {
  // Unlike Move, this also works while a joystick steers the unit.
  if (_agent) _agent->SetDestination(object->Position());
}

float MoveBehaviour::GetVelocity() const { return _agent ? Length(_agent->Velocity()) : 0; }

void MoveBehaviour::Look(Vec3 target) { FaceAlong(*object, target - object->Position()); }

void MoveBehaviour::TurnBack() {
  object->SetRotation(Slerp(object->Rotation(), LookRotation(-object->Forward()), kTurnBackRate * Time::Delta()));
}

void MoveBehaviour::Greet() {
  Stop();
  if (MainLevelCamera::Get()) {
    Start(FaceCamera());
  } else if (const auto exit = FindComponent<IExit>()) {
    object->SetRotation(LookRotation(exit->Facing()));
  }
  if (_animator) _animator->SetTrigger("Greet");
}

Routine MoveBehaviour::FaceCamera() {
  // The camera is asked for anew in each frame, because it may go while the routine waits; the
  // turn then ends early.
  for (const double end = Time::Now() + kFaceCameraSeconds; Time::Now() < end && MainLevelCamera::Get();) {
    const Vec3 toCamera = WithY(MainLevelCamera::Get()->object->Position() - object->Position(), 0);
    // With the camera almost straight above there is no level direction to face. The limit is a
    // squared length, so it lies at about 3 cm.
    if (Dot(toCamera, toCamera) > 0.001f) {
      // A frame of 0.02 s covers 5 * 0.02 = 0.1 of the remaining angle, so the turn slows as it
      // nears the camera.
      object->SetRotation(Slerp(object->Rotation(), LookRotation(toCamera), kFaceCameraRate * Time::Delta()));
    }
    co_await NextFrame();
  }
}

void MoveBehaviour::Captured() { SetPose("Captured", true); }

void MoveBehaviour::Free() { SetPose("Captured", false); }

void MoveBehaviour::LayDown() {
  Stop();
  SetPose("Lay", true);
}

void MoveBehaviour::LayUp() {
  Stop();
  Log::Info("lay Up");
  SetPose("Lay", false);
}

void MoveBehaviour::SetPose(std::string_view pose, bool held) {
  if (_animator) _animator->SetBool(pose, held);
}

}  // namespace game
