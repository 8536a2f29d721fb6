/*
 * Answers where the nearest walkable point is and which way leads to a goal, over the tiles that
 * the baker writes into the mesh. Nearest() turns a position into a MeshPoint, FindRoute() joins
 * two of those by polygons, and Corners() pulls the route tight into points to walk through.
 */
#include "engine/nav/nav_mesh.h"

#include <array>
#include <cfloat>

namespace engine {
namespace {

constexpr int kSearchNodes = 8192;
constexpr int kLongestRoute = 1024;

}  // namespace

NavMesh::NavMesh(NavGeometry geometry, const std::vector<Shape>& obstacles) : _baker(std::move(geometry)) {
  _baker.BakeAll(_mesh, obstacles);
  // The query keeps a pointer to the mesh, so Rebake() can swap tiles under it without another
  // init.
  _query.init(&_mesh, kSearchNodes);
}

std::optional<MeshPoint> NavMesh::Nearest(Vec3 point, float distance) const {
  // The search widens step by step: the answer usually lies straight below, however far one may look.
  for (float reach = std::min(distance, 1.f);; reach = std::min(distance, reach * 3)) {
    // Only the sideways reach grows; the height is searched in full from the start. A distance of
    // 5 is tried as 1, 3 and 5.
    const Vec3 extents(reach, distance, reach);
    MeshPoint found;
    _query.findNearestPoly(&point.x, &extents.x, &_filter, &found.polygon, &found.position.x);
    // Detour picks polygons by their bounding boxes, so its point may lie outside the reach while
    // a nearer one was never looked at. Such a hit is refused until the search is wider.
    const bool inReach =
        Length(WithY(found.position - point, 0)) <= reach && Distance(found.position, point) <= distance;
    if (found.polygon != 0 && inReach) return found;
    if (!(reach < distance)) return std::nullopt;
  }
}

Route NavMesh::FindRoute(const MeshPoint& from, const MeshPoint& to) const {
  std::array<dtPolyRef, kLongestRoute> polygons;
  int count = 0;
  // The search measures between the middles of edges, and would bend even a way that lies open.
  float reached = 0;
  Vec3 wallNormal;
  _query.raycast(from.polygon, &from.position.x, &to.position.x, &_filter, &reached, &wallNormal.x, polygons.data(),
                 &count, kLongestRoute);
  // FLT_MAX means that the ray met no wall. It ignores height, though, and may end on a floor
  // above or below the goal, so the last polygon is compared too.
  if (reached != FLT_MAX || count == 0 || polygons[count - 1] != to.polygon) {
    _query.findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &_filter, polygons.data(), &count,
                    kLongestRoute);
  }
  // A route always holds at least one polygon, which Crowd::Lead relies on when it reads the last.
  if (count == 0) return {{from.polygon}, from.position, false};

  Route route{{polygons.begin(), polygons.begin() + count}, to.position, polygons[count - 1] == to.polygon};
  // The goal lies outside a partial route, so the end is pulled back onto the last polygon
  // reached.
  if (!route.complete) _query.closestPointOnPoly(route.polygons.back(), &to.position.x, &route.end.x, nullptr);
  return route;
}

std::vector<Vec3> NavMesh::Corners(Vec3 start, const Route& route) const {
  std::vector<Vec3> corners(route.polygons.size() + 2);
  int count = 0;
  _query.findStraightPath(&start.x, &route.end.x, route.polygons.data(), static_cast<int>(route.polygons.size()),
                          &corners[0].x, nullptr, nullptr, &count, static_cast<int>(corners.size()));
  corners.resize(static_cast<std::size_t>(count));
  return corners;
}

}  // namespace engine
