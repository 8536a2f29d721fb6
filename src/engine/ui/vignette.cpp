#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

/// A multiple of eight, so that the outermost ring has a point on each corner of the rectangle.
constexpr int kSegments = 32;

struct Ring {
  float reach;  ///< From 0 at the centre to 1 at a corner.
  float opacity;
};

constexpr Ring kRings[] = {{0.55f, 0}, {0.8f, 0.45f}, {1, 1}};

}  // namespace

/// Shades the screen's edges with its colour. Unlike a picture, it leaves the clear middle undrawn and reads no
/// texture, which on a software renderer is a third of a plain frame. It spills over its rectangle's sides.
class Vignette : public Graphic {
 public:
  void Paint(Painter& painter, Rect rect) const override {
    const auto corner = [&](const Ring& ring, int segment) {
      const float angle = 2 * kPi * static_cast<float>(segment) / kSegments;
      const Vec2 offset = Vec2(std::cos(angle), std::sin(angle)) * ring.reach * rect.Size() / std::sqrt(2.f);
      return Painter::Corner{.position = rect.Center() + offset, .color = color.WithAlpha(color.a * ring.opacity)};
    };
    for (std::size_t band = 1; band < std::size(kRings); ++band) {
      const Ring &inner = kRings[band - 1], &outer = kRings[band];
      for (int i = 0; i < kSegments; ++i) {
        painter.Fan({}, std::array{corner(inner, i), corner(outer, i), corner(outer, i + 1), corner(inner, i + 1)});
      }
    }
  }
};

REGISTER_COMPONENT(Vignette);

}  // namespace engine
