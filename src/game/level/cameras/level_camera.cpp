/*
 * Moves a rig in fixed steps so that its camera's forward ray lands on the average of the targets.
 * A step settles the position first, then the yaw, the map icon and the field of view, while the
 * late update only shifts what is drawn. During a gesture LevelCamRotate takes over: it sets the
 * yaw and calls Move itself, and the rest of the rig's own step is skipped. The mediator refills
 * the target list on team events, which also selects the rig's height and damping, and later
 * publishes the camera to the game model.
 */
#include "game/level/cameras/level_camera.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/audio/play_sound.h"
#include "game/core/events/events.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/units/input_behaviour.h"

namespace game {

namespace {

/// With no living captain the rig hangs higher and follows lazily.
constexpr float kLonelyRise = 12;
constexpr float kLonelyDampTime = 2.1f;
constexpr float kOpeningPitch = 70;
constexpr float kSwoopSeconds = 2;
constexpr float kPlayDampTime = 0.6f;
// Nearly rigid, so that the rig keeps up with the player's hand.
constexpr float kHardDampTime = 0.05f;
constexpr float kTwistDampTime = 0.2f;
/// Degrees that the rig turns for each degree of the gesture.
constexpr float kTwistGain = 2;
constexpr float kLookAheadRange = 100;
constexpr float kJoystickLead = 30;
constexpr float kShakeSeconds = 2;
constexpr float kShakeStrength = 3;
constexpr double kReadyDelay = 2;

void TurnTowards(Object& rig, float yaw, float& velocity, float smoothTime) {
  // The goal is given relative to the present yaw, so the rig takes the short way round: from 350
  // to 10 it aims for 370, a turn of 20 degrees. Pitch and roll are set to zero. The caller keeps
  // the velocity between steps.
  const float from = rig.Euler().y;
  rig.SetEuler({0, SmoothDamp(from, from + DeltaAngle(from, yaw), velocity, smoothTime, Time::kFixedDelta), 0});
}

/// From the first finger to the second, or else from the pointer to the screen's centre.
Vec2 GestureDirection() {
  const auto& touches = Input::Touches();
  return Normalized(touches.size() == 2 ? touches[1].position - touches[0].position
                                        : Vec2(Screen::Size()) * 0.5f - Input::PointerPosition());
}

/// Counter-clockwise on the screen; 0 when either is zero.
float SignedAngle(Vec2 from, Vec2 to) {
  const float angle = Angle(Vec3(from, 0), Vec3(to, 0));
  // Angle has no sign, so the cross product supplies it: from (1, 0) to (0, 1) it is 1, which
  // gives +90, and the reverse gives -90.
  return from.x * to.y - from.y * to.x >= 0 ? angle : -angle;
}

}  // namespace

REGISTER_COMPONENT(LevelCamera);
REGISTER_COMPONENT(LevelCamRotate);

Ref<Camera> LevelCamera::main() { return MainLevelCamera::Get(); }

void LevelCamera::Face(Object& object) {
  if (const Ref<Camera> camera = main()) object.LookAt(camera->object->Position());
}

void LevelCamera::Describe(Fields& fields) {
  fields.Require("cam", cam);
  fields.Require("Cursor", Cursor);
  fields.Require("MapIcon", MapIcon);
  fields.Require("Snow", Snow);
  fields.Require("background", background);
  fields("y", y);
  fields("camRot", camRot);
  fields("m_DampRotate", m_DampRotate);
  fields("m_DampTime", m_DampTime);
  fields("m_ScreenEdgeBuffer", m_ScreenEdgeBuffer);
}

void LevelCamera::OnStart() {
  PerRun<MainLevelCamera>().camera = object->GetInChildren<Camera>();
  _camHeight = kUp * y;
  // The same height that a lone target gets, so the rig does not jump if no captain is there yet.
  _position = object->Position() + kUp * (y + kLonelyRise);
  object->SetPosition(_position);
  cam->object->SetLocalEuler({kOpeningPitch, 0, 0});
  StartShake();
  // Only a cursor placed after this moment counts as moved in MeasureCursorSide.
  _cursorVersion = Cursor->PoseVersion();
}

void LevelCamera::OnFixedUpdate() {
  // Each step takes back the time that the late updates have added, so the lead stays near zero
  // over many frames.
  _lead -= Time::kFixedDelta;
  object->SetPosition(_position);
  ChooseSettings();
  // Settings are chosen before this, so a swoop that is due starts even during a gesture.
  if (HandOverToPlayer()) return;
  // Move also drops targets that no longer exist. Turn and the map icon dereference the last
  // target, so they must come after it.
  Move(true);
  Turn();
  if (!TargetList.empty()) {
    MapIcon->SetPosition(TargetList.back()->Position());
    MapIcon->SetLocalEuler({0, object->Euler().y, 0});
  }
  // The field of view holds still while two or more fingers are down.
  if (Input::Touches().size() <= 1) Zoom();
}

/// Frames hold one fixed step or two by turns. Carrying the rig on for the time left over keeps the picture steady.
/// Only for the eye: a frame that falls between two steps shows the rig as far on as it will be, and each step starts
/// again from where the last one left it.
void LevelCamera::OnLateUpdate() {
  _lead = std::clamp(_lead + Time::Delta(), -Time::kFixedDelta, Time::kFixedDelta);
  // At 5 metres a second, a lead of 0.01 seconds shows the rig 5 centimetres ahead. _position is
  // left alone, and the clamp keeps a long frame from showing more than one step.
  object->SetPosition(_position + m_MoveVelocity * _lead);
}

void LevelCamera::ChooseSettings() {
  // A single target means the cursor without a captain, or what is left once the mediator has
  // removed the cursor.
  const bool lonely = TargetList.size() == 1;
  _camHeight = kUp * (lonely ? y + kLonelyRise : y);
  if (lonely) {
    m_DampTime = kLonelyDampTime;
  } else if (std::exchange(intro, false)) {
    m_DampTime = kPlayDampTime;
    Tween::LocalRotate(cam->object, {kPitch, 0, 0}, kSwoopSeconds).Ease(Ease::Linear);
  }
}

bool LevelCamera::HandOverToPlayer() {
  // No gesture is taken until the mediator hears that the team was created.
  if (!RotateActive) return false;
  const bool rotating = Input::Touches().size() == 2 || Input::IsHeld(Key::Q);
  object->Get<LevelCamRotate>()->SetEnabled(rotating);
  return rotating;
}

void LevelCamera::Move(bool soft) {
  // The camera is the rig's child, so the rig must stand at its true place, without the lead,
  // before LookAhead casts a ray from it.
  object->SetPosition(_position);
  m_DesiredPosition = AveragePosition();
  LookAhead();
  const float smoothTime = soft ? m_DampTime : kHardDampTime;
  // Standing back by the shift puts the average under the camera's ray. With the camera 20 metres
  // above the plane at 45 degrees the shift is 20 metres, so for targets at z = 100, seen along z,
  // the rig goes to z = 80.
  const Vec3 goal = m_DesiredPosition - shiftVector + _camHeight;
  _position = SmoothDamp(_position, goal, m_MoveVelocity, smoothTime, Time::kFixedDelta);
  object->SetPosition(_position);
  background->SetPosition(
      SmoothDamp(background->Position(), m_DesiredPosition + kUp, m_MoveVelocity2, smoothTime, Time::kFixedDelta));
  if (const Ref<Camera> mainCamera = Camera::Main()) mainCamera->object->SetPosition(_position);
}

Vec3 LevelCamera::AveragePosition() {
  std::erase_if(TargetList, [](const Ref<Object>& target) { return !target; });
  Vec3 sum = kZero;
  for (const Ref<Object>& target : TargetList) sum += target->Position();
  // Without targets the average is the world's origin, which also avoids a division by zero.
  return TargetList.empty() ? kZero : sum / static_cast<float>(TargetList.size());
}

void LevelCamera::LookAhead() {
  const Ray ray{cam->object->Position(), cam->object->Forward()};
  const auto hit = Physics::Raycast(ray, kLookAheadRange, LayerMask::Of({GameLayer::CameraPlane}));
  CamLookingTo = hit ? std::optional(hit->point) : std::nullopt;
  // When the ray misses, the shift is zero and the rig heads for the point straight above the
  // targets.
  shiftVector = hit ? WithY(hit->point - ray.origin, 0) : kZero;
}

void LevelCamera::Turn() {
  if (TargetList.size() >= 2 && !SteerByJoystick()) MeasureCursorSide();
  // Runs even when the cursor has not moved, so that a turn once begun is finished over the
  // following steps.
  TurnTowards(*object, camRot, m_RotVelocity, m_DampRotate);
}

bool LevelCamera::SteerByJoystick() {
  Joystick = FindJoystick(*TargetList.back());
  if (!Joystick) return false;
  Cursor->SetPosition(Joystick->publicTransform()->Position() +
                      Normalized(Joystick->publicLookVector()) * kJoystickLead);
  return true;
}

/// A cursor straight to the side turns the view a quarter, one straight ahead or behind not at all.
void LevelCamera::MeasureCursorSide() {
  // The new yaw is measured from the present one, so measuring again in each step would keep the
  // rig turning for as long as the cursor lay to the side.
  if (std::exchange(_cursorVersion, Cursor->PoseVersion()) == Cursor->PoseVersion()) return;
  const Vec3 toCursor = Normalized(Cursor->Position() - m_DesiredPosition);
  const Vec3 ahead = Normalized(shiftVector);
  const float leftward = toCursor.z * ahead.x - toCursor.x * ahead.z;
  // With the view along z and the cursor straight to the right, `leftward` is -1 and the yaw grows
  // by 90. At 45 degrees to the right it grows by about 64.
  camRot = WrapAngle(object->Euler().y - 90 * leftward);
}

/// The targets' spread in metres serves directly as degrees.
void LevelCamera::Zoom() {
  const Object& eye = *cam->object;
  const Vec3 centre = eye.ToLocal(WithY(m_DesiredPosition, eye.Position().y));
  float spread = 0;
  for (const Ref<Object>& target : TargetList) {
    const Vec3 offset = glm::abs(eye.ToLocal(target->Position()) - centre);
    // Dividing by the aspect makes sideways distances comparable with upright ones: at 16:9, 16
    // metres to the side count as 9, and with a buffer of 25 the aim is 34 before clamping.
    spread = std::max({spread, offset.y, offset.x / cam->Aspect()});
  }
  size = std::clamp(spread + m_ScreenEdgeBuffer, GameConstant::CameraMinFov, GameConstant::CameraMaxFov);
  cam->fieldOfView = SmoothDamp(cam->fieldOfView, size, m_ZoomSpeed, m_DampTime, Time::kFixedDelta);
}

// The tween acts on the camera and not on the rig, so following goes on undisturbed.
Tween LevelCamera::StartShake() { return Tween::ShakePosition(cam->object, kShakeSeconds, Vec3(kShakeStrength)); }

void LevelCamera::Shake() {
  StartShake().OnComplete([eye = cam->object] {
    // If another tween still acts on the camera when this shake ends, it is drawn back to its
    // place on the rig within a second.
    if (Tween::IsTweening(eye)) Tween::LocalMove(eye, kZero, 1);
  });
}

// A target with a yaw of 30 gives 210, so the camera looks back at him. Turn then brings the rig
// there smoothly.
void LevelCamera::LookTo(const Object& target) { camRot = WrapAngle(target.Euler().y + 180); }

void LevelCamRotate::OnFixedUpdate() {
  const Ref<LevelCamera> rig = object->Get<LevelCamera>();
  // A dialog takes the camera away in the middle of a gesture.
  if (!rig->IsEnabled()) return SetEnabled(false);
  if (std::exchange(firstTouch, false)) {
    // The gesture's first step sends the squad to the point in view and only records the starting
    // values; turning begins with the next step.
    rig->UpdateTarget();
    vec1 = GestureDirection();
    firstAngle = object->Euler().y;
    return;
  }
  // Computed from the gesture's start and not added up step by step, so no error gathers: a start
  // at 40 and a twist of 30 give 100.
  rig->camRot = firstAngle + kTwistGain * SignedAngle(vec1, GestureDirection());
  TurnTowards(*object, rig->camRot, m_RotVelocity, kTwistDampTime);
  // Comes after the turn, so that the ray is cast with the new yaw and the rig swings round the
  // targets.
  rig->Move(false);
}

void LevelCameraMediator::OnRegister() {
  Listen(view, LevelCameraEvent::RotatingCam, &LevelCameraMediator::OnRotatingCam);
  Listen(TrooperEvent::TeamCreated, [this] {
    UpdateTargets();
    view->RotateActive = true;
  });
  Listen(TrooperEvent::Killed, &LevelCameraMediator::UpdateTargets);
  Listen(GamePlayEvent::Resume, &LevelCameraMediator::OnResume);
  Listen(GamePlayEvent::Boom, &LevelCameraMediator::OnExplosion);
  Listen(GamePlayEvent::Teleport, [this](const Ref<Object>& target) { view->LookTo(*target); });
  Start(Publish());
  UpdateTargets();
}

void LevelCameraMediator::OnExplosion() {
  view->Shake();
  PlaySound(AudioClipKey::Explosion);
}

void LevelCameraMediator::UpdateTargets() {
  if (teamModel->IsAllDead()) {
    // Whoever followed the cursor stays in the list as its single target, so the rig rises and
    // slows down.
    std::erase(view->TargetList, view->Cursor);
    return;
  }
  // The order matters: the rig takes the last entry for the one to mark and to steer by.
  view->TargetList = {view->Cursor};
  if (const Ref<Object> captain = teamModel->Captain()) {
    view->Cursor->SetPosition(captain->Position());
    view->TargetList.push_back(captain);
    view->intro = true;
  }
}

void LevelCameraMediator::OnRotatingCam() {
  const std::optional<Vec3> point = view->CamLookingTo;
  if (!point) return;
  Dispatch(TrooperEvent::Move, *point);
  view->Cursor->SetPosition(*point);
}

void LevelCameraMediator::OnResume() {
  if (gameModel->LevelCameraReady && gameModel->LevelCamera) gameModel->LevelCamera->SetEnabled(true);
}

Routine LevelCameraMediator::Publish() {
  co_await Seconds(kReadyDelay);
  // Set before the event below is sent, so that its listeners find the camera in the model.
  gameModel->LevelCamera = object->GetInChildren<Camera>();
  if (missionModel->CurrentLevel->EnvironmentType == EnvironmentType::SnowAreas && Random().Range(0, 2) == 1) {
    view->Snow->SetActive(true);
  }
  Dispatch(SystemEvent::LevelCameraReady);
}

}  // namespace game
