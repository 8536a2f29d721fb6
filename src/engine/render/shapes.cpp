/*
 * Builds solids and ground sheets as lists of flat faces. Box and Lathe describe a solid as rings
 * of points and leave the joining and the end caps to Loft, while Sphere just supplies a profile
 * to Lathe. Extrude instead triangulates its outline for the two ends and adds a quad along each
 * edge. Corner order matters throughout: it decides which way a face points.
 */
#include "engine/render/shapes.h"

namespace engine::Shapes {
namespace {

/// Joins rings of equally many points, bottom first, each running from +z towards +x.
Faces Loft(const std::vector<Face>& rings) {
  // The bottom ring is reversed to face down; the top one faces up as it is. There must be at
  // least one ring.
  Faces faces{{rings.front().rbegin(), rings.front().rend()}, rings.back()};
  for (std::size_t level = 0; level + 1 < rings.size(); ++level) {
    const Face& lower = rings[level];
    const Face& upper = rings[level + 1];
    for (std::size_t i = 0; i < lower.size(); ++i) {
      const std::size_t next = (i + 1) % lower.size();
      // Where a ring has shrunk to a point, as at a sphere's pole, two of these corners coincide.
      faces.push_back({lower[i], lower[next], upper[next], upper[i]});
    }
  }
  return faces;
}

/// A rectangle with its corners cut off by `cut`.
Face Octagon(float x, float y, float z, float cut) {
  // Eight points even for a cut of 0, when they coincide in pairs, because Loft needs rings of
  // equal length.
  return {{x - cut, y, z},  {x, y, z - cut},  {x, y, cut - z},  {x - cut, y, -z},
          {cut - x, y, -z}, {-x, y, cut - z}, {-x, y, z - cut}, {cut - x, y, z}};
}

// Twice the signed area, positive when a, b, c run anticlockwise.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

/// Cuts an anticlockwise outline into triangles, an ear at a time.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> outline) {
  std::vector<std::array<Vec2, 3>> triangles;
  // Starts over after each cut, since removing a corner can turn an earlier one into an ear. A
  // full pass without an ear ends the loop, so it finishes for any outline.
  for (std::size_t i = 0; outline.size() >= 3 && i < outline.size();) {
    const Vec2 a = outline[(i + outline.size() - 1) % outline.size()];
    const Vec2 b = outline[i];
    const Vec2 c = outline[(i + 1) % outline.size()];
    const auto inside = [&](Vec2 p) {
      // Points equal to a corner are passed over, or the ear's own corners would block it.
      return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
    };
    if (Turn(a, b, c) < 0 || std::ranges::any_of(outline, inside)) {
      ++i;
      continue;
    }
    triangles.push_back({a, b, c});
    outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;
  }
  return triangles;
}

}  // namespace

Faces Box(Vec3 size, float bevel) {
  const Vec3 half = size * 0.5f;
  // Keeps a large bevel from turning the box inside out: a height of 0.2 limits it to 0.1, where
  // the two middle rings meet.
  const float cut = std::min({bevel, half.x, half.y, half.z});
  return Loft({Octagon(half.x - cut, -half.y, half.z - cut, 0), Octagon(half.x, cut - half.y, half.z, cut),
               Octagon(half.x, half.y - cut, half.z, cut), Octagon(half.x - cut, half.y, half.z - cut, 0)});
}

Faces Lathe(const std::vector<Vec2>& profile, int sides) {
  std::vector<Face> rings;
  for (const Vec2 point : profile) {
    Face& ring = rings.emplace_back();
    for (int i = 0; i < sides; ++i) {
      // The half step puts a flat side, not an edge, towards +z; four sides start at 45 degrees.
      const float angle = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
      ring.emplace_back(std::sin(angle) * point.x, point.y, std::cos(angle) * point.x);
    }
  }
  return Loft(rings);
}

Faces Sphere(int sides, bool upperHalf) {
  const int bands = std::max(2, upperHalf ? (sides + 2) / 4 : (sides + 1) / 2);
  const float lowest = upperHalf ? 0 : -kPi / 2;
  std::vector<Vec2> profile;
  for (int i = 0; i <= bands; ++i) {
    const float latitude = Lerp(lowest, kPi / 2, static_cast<float>(i) / static_cast<float>(bands));
    // Rounding can make the cosine at a pole slightly negative, which would flip the ring.
    profile.emplace_back(std::max(0.f, std::cos(latitude)), std::sin(latitude));
  }
  return Lathe(profile, sides);
}

Faces Extrude(std::vector<Vec2> outline, float width) {
  float area = 0;
  // The sum is twice the outline's signed area. Triangulate needs it anticlockwise, so a negative
  // one is reversed.
  for (std::size_t i = 0; i < outline.size(); ++i) area += Turn(Vec2(0), outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0) std::ranges::reverse(outline);

  const auto left = [&](Vec2 p) { return Vec3(-width / 2, p.y, p.x); };
  const auto right = [&](Vec2 p) { return Vec3(width / 2, p.y, p.x); };
  Faces faces;
  for (const auto& [a, b, c] : Triangulate(outline)) {
    faces.push_back({left(a), left(b), left(c)});
    // Reversed against the left side, so that both face outwards.
    faces.push_back({right(c), right(b), right(a)});
  }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % outline.size()];
    faces.push_back({left(a), right(a), right(b), left(b)});
  }
  return faces;
}

Faces Ground(Vec2 size, float cell, Scatter& scatter) {
  constexpr float kJitter = 0.3f;
  const glm::ivec2 cells = glm::max(glm::ivec2(glm::round(size / cell)), 1);
  std::vector<Vec3> points;
  for (int z = 0; z <= cells.y; ++z) {
    for (int x = 0; x <= cells.x; ++x) {
      Vec2 point(x, z);
      // Border points stay put, keeping the sheet's edges straight. Inner neighbours approach by
      // at most 0.6 of a cell and so never swap places.
      if (x > 0 && x < cells.x) point.x += scatter.Signed() * kJitter;
      if (z > 0 && z < cells.y) point.y += scatter.Signed() * kJitter;
      point = (point / Vec2(cells) - 0.5f) * size;
      points.emplace_back(point.x, 0, point.y);
    }
  }

  Faces faces;
  const auto at = [&](int x, int z) { return points[z * (cells.x + 1) + x]; };
  for (int z = 0; z < cells.y; ++z) {
    for (int x = 0; x < cells.x; ++x) {
      Face quad{at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z)};
      // Splits along the shorter diagonal, avoiding slivers. Rotating by one swaps the diagonal
      // but keeps the face pointing up.
      if (Distance(quad[0], quad[2]) > Distance(quad[1], quad[3])) std::ranges::rotate(quad, quad.begin() + 1);
      faces.push_back({quad[0], quad[1], quad[2]});
      faces.push_back({quad[0], quad[2], quad[3]});
    }
  }
  return faces;
}

}  // namespace engine::Shapes
