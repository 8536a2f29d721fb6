#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "game/level/layout/level_map.h"

namespace game {

/// The ground of a level and its surroundings, as flat-shaded triangles.
///
/// The map's cells are blurred into a weight for each kind of ground at the corners of an irregular lattice. Its
/// triangles are then cut where those weights cross each coat's threshold, so outlines are smooth curves, and every
/// pixel is drawn once, in one plain colour.
class GroundMesh {
 public:
  /// A square of the ground, small enough to be culled by.
  struct Chunk {
    Geometry plain;
    /// Cliffs and hills, which cast shadows.
    Geometry raised;
  };

  /// The map must outlive it.
  explicit GroundMesh(const LevelMap& map);

  std::vector<Chunk> BuildChunks() const;
  /// A frame of plain ground from the surroundings' rim to the horizon.
  Geometry BuildHorizon() const;

  struct Footing {
    float height;
    bool steep;
  };
  /// At the level's x and z.
  Footing FootingAt(Vec2 point) const;

 private:
  struct Layer {
    std::size_t ground;
    Coat coat;
  };
  class Facet;

  void PlaceCorner(Cell corner);
  /// Nothing rises there, or units would walk into the rock.
  bool TouchesLowGround(Vec2 cell) const;
  void Weigh(Vec2 cell, float* weights) const;
  std::size_t Index(Cell corner) const { return static_cast<std::size_t>(corner.y * _corners.x + corner.x); }
  float Weight(std::size_t corner, std::size_t ground) const { return _weights[corner * _groundCount + ground]; }

  const LevelMap& _map;
  const std::size_t _groundCount;
  /// How many the lattice has along each side.
  const Cell _corners;
  std::vector<Vec3> _positions;
  std::vector<float> _weights;
  /// Every coat of every ground, bottom first.
  std::vector<Layer> _layers;
};

}  // namespace game
