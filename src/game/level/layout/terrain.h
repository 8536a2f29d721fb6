#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/level/layout/level_map.h"

namespace game {

class GroundMesh;

/// Models that are strewn over the cells whose symbol names the set. They are for the eye alone.
struct ScatterSet {
  struct Item {
    Mesh model;
    /// Its share of the picks.
    float weight = 1;
    /// The least and the most.
    Vec2 scale{0.85f, 1.15f};
    /// The least and the most, in degrees.
    Vec2 yaw{0, 360};

    void Describe(Fields& fields);
  };

  std::vector<Item> items;
  /// How many fall on a cell, on average.
  float perCell = 1;
  /// From 0, evenly, to 1, in drifts with bare stretches between them.
  float clump = 0;
  /// Cells beyond the drawing's edge over which it thins out to nothing; 0 fills the surroundings.
  int reach = 0;
  bool shadow = true;

  void Describe(Fields& fields);
};

/// Makes a level's ground and scenery, as its children, when it wakes. Its own MeshRenderer gets the far ground.
class Terrain : public Component {
 public:
  /// Content: "Plan", a level laid over its environment, and "Dressed", the objects below which every model without
  /// a material takes the environment's.
  void Describe(Fields& fields) override;
  void OnAwake() override;

  const LevelMap& Map() const { return *_map; }

 private:
  void Dress() const;
  void AddGround(Geometry geometry, bool castsShadow) const;
  void Scatter(const ScatterSet& set, Cell cell, const GroundMesh& ground, RandomGenerator& random) const;

  std::optional<LevelMap> _map;
  std::map<std::string, ScatterSet> _scatter;
  Material _material;
  std::vector<Ref<Object>> _dressed;
};

}  // namespace game
