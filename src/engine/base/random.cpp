/*
 * Shapes raw 64-bit draws into numbers by its own arithmetic, without the library's distributions.
 */
#include "engine/base/random.h"

#include "engine/engine.h"

namespace engine {
namespace {

struct RunGenerator : RandomGenerator {
  RunGenerator() : RandomGenerator(Engine::Current().Options().seed) {}
};

}  // namespace

// A float holds 24 bits exactly, so the result never rounds up to 1.
float RandomGenerator::Value() { return static_cast<float>(_bits() >> 40) * 0x1p-24f; }

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, as max - min can overflow an int. Range(2, 5) has a span of 3 and yields 2, 3
  // or 4.
  const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(_bits() % span));
}

Vec2 RandomGenerator::InsideUnitCircle() {
  // Redrawing what falls outside keeps the spread even.
  while (true) {
    const Vec2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (Length(point) <= 1) return point;
  }
}

Vec3 RandomGenerator::InsideUnitSphere() {
  while (true) {
    const Vec3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (Length(point) <= 1) return point;
  }
}

RandomGenerator& Random() { return PerRun<RunGenerator>(); }

}  // namespace engine
