#pragma once

#include <optional>
#include <vector>

#include "engine/nav/nav.h"

namespace drive::bot {

using namespace engine;

/// The way to the walkable point nearest to `to`, or as far as it goes.
NavPath FindWay(Vec3 from, Vec3 to);
/// The length of a way that ends within `tolerance` of `to`; nothing when there is none.
std::optional<float> WalkingDistance(Vec3 from, Vec3 to, float tolerance);
/// The same way, but bent so that a squad on it keeps as clear of the mines as it can.
NavPath FindSafeWay(Vec3 from, Vec3 to, const std::vector<Vec3>& mines);

/// The point that many metres along the path, or its end.
Vec3 PointAlong(const NavPath& path, float distance);
/// How near the path comes to any of the points, along the ground.
float Clearance(const NavPath& path, const std::vector<Vec3>& points);

/// A captain who passes a mine at this distance has his followers clear of it too.
inline constexpr float kSquadClearance = 9;

}  // namespace drive::bot
