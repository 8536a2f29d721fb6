#pragma once

#include <array>
#include <limits>

#include "engine/base/math.h"

namespace engine {

/// A box along the axes. It starts out empty.
struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  bool IsEmpty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return IsEmpty() ? kZero : max - min; }

  void Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }

  /// The box around this one once it is moved by `matrix`.
  Bounds Transformed(const Mat4& matrix) const;
};

/// The space that a view-projection matrix shows.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  /// May also hold for a box just outside a corner.
  bool Touches(const Bounds& bounds) const;

 private:
  std::array<Vec4, 6> _planes;
};

}  // namespace engine
