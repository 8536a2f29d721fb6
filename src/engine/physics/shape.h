#pragma once

#include <optional>

#include "engine/base/math.h"

namespace engine {

/// A convex volume in world space: a box, or all points within `radius` of a segment along the local y axis.
struct Shape {
  enum class Kind { Box, Round };

  static Shape Box(Vec3 center, Quat rotation, Vec3 halfSize) { return {Kind::Box, center, rotation, halfSize, 0}; }
  static Shape Sphere(Vec3 center, float radius) { return {Kind::Round, center, kNoRotation, kZero, radius}; }
  static Shape Capsule(Vec3 from, Vec3 to, float radius);

  /// Half the size of the axis-aligned box around it.
  Vec3 Extents() const;
  /// The radius of the largest sphere inside it.
  float InnerRadius() const;
  /// 0 for a point inside.
  float DistanceTo(Vec3 point) const;
  bool Overlaps(const Shape& other) const;
  /// How far along the ray it is entered. Nothing for a miss, or for a ray that starts inside.
  std::optional<float> Intersect(const Ray& ray) const;

  Kind kind = Kind::Round;
  Vec3 center = kZero;
  Quat rotation = kNoRotation;
  Vec3 halfSize = kZero;  ///< Of the box, or of the segment: (0, half its length, 0).
  float radius = 0;
};

}  // namespace engine
