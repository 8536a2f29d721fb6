/*
 * Turns the mouse into at most one gesture a frame for the shared input manager, and adds two keys
 * and zooming by the wheel.
 */
#include "game/squad/unbound/pc_input_manager.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/names/names.h"

namespace game {

REGISTER_COMPONENT(PcInputManager);

void PcInputManager::Describe(Fields& fields) {
  AbstractInputManager::Describe(fields);
  fields("Sensitivity", Sensitivity);
}

void PcInputManager::OnUpdate() {
  // When the pointer is refused, the keys and the wheel are ignored too.
  if (!AcceptsPointer()) return;

  const Vec2 pointer = Input::PointerPosition();
  if (Input::WasPressed()) {
    Dragging = false;
    Tap(pointer);
  } else if (Input::IsHeld()) {
    Hold(pointer);
  } else if (Input::WasReleased()) {
    Release(pointer);
  }

  if (Input::WasPressed(Key::H)) Hack();
  if (Input::WasPressed(Key::L)) LayDown();
  // At a sensitivity of 20, a wheel value of 0.5 narrows the view by 10 degrees, as far as the
  // limits allow.
  _camera->fieldOfView = std::clamp(_camera->fieldOfView - Input::Wheel() * Sensitivity, GameConstant::CameraMinFov,
                                    GameConstant::CameraMaxFov);
}

}  // namespace game
