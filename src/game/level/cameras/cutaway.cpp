#include "game/level/cameras/cutaway.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/names/names.h"
#include "game/level/layout/terrain.h"
#include "game/squad/weapons/bullet.h"

namespace game {

namespace {

// Metres. The space that is cleared narrows from the eye towards the subject's head.
constexpr float kRadiusAtEye = 3.5f;
constexpr float kRadiusAtSubject = 1;
constexpr float kHeadHeight = 2.5f;
/// It is tried at this many points, the last one a step short of the subject.
constexpr int kProbes = 8;

float DistanceTo(const Bounds& bounds, Vec3 point) {
  return Distance(point, glm::clamp(point, bounds.min, bounds.max));
}

bool IsInTheWay(const Bounds& bounds, Vec3 eye, Vec3 head) {
  for (int probe = 0; probe < kProbes; ++probe) {
    const float along = static_cast<float>(probe) / kProbes;
    if (DistanceTo(bounds, glm::mix(eye, head, along)) < Lerp(kRadiusAtEye, kRadiusAtSubject, along)) return true;
  }
  return false;
}

/// A tree, rock, house or the like, or a part of one.
bool IsProp(Ref<Object> object) {
  while (object && !IsScenery(object->tag)) object = object->Parent();
  return object && object->tag != GameTag::Ground;
}

void Fade(const Ref<MeshRenderer>& model, float alpha, float seconds) {
  Color color = model->color;
  color.a = alpha;
  Tween::KillAll(model);
  Tween::Field(model, &MeshRenderer::color, color, seconds);
}

}  // namespace

void Cutaway::Open(Vec3 eye, const Object& subject, float seconds) {
  Close(seconds);
  const Vec3 head = subject.Position() + kUp * kHeadHeight;
  for (const Ref<MeshRenderer>& model : FindComponents<MeshRenderer>()) {
    const Bounds& bounds = model->WorldBounds();
    if (bounds.IsEmpty() || !IsInTheWay(bounds, eye, head)) continue;
    // A prop that stands where the subject does is what the shot is about.
    const bool isObstacle = IsProp(model->object) && DistanceTo(bounds, subject.Position() + kUp) > 0;
    if (!isObstacle && model->object->name != Terrain::kSceneryName) continue;
    Fade(model, 0, seconds);
    _faded.push_back(model);
  }
}

void Cutaway::Close(float seconds) {
  for (const Ref<MeshRenderer>& model : std::exchange(_faded, {})) {
    if (model) Fade(model, 1, seconds);
  }
}

}  // namespace game
