/*
 * Steers an object by mouse and keys, one step a frame. OnUpdate first settles whether mouse-look
 * is on, and only then lets Look turn the object and Fly move it, so that an object that steers
 * itself flies by this frame's view. SetMouselook ties the cursor lock to the flag, and OnDisable
 * uses it to free the cursor.
 */
#include "game/devtools/ghost_camera.h"

#include "engine/input/input.h"

namespace game {

REGISTER_COMPONENT(GhostCamera);

namespace {

constexpr float kDegreesPerPixel = 0.1f;
constexpr float kFullTurn = 360;

float Held(Key letter, Key arrow) { return Input::IsHeld(letter) || Input::IsHeld(arrow) ? 1 : 0; }

Quat Facing(Vec2 pitchAndYaw) { return FromEuler(Vec3(pitchAndYaw, 0)); }

}  // namespace

void GhostCamera::Describe(Fields& fields) {
  fields("clampInDegrees", clampInDegrees);
  fields("sensitivity", sensitivity);
  fields("smoothing", smoothing);
  fields("characterBody", characterBody);
  fields("flySpeed", flySpeed);
  fields("defaultCamera", defaultCamera);
}

void GhostCamera::OnStart() {
  targetDirection = object->LocalEuler();
  if (characterBody) targetCharacterDirection = characterBody->LocalEuler();
  if (!defaultCamera) defaultCamera = object;
}

void GhostCamera::OnUpdate() {
  if (Input::WasReleased(Key::Shift)) _shifted = false;
  const bool escape = _mouselookEnabled && Input::WasPressed(Key::Back);
  if ((Input::IsHeld(Key::Shift) && !_shifted) || escape) {
    SetMouselook(!_mouselookEnabled);
    // Shift, held on, must not switch it back; Escape leaves Shift free to switch it on again.
    _shifted = !(escape && !_mouselookEnabled);
  }
  if (!_mouselookEnabled) return;
  // Repeated each frame, so that a cursor freed elsewhere is caught again.
  Input::LockCursor(true);
  Look();
  Fly();
}

void GhostCamera::OnDisable() {
  if (_mouselookEnabled) SetMouselook(false);
}

void GhostCamera::SetMouselook(bool enabled) {
  _mouselookEnabled = enabled;
  Input::LockCursor(enabled);
}

void GhostCamera::Look() {
  const Vec2 motion = Input::PointerDelta() * kDegreesPerPixel * sensitivity * smoothing;
  for (const int axis : {0, 1}) {
    // With sensitivity 2 and smoothing 3, a single move of 10 pixels gives a motion of 6. The turn
    // is 2 degrees in the first frame, then 1.33, 0.89 and so on, nearing 6 in all. Smoothing must
    // not be 0, as it divides here.
    _smoothMouse[axis] = Lerp(_smoothMouse[axis], motion[axis], 1 / smoothing[axis]);
    _mouseAbsolute[axis] += _smoothMouse[axis];
    const float limit = std::abs(clampInDegrees[axis]) / 2;
    // A range of 180 allows 90 either way; from 360 up the angle runs on without a limit.
    if (clampInDegrees[axis] < kFullTurn) _mouseAbsolute[axis] = std::clamp(_mouseAbsolute[axis], -limit, limit);
  }

  const Quat target = Facing(targetDirection);
  // Set afresh from the starting direction, which also wipes last frame's yaw; otherwise the whole
  // yaw below would be added again each frame.
  object->SetLocalRotation(AngleAxis(-_mouseAbsolute.y, target * kRight) * target);
  if (characterBody) {
    characterBody->SetLocalRotation(AngleAxis(_mouseAbsolute.x, characterBody->Up()) *
                                    Facing(targetCharacterDirection));
  } else {
    object->SetRotation(AngleAxis(_mouseAbsolute.x, kUp) * object->Rotation());
  }
}

void GhostCamera::Fly() {
  const float ahead = Held(Key::W, Key::Up) - Held(Key::S, Key::Down);
  const float aside = Held(Key::D, Key::Right) - Held(Key::A, Key::Left);
  // Q wins when both are held.
  const float rise = Input::IsHeld(Key::Q) ? 0.5f : Input::IsHeld(Key::E) ? -0.5f : 0;
  const Vec3 way = defaultCamera->Forward() * ahead + defaultCamera->Right() * aside + kUp * rise;
  object->SetPosition(object->Position() + way * flySpeed);
}

}  // namespace game
