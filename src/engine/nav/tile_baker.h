#pragma once

#include <vector>

#include "engine/physics/shape.h"

class dtNavMesh;

namespace engine {

/// What a mesh is baked from.
struct NavGeometry {
  /// Boxes, whose tops are walked on.
  std::vector<Shape> floors;
  std::vector<Shape> blockers;
  float agentRadius = 0;
  float agentHeight = 0;
  float cellSize = 0;
};

/// Cuts the ground into square tiles and bakes each with Recast, so that an obstacle costs only the tiles under it.
class TileBaker {
 public:
  /// Needs at least one floor.
  explicit TileBaker(NavGeometry geometry);

  /// Sets the mesh up for this grid and bakes every tile. Throws when the ground is too large for one mesh.
  void BakeAll(dtNavMesh& mesh, const std::vector<Shape>& obstacles) const;
  /// Bakes again the tiles that any of `changed` can affect, each once.
  void BakeAround(const std::vector<Shape>& changed, dtNavMesh& mesh, const std::vector<Shape>& obstacles) const;

 private:
  struct Tile;

  void BakeTile(glm::ivec2 place, dtNavMesh& mesh, const std::vector<Shape>& obstacles) const;

  NavGeometry _geometry;
  Vec3 _min;
  Vec3 _max;
  float _tileSize;
  int _borderCells;
  glm::ivec2 _tileCount;
};

}  // namespace engine
