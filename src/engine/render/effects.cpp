/*
 * Turns trails and decals into shapes for the canvas. A visual is on the Stage's list from
 * OnEnable to OnDisable. A trail gathers points in its updates, newest in front, and Draw only
 * reads them, working out width and colour from each point's age.
 */
#include "engine/render/effects.h"

#include "engine/engine.h"
#include "engine/render/effect_canvas.h"
#include "engine/render/stage.h"

namespace engine {

REGISTER_COMPONENT(TrailRenderer);
REGISTER_COMPONENT(Decal);

// With three colours, 0.75 gives position 1.5: halfway between the second and the third. At 1 the
// index is already the last, so the upper neighbour is held to it. An empty list gives white.
Color Gradient::At(float t) const {
  if (colors.empty()) return kWhite;
  const float position = Clamp01(t) * static_cast<float>(colors.size() - 1);
  const auto index = static_cast<std::size_t>(position);
  return Lerp(colors[index], colors[std::min(index + 1, colors.size() - 1)], glm::fract(position));
}

void Read(const Data& data, Gradient& value, const ReadScope&) {
  value.colors = data.IsList() ? data.As<std::vector<Color>>() : std::vector{data.As<Color>()};
}

void Visual::OnEnable() { Stage::Get().visuals.Add(this); }

void Visual::OnDisable() { Stage::Get().visuals.Remove(this); }

void TrailRenderer::Describe(Fields& fields) {
  fields("Time", time);
  fields("Width", width);
  fields("Gradient", gradient);
}

// The first point is taken before physics has carried a fast body away from where it set out.
void TrailRenderer::OnFixedUpdate() {
  if (_points.empty()) _points.push_front({Time::Now() - Time::kFixedDelta, object->Position()});
}

void TrailRenderer::OnLateUpdate() {
  if (_points.empty() || _points.front().position != object->Position()) {
    _points.push_front({Time::Now(), object->Position()});
  }
  // One point that is too old stays, for the tail to shrink towards.
  while (_points.size() > 1 && _points[_points.size() - 2].time <= Time::Now() - time) _points.pop_back();
}

void TrailRenderer::OnDisable() {
  Visual::OnDisable();
  Clear();
}

void TrailRenderer::Draw(EffectCanvas& canvas) const {
  if (time <= 0) return;
  std::vector<EffectCanvas::RibbonPoint> ribbon;
  float lastAge = 0;
  for (const Point& point : _points) {
    const float age = static_cast<float>(Time::Now() - point.time) / time;
    // The ribbon ends where the age would be exactly 1: between ages 0.8 and 1.2 that is halfway,
    // so the tail shrinks smoothly instead of jumping from point to point.
    const bool cut = age > 1 && !ribbon.empty();
    const Vec3 position =
        cut ? Lerp(ribbon.back().position, point.position, InverseLerp(lastAge, age, 1)) : point.position;
    ribbon.push_back({position, width * (1 - Clamp01(age)), gradient.At(age)});
    lastAge = age;
  }
  canvas.Ribbon(ribbon);
}

void Decal::Describe(Fields& fields) {
  fields("Shape", shape);
  fields("Color", color);
  fields("Size", size);
  fields("Opacity", opacity);
}

void Decal::Draw(EffectCanvas& canvas) const {
  // Where the sun casts real shadows, a painted one only grounds its owner.
  constexpr float kBesideCastShadows = 0.45f;
  const float strength = shape == EffectShape::Shadow && Quality::Level() > 0 ? kBesideCastShadows : 1;
  canvas.Mark({shape, color.WithAlpha(color.a * opacity * strength)}, object->Position(), size * object->Scale().x,
              object->Euler().y * kDegToRad);
}

}  // namespace engine
