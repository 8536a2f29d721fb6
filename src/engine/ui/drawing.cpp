/*
 * Turns placements from the shared walk into vertices, indices and batches. DrawInterface takes
 * them in drawing order, finds a picture density for each visible graphic, picks the list of its
 * canvas and lets it paint through a Painter. The Painter carries corners out of the object's own
 * space and joins them to the list's last batch while texture, grey and clip stay the same.
 */
#include "engine/ui/drawing.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

/// What is scaled, or stands in the scene, is drawn from pictures whose sizes are this far apart.
constexpr float kDensityStep = 1.4f;
/// Something that grows from nothing starts with pictures this many steps below their size at rest.
constexpr float kFewestSteps = -2;

// Subtracting 0.35 lets a picture be enlarged by about 12 percent before the next step is taken: a
// ratio of 1.1 gives 0 steps, 1.2 gives 1.
float StepsFor(float ratio) { return std::ceil(std::log(ratio) / std::log(kDensityStep) - 0.35f); }

/// Nothing for what cannot be seen.
std::optional<float> DensityOf(const Placement& place) {
  const float unit = std::max(Length(Vec3(place.matrix[0])), Length(Vec3(place.matrix[1])));
  const std::optional<Rect> area = place.ScreenRect();
  if (!area || unit <= 0) return std::nullopt;

  const Rect window = place.clip.value_or(Rect{Vec2(0), Screen::Size()});
  // An unclipped object still counts when it is up to a quarter of the screen height outside; a
  // clipped one has no such margin.
  const float spill = place.clip ? 0 : static_cast<float>(Screen::Height()) / 4;
  if (glm::any(glm::lessThan(area->max + spill, window.min)) ||
      glm::any(glm::greaterThan(area->min - spill, window.max))) {
    return std::nullopt;
  }

  if (place.canvas->IsOnScreen()) {
    // At rest the ratio is 1, so the density equals the scale factor exactly, which the Painter's
    // test for snapping relies on.
    return Canvas::ScaleFactor() *
           std::pow(kDensityStep, std::max(kFewestSteps, StepsFor(unit / Canvas::ScaleFactor())));
  }
  // Not null here, since ScreenRect gives nothing for a canvas in the scene without a camera.
  const Ref<Camera> camera = Camera::Main();
  const Vec3 position = place.matrix[3];
  const float pixels =
      camera->WorldToScreen(position + camera->object->Up() * unit).y - camera->WorldToScreen(position).y;
  return pixels > 0 ? std::optional(std::pow(kDensityStep, StepsFor(pixels))) : std::nullopt;
}

DrawList& ListFor(InterfaceDrawing& drawing, CanvasSpace space) {
  // Indexed by the enumerator's value, so the order must be that of CanvasSpace.
  const std::array lists{&drawing.inScene, &drawing.overScene, &drawing.behindModels, &drawing.onScreen};
  return *lists[static_cast<std::size_t>(space)];
}

std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); }

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a && b ? a->min == b->min && a->max == b->max : !a && !b;
}

}  // namespace

Painter::Painter(DrawList& list, const Placement& place, float density)
    : _list(list), _place(place), _matrix(place.feedback * place.matrix), _density(density) {
  constexpr float kSlack = 1e-4f;
  // The matrix includes the feedback, so a control that is dipped, scaled or turned does not snap.
  _snaps = place.canvas->IsOnScreen() && std::abs(_matrix[0].x - density) < kSlack &&
           std::abs(_matrix[1].y - density) < kSlack;
}

Vec2 Painter::Snap(Vec2 point) const {
  const Vec2 origin = _matrix[3];
  // Rounds in screen pixels, then goes back to own units: with origin 10.3 and density 2, point 3
  // lands on 16.3, rounds to 16 and returns as 2.85.
  return _snaps ? (glm::round(origin + point * _density) - origin) / _density : point;
}

void Painter::Fan(const std::shared_ptr<const Texture>& texture, std::span<const Corner> corners, bool grey) {
  // Must come before the indices are added, because a new batch records their present count as its
  // start.
  DrawList::Batch& batch = BatchFor(texture, grey || _place.grey);
  const auto first = static_cast<std::uint32_t>(_list.vertices.size());
  for (const auto& [position, uv, color] : corners) {
    Vec3 placed = _matrix * Vec4(position, 0, 1);
    if (_place.canvas->IsOnScreen()) placed.z = 0;
    _list.vertices.push_back(
        {placed, uv, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * _place.alpha)}});
  }
  // Four corners give the triangles 0 1 2 and 0 2 3, all sharing the first corner.
  for (std::uint32_t i = 2; i < corners.size(); ++i) {
    _list.indices.insert(_list.indices.end(), {first, first + i - 1, first + i});
    batch.indexCount += 3;
  }
}

void Painter::Quad(const Region& region, Rect rect, Color color) {
  const auto corner = [&](Vec2 at) { return Corner{glm::mix(rect.min, rect.max, at), region.Uv(at), color}; };
  Fan(region.texture, std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

DrawList::Batch& Painter::BatchFor(const std::shared_ptr<const Texture>& texture, bool grey) {
  auto& batches = _list.batches;
  // Only the last batch may grow; joining an earlier one would change what is drawn over what.
  if (batches.empty() || batches.back().texture != texture || batches.back().grey != grey ||
      !SameClip(batches.back().clip, _place.clip)) {
    batches.push_back({texture, _place.clip, grey, static_cast<std::uint32_t>(_list.indices.size()), 0});
  }
  return batches.back();
}

InterfaceDrawing DrawInterface() {
  PerRun<Atlas>().Trim();
  InterfaceDrawing drawing;
  for (const Placement& place : PlaceVisible()) {
    for (const Ref<Graphic>& graphic : place.object->GetAll<Graphic>()) {
      const auto density = graphic->IsEnabled() && graphic->color.a > 0 ? DensityOf(place) : std::nullopt;
      if (!density) continue;
      Painter painter(ListFor(drawing, place.canvas->space), place, *density);
      Guarded(place.object->name, [&] { graphic->Paint(painter, place.rect); });
    }
  }
  return drawing;
}

}  // namespace engine
