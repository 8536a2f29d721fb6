/*
 * Fits an axis-aligned box around a transformed one, and tests boxes against the six planes of a
 * view-projection matrix.
 */
#include "engine/render/bounds.h"

namespace engine {

Bounds Bounds::Transformed(const Mat4& matrix) const {
  if (IsEmpty()) return {};
  const Vec3 center = matrix * Vec4(Center(), 1);
  const Vec3 half = (max - min) * 0.5f;
  const Vec3 reach =
      glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y + glm::abs(Vec3(matrix[2])) * half.z;
  return {center - reach, center + reach};
}

Frustum::Frustum(const Mat4& viewProjection) {
  const Mat4 rows = glm::transpose(viewProjection);
  // Clip space keeps -w <= x <= w, so each sum or difference of rows is a plane facing inwards.
  // Only signs matter, hence no normalizing.
  _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::Touches(const Bounds& bounds) const {
  if (bounds.IsEmpty()) return false;
  const Vec3 center = bounds.Center();
  const Vec3 half = bounds.max - center;
  // The last term reaches the corner farthest along the plane's normal.
  return std::ranges::all_of(
      _planes, [&](Vec4 plane) { return Dot(plane, center) + plane.w + Dot(glm::abs(Vec3(plane)), half) >= 0; });
}

}  // namespace engine
