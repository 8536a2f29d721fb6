/*
 * Maps a progress to an eased one that starts at 0 and ends at 1 but may leave that range in
 * between. Only the in form of a curve is written out; Evaluate mirrors it for the out and in-out
 * forms.
 */
#include "engine/tween/tween.h"

namespace engine {
namespace {

/// In the order of Ease, where each has an in, an out and an in-out form.
enum class Curve { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

float BounceOut(float t) {
  // Each arc dips to `floor` at `middle`, and neighbouring arcs meet at 1.
  const auto arc = [t](float middle, float floor) { return 7.5625f * std::pow(t - middle / 2.75f, 2.f) + floor; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

float In(Curve curve, float t) {
  constexpr float kOvershoot = 1.70158f;
  // Keeps the ends exact: Expo, for one, would give 2^-10 at 0.
  if (t <= 0 || t >= 1) return Clamp01(t);
  switch (curve) {
    case Curve::Sine:
      return 1 - std::cos(t * kPi / 2);
    case Curve::Quad:
      return t * t;
    case Curve::Cubic:
      return t * t * t;
    case Curve::Quart:
      return t * t * t * t;
    case Curve::Quint:
      return t * t * t * t * t;
    case Curve::Expo:
      return std::exp2(10 * t - 10);
    case Curve::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Curve::Elastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * kPi / 3);
    case Curve::Back:
      return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Curve::Bounce:
      return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (ease == Ease::Linear) return Clamp01(t);
  // Relies on Ease listing in, out and in-out for each curve in Curve's order: index 4 is Quad,
  // out.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto curve = static_cast<Curve>(index / 3);
  if (index % 3 == 0) return In(curve, t);
  if (index % 3 == 1) return 1 - In(curve, 1 - t);
  return t < 0.5f ? In(curve, 2 * t) / 2 : 1 - In(curve, 2 - 2 * t) / 2;
}

}  // namespace engine
