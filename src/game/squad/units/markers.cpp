/*
 * Turns a unit's icon to match the level camera while it is shown, and frees a cursor from the
 * object it hangs under. Show and Hide set the flag that the late update reads.
 */
#include "game/squad/units/markers.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/squad/units/surroundings.h"

namespace game {

REGISTER_COMPONENT(CaptainIconView);
REGISTER_COMPONENT(EnemyCursor);

void AlignWithCamera(Object& object) {
  // Copies the camera's rotation instead of aiming at its position, so icons across the screen
  // stay parallel.
  if (const Ref<Camera> camera = MainLevelCamera::Get()) object.SetRotation(camera->object->Rotation());
}

void CaptainIconView::Describe(Fields& fields) { fields.Require("CaptainIcon", CaptainIcon); }

void CaptainIconView::Show() {
  _active = true;
  CaptainIcon->SetEnabled(true);
}

void CaptainIconView::Hide() {
  _active = false;
  CaptainIcon->SetEnabled(false);
}

void CaptainIconView::OnLateUpdate() {
  if (_active) AlignWithCamera(*object);
}

void EnemyCursor::Detach(const Object& owner) {
  if (const auto cursor = owner.GetInChildren<EnemyCursor>()) cursor->object->SetParent(nullptr);
}

}  // namespace game
