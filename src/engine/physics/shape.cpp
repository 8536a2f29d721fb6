/*
 * Measures boxes, spheres and capsules against points, rays and each other. A shape is treated as
 * a core, either a box or a segment, grown by its radius: distances are taken to the core and the
 * radius is subtracted afterwards. Points and rays are first brought into the shape's local space,
 * while pairs without a sphere go to Bullet's GJK solver.
 */
#include "engine/physics/shape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <limits>

#include "engine/physics/bullet_math.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-9f;
constexpr float kNever = std::numeric_limits<float>::infinity();

bool IsSphere(const Shape& shape) { return shape.kind == Shape::Kind::Round && shape.halfSize.y == 0; }

// For a unit quaternion the conjugate is the inverse rotation.
Vec3 ToLocal(const Shape& shape, Vec3 point) { return glm::conjugate(shape.rotation) * (point - shape.center); }

/// A segment is a box with two sides of length 0, so one measure serves every pair.
float DistanceBetweenCores(const Shape& a, const Shape& b) {
  btBoxShape first(ToBullet(a.halfSize));
  btBoxShape second(ToBullet(b.halfSize));
  // Bullet gives shapes a margin by default; without it the result is the distance between the
  // cores themselves.
  first.setMargin(0);
  second.setMargin(0);
  // Measured around a's centre, where floats are finest.
  const Vec3 offset = b.center - a.center;
  btGjkEpaSolver2::sResults nearest;
  const bool apart = btGjkEpaSolver2::Distance(&first, ToBullet(kZero, a.rotation), &second,
                                               ToBullet(offset, b.rotation), ToBullet(kUp), nearest);
  // The solver reports failure when the cores overlap, which counts as distance 0.
  return apart ? nearest.distance : 0;
}

// Bullet casts rays at convex shapes by iteration, which is a centimetre out; these are exact.

float EnterBox(Vec3 origin, Vec3 direction, Vec3 halfSize) {
  float enter = 0;
  float leave = kNever;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces either misses for good or is not limited by them; dividing
    // by its direction would give no usable number.
    if (std::abs(direction[axis]) < kTiny) {
      if (std::abs(origin[axis]) > halfSize[axis]) return kNever;
      continue;
    }
    // This is the face the ray leaves by, and its opposite is the one it enters by. From x = -5
    // towards +x with a half size of 1, it enters at 4 and leaves at 6. The ray hits if the latest
    // entry is not after the earliest exit.
    const float face = std::copysign(halfSize[axis], direction[axis]);
    enter = std::max(enter, (-face - origin[axis]) / direction[axis]);
    leave = std::min(leave, (face - origin[axis]) / direction[axis]);
  }
  return enter <= leave ? enter : kNever;
}

/// For a sphere at zero; or, with the y of both vectors dropped, an endless cylinder.
float EnterRound(Vec3 origin, Vec3 direction, float radius) {
  // With y dropped the direction is shorter than 1; dividing by its squared length keeps the
  // result a distance along the full ray. From x = -3 with an x direction of 0.6 and radius 1,
  // closest is 5 and the entry is 5 - 1.67 = 3.33, where x is -1.
  const float pace = Dot(direction, direction);
  if (pace < kTiny) return kNever;
  const float closest = -Dot(origin, direction) / pace;
  const Vec3 miss = origin + direction * closest;
  const float inside = radius * radius - Dot(miss, miss);
  if (inside < 0) return kNever;
  const float enter = closest - std::sqrt(inside / pace);
  return enter >= 0 ? enter : kNever;
}

float EnterCapsule(Vec3 origin, Vec3 direction, Vec3 end, float radius) {
  // A hit on the endless cylinder counts only between the segment's ends. Otherwise the ray can
  // only enter through one of the two caps, and the nearer is taken.
  const float side = EnterRound(WithY(origin, 0), WithY(direction, 0), radius);
  if (side != kNever && std::abs(origin.y + direction.y * side) <= end.y) return side;
  return std::min(EnterRound(origin - end, direction, radius), EnterRound(origin + end, direction, radius));
}

}  // namespace

Shape Shape::Capsule(Vec3 from, Vec3 to, float radius) {
  const Vec3 axis = Normalized(to - from);
  // Ends that coincide give no axis to turn to.
  if (axis == kZero) return Sphere(from, radius);
  return {Kind::Round, (from + to) * 0.5f, Quat(kUp, axis), kUp * Distance(from, to) * 0.5f, radius};
}

Vec3 Shape::Extents() const {
  if (IsSphere(*this)) return Vec3(radius);
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // Adds up how far each turned half axis reaches along the world's axes. Half sizes (1, 2, 3)
  // turned by 90 degrees about z give (2, 1, 3).
  return glm::abs(axes[0]) * halfSize.x + glm::abs(axes[1]) * halfSize.y + glm::abs(axes[2]) * halfSize.z + radius;
}

float Shape::InnerRadius() const { return std::min({halfSize.x, halfSize.y, halfSize.z}) + radius; }

float Shape::DistanceTo(Vec3 point) const {
  const Vec3 local = ToLocal(*this, point);
  // Clamping finds the nearest point of the core, for a segment as well as for a box.
  return std::max(0.f, Distance(local, glm::clamp(local, -halfSize, halfSize)) - radius);
}

bool Shape::Overlaps(const Shape& other) const {
  if (IsSphere(*this)) return other.DistanceTo(center) <= radius;
  if (IsSphere(other)) return DistanceTo(other.center) <= other.radius;
  // Bounding boxes that lie apart rule out an overlap cheaply, before the costly GJK measure.
  if (glm::any(glm::greaterThan(glm::abs(center - other.center), Extents() + other.Extents()))) return false;
  return DistanceBetweenCores(*this, other) <= radius + other.radius;
}

std::optional<float> Shape::Intersect(const Ray& ray) const {
  // A ray that starts on the surface counts as starting inside.
  if (DistanceTo(ray.origin) == 0) return std::nullopt;
  const Vec3 origin = ToLocal(*this, ray.origin);
  const Vec3 direction = glm::conjugate(rotation) * ray.direction;
  const float distance =
      kind == Kind::Box ? EnterBox(origin, direction, halfSize) : EnterCapsule(origin, direction, halfSize, radius);
  return distance == kNever ? std::nullopt : std::optional(distance);
}

}  // namespace engine
