#pragma once

#include <DetourNavMeshQuery.h>

#include <optional>
#include <vector>

#include "engine/nav/nav.h"
#include "engine/nav/tile_baker.h"

namespace engine {

struct MeshPoint {
  dtPolyRef polygon = 0;
  Vec3 position = kZero;
};

/// The polygons from a start to a goal, or to the point nearest the goal that can be reached.
struct Route {
  std::vector<dtPolyRef> polygons;
  Vec3 end = kZero;
  bool complete = false;
};

/// A baked mesh and the searches over it.
class NavMesh {
 public:
  NavMesh(NavGeometry geometry, const std::vector<Shape>& obstacles);

  /// `obstacles` are all that now stand; `changed` are those that came or went.
  void Rebake(const std::vector<Shape>& changed, const std::vector<Shape>& obstacles) {
    _baker.BakeAround(changed, _mesh, obstacles);
  }

  std::optional<MeshPoint> Nearest(Vec3 point, float distance) const;
  Route FindRoute(const MeshPoint& from, const MeshPoint& to) const;
  std::vector<Vec3> Corners(Vec3 start, const Route& route) const;

  dtNavMesh& Polygons() { return _mesh; }

 private:
  TileBaker _baker;
  dtNavMesh _mesh;
  dtNavMeshQuery _query;
  dtQueryFilter _filter;
};

}  // namespace engine
