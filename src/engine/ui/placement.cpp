/*
 * Finds where each visible object on the canvases stands. Walker goes down from the outermost
 * canvases, handing each child a copy of its parent's Placement, so that alpha, grey, clip and
 * feedback build up below an object without touching its siblings. Each canvas, nested or not,
 * collects its placements in its own sheet, and sorting the sheets gives the drawing order. The
 * other functions take a single placement between the screen and the object's own space.
 */
#include "engine/ui/placement.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/ui/controls.h"

namespace engine {
namespace {

constexpr float kNoScale = 1e-5f;

/// What turns a canvas that faces the camera, and all on it, about its own position.
Mat4 FacingOf(const Canvas& canvas) {
  const Ref<Camera> camera = canvas.faceCamera && !canvas.IsOnScreen() ? Camera::Main() : nullptr;
  if (!camera) return Mat4(1);
  const Vec3 position = canvas.object->Position();
  // Multiplied in front of the canvas's world matrix, this cancels the canvas's own rotation and
  // puts the camera's in its place.
  const Mat4 turn = glm::mat4_cast(camera->object->Rotation() * glm::inverse(canvas.object->Rotation()));
  return glm::translate(glm::translate(Mat4(1), position) * turn, -position);
}

Mat4 ScaleAbout(Vec3 center, float scale) {
  return glm::translate(glm::scale(glm::translate(Mat4(1), center), Vec3(scale)), -center);
}

Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 min = glm::max(a.min, b.min);
  // Rectangles that do not meet give an empty one rather than one turned inside out: 0 to 10 with
  // 20 to 30 becomes 20 to 20.
  return {min, glm::max(min, glm::min(a.max, b.max))};
}

class Walker {
 public:
  std::vector<Placement> Walk() {
    // The depth starts at -1 because Visit adds one before it stores, which puts the outermost
    // canvas at 0.
    for (const Ref<Canvas>& canvas : OutermostCanvases()) Visit(*canvas->object, {.depth = -1}, 0);

    // Distance is negated so that the farthest is drawn first: 10 away sorts before 3. Stability
    // keeps the order of the walk among equals, so a nested canvas follows its parent.
    std::ranges::stable_sort(_sheets, {}, [](const Sheet& sheet) {
      return std::tuple(sheet.canvas->space, sheet.canvas->order, -sheet.distance);
    });
    std::vector<Placement> all;
    for (const Sheet& sheet : _sheets) all.insert(all.end(), sheet.placements.begin(), sheet.placements.end());
    return all;
  }

 private:
  /// What one canvas shows itself.
  struct Sheet {
    const Canvas* canvas;
    Mat4 facing;
    float distance;
    std::vector<Placement> placements;
  };

  bool Open(const Canvas& canvas) {
    if (!canvas.IsEnabled()) return false;
    // Past this line a canvas in the scene surely has a camera, which the distance below needs.
    if (!canvas.IsOnScreen() && !(_camera && _camera->cullingMask.Has(canvas.object->Layer()))) return false;
    const float distance = canvas.IsOnScreen() ? 0 : Distance(canvas.object->Position(), _camera->object->Position());
    _sheets.push_back({&canvas, FacingOf(canvas), distance, {}});
    return true;
  }

  /// `place` arrives as the parent's.
  void Visit(Object& object, Placement place, std::size_t sheet) {
    const Vec3 scale = glm::abs(object.LocalScale());
    if (!object.IsActiveSelf() || scale.x < kNoScale || scale.y < kNoScale) return;
    if (const Ref<Canvas> canvas = object.Get<Canvas>()) {
      if (!Open(*canvas)) return;
      // An index, not a reference: opening a nested canvas grows the vector and may move its
      // sheets while the parent's children are still being visited.
      sheet = _sheets.size() - 1;
      place.canvas = canvas.Get();
      // Masks above do not cut a nested canvas, though alpha, grey and touchability still pass
      // into it.
      place.clip.reset();
    }
    place.object = &object;
    place.matrix = _sheets[sheet].facing * object.WorldMatrix();
    ++place.depth;
    if (const Ref<Widget> widget = object.Get<Widget>()) place.rect = widget->LocalRect();
    // Needs the rectangle and matrix set above, for the centre of the dip and the area of the
    // mask.
    ApplyLooks(object, place);
    if (place.alpha <= 0) return;

    _sheets[sheet].placements.push_back(place);
    for (int i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), place, sheet);
  }

  static void ApplyLooks(const Object& object, Placement& place) {
    if (const Ref<WidgetGroup> group = object.Get<WidgetGroup>()) {
      place.alpha *= group->alpha;
      place.grey |= group->grey;
      place.touchable &= group->touchable;
    }
    if (const Ref<Control> control = object.Get<Control>()) {
      place.grey |= control->LooksGrey();
      if (const float dip = control->PressScale(); dip != 1) {
        // The centre is taken through the matrix because feedback is applied after it. ScreenRect
        // leaves feedback out, so the area does not shrink under a press.
        place.feedback *= ScaleAbout(place.matrix * Vec4(place.rect.Center(), 0, 1), dip);
      }
    }
    if (const Ref<Mask> mask = object.Get<Mask>(); mask && mask->IsEnabled() && place.canvas->IsOnScreen()) {
      // Always has a value here, since only canvases in the scene can lack a screen rectangle.
      const Rect area = *place.ScreenRect();
      place.clip = Intersection(area, place.clip.value_or(area));
    }
  }

  Ref<Camera> _camera = Camera::Main();
  std::vector<Sheet> _sheets;
};

}  // namespace

std::optional<Vec2> Placement::FromScreen(Vec2 point) const {
  Ray ray{{point, 0}, kForward};
  if (canvas && !canvas->IsOnScreen()) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    ray = camera->ScreenToRay(point);
  }
  // Solves for the point where the ray meets the object's plane: x and y come out in the object's
  // own units, z as the distance along the ray.
  const glm::mat3 axes{Vec3(matrix[0]), Vec3(matrix[1]), -ray.direction};
  // Zero when the plane is seen edge on or an axis has no length, so there is no single meeting
  // point.
  if (glm::determinant(axes) == 0) return std::nullopt;
  const Vec3 meeting = glm::inverse(axes) * (ray.origin - Vec3(matrix[3]));
  const bool behind = canvas && !canvas->IsOnScreen() && meeting.z < 0;
  return behind ? std::nullopt : std::optional(Vec2(meeting));
}

std::optional<Rect> Placement::ScreenRect() const {
  const bool inScene = canvas && !canvas->IsOnScreen();
  const Ref<Camera> camera = inScene ? Camera::Main() : nullptr;
  if (inScene && !camera) return std::nullopt;

  // Starts inside out, so that the first corner replaces both bounds.
  Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec2 corner : {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
    Vec3 point = matrix * Vec4(corner, 0, 1);
    if (inScene) point = camera->WorldToScreen(point);
    if (inScene && point.z <= 0) return std::nullopt;
    bounds = {glm::min(bounds.min, Vec2(point)), glm::max(bounds.max, Vec2(point))};
  }
  return bounds;
}

std::vector<Placement> PlaceVisible() { return Walker().Walk(); }

Placement PlacementOf(const Object& object) {
  const Canvas* canvas = object.GetInParent<Canvas>().Get();
  const Mat4 facing = canvas ? FacingOf(*canvas) : Mat4(1);
  return {.canvas = canvas, .rect = RectOf(object), .matrix = facing * object.WorldMatrix()};
}

std::optional<Vec2> ScreenToLocal(const Object& widget, Vec2 screenPoint) {
  return PlacementOf(widget).FromScreen(screenPoint);
}

Rect ScreenRectOf(const Object& widget) { return PlacementOf(widget).ScreenRect().value_or(Rect{}); }

}  // namespace engine
