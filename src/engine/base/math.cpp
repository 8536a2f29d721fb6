/*
 * Provides turns, interpolation and smoothing on top of glm. Inputs without a direction, or that
 * would divide by zero, are caught and give a plain result such as the target, zero or no
 * rotation.
 */
#include "engine/base/math.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-5f;

// Evaluates the spring's closed formula rather than stepping it, so frame length barely affects
// the path. From 1 to 0 at rest, with smoothTime 1 and deltaTime 0.5, stiffness is 2 and push 1,
// leaving 2 * 0.368 = 0.736. Past the target it snaps to it and stops.
template <class T>
T Spring(T from, T to, T& velocity, float smoothTime, float deltaTime) {
  if (deltaTime <= 0) return from;
  const float stiffness = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-stiffness * deltaTime);
  const T offset = from - to;
  const T push = (velocity + offset * stiffness) * deltaTime;
  const T remaining = (offset + push) * decay;
  const bool overshot = glm::dot(offset, remaining) < 0;
  velocity = overshot ? T(0) : (velocity - push * stiffness) * decay;
  return overshot ? to : to + remaining;
}

}  // namespace

Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  return Distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  // With maxDegrees at 0 or more, an angle of 0 returns before the division.
  return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
  return Spring(from, to, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
  return Spring(from, to, velocity, smoothTime, deltaTime);
}

float WrapAngle(float degrees) {
  // -30 becomes 330. A tiny negative angle can round to 360 itself, which the range check turns
  // into 0.
  const float wrapped = degrees - 360 * std::floor(degrees / 360);
  return wrapped >= 0 && wrapped < 360 ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
  // From 10 to 350 wraps to 340 and so gives -20.
  const float delta = WrapAngle(to - from);
  return delta > 180 ? delta - 360 : delta;
}

float Angle(Vec3 a, Vec3 b) {
  if (Length(a) < kTiny || Length(b) < kTiny) return 0;
  // Stays accurate near 0 and 180 degrees, where an arc cosine would not.
  return std::atan2(Length(Cross(a, b)), Dot(a, b)) * kRadToDeg;
}

float Angle(Quat a, Quat b) {
  const Quat turn = glm::conjugate(a) * b;
  // q and -q are the same rotation; the absolute w picks the shorter turn.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == kZero ? kNoRotation : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat FromEuler(Vec3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  const Vec3 right = axes[0], up = axes[1], forward = axes[2];
  const float level = std::hypot(forward.x, forward.z);
  // Looking straight up or down, yaw and roll turn about one axis: it all counts as yaw.
  const bool upright = level < 1e-4f;
  // forward is (sin yaw * cos pitch, -sin pitch, cos yaw * cos pitch), so level is the cosine of
  // the pitch.
  const Vec3 radians(std::atan2(-forward.y, level),
                     upright ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z),
                     upright ? 0 : std::atan2(right.y, up.y));
  // Rounding must not turn an angle of 0 into one of 359.9999.
  const auto degrees = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : WrapAngle(angle * kRadToDeg); };
  return {degrees(radians.x), degrees(radians.y), degrees(radians.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == kZero) return kNoRotation;
  Vec3 x = Normalized(Cross(up, z));
  // up is zero or parallel to z: take kRight less its part along z, or, when z itself is near
  // kRight, a cross product that cannot vanish.
  if (x == kZero) x = std::abs(z.x) < 0.9f ? Normalized(kRight - z * z.x) : Normalized(Cross(kUp, z));
  return glm::quat_cast(glm::mat3(x, Cross(z, x), z));
}

}  // namespace engine
