#pragma once

#include <optional>
#include <vector>

#include "engine/physics/shape.h"
#include "engine/scene/object.h"

namespace engine {

enum class PathStatus { None, Partial, Complete };

struct NavPath {
  /// None: an end lies off the mesh. Partial: the corners end as near to the goal as one can get.
  PathStatus status = PathStatus::None;
  /// From the start to the end, both included.
  std::vector<Vec3> corners;

  float Length() const;
};

/// Questions to the navigation mesh. Without one, nothing is found.
namespace Nav {

/// The nearest walkable point within `distance`.
std::optional<Vec3> NearestPoint(Vec3 point, float distance);
NavPath FindPath(Vec3 from, Vec3 to);

}  // namespace Nav

/// Bakes the navigation mesh as it wakes, from the solid colliders of its scene that have no Rigidbody, NavAgent or
/// NavObstacle beside them. There is one mesh at a time: the newest surface's, until that is destroyed.
class NavSurface : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnAwake() override;
  void OnDestroy() override;

  /// The tops of the boxes on these layers are walked on.
  LayerMask Walkable;
  /// Colliders on these layers are walked around.
  LayerMask Blocking;
  /// How far the mesh keeps from walls and edges.
  float AgentRadius = 0.5f;
  /// The headroom that a walker needs.
  float AgentHeight = 3;
  float CellSize = 0.5f;
};

/// Cuts a box out of the mesh while it is live, where its object stood when it was enabled.
class NavObstacle : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// In the object's space.
  Vec3 Center = kZero;
  Vec3 Size = kOne;
};

/// Walks its object over the mesh and around other agents. When enabled, or moved by anything else, it snaps to the
/// mesh if that is near. Disabling it forgets the destination.
class NavAgent : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Metres a second.
  float Speed = 3.5f;
  float Acceleration = 40;
  /// Degrees a second that it turns to face the way it walks; 0 leaves turning to the game.
  float AngularSpeed = 1000;
  /// Metres, whatever the object's scale.
  float Radius = 0.6f;

  /// Heads for the nearest point of the mesh, or as near to it as it can get. Ignored, and false, while the agent is
  /// disabled or off the mesh.
  bool SetDestination(Vec3 point);
  /// Where it is heading; nothing once it has arrived.
  std::optional<Vec3> Destination() const { return _destination; }
  Vec3 Velocity() const { return _velocity; }
  bool IsOnMesh() const { return _slot >= 0; }

 private:
  friend class Crowd;

  int _slot = -1;
  std::optional<Vec3> _destination;
  Vec3 _velocity = kZero;
  /// Where the agent last left its object.
  Vec3 _position = kZero;
};

}  // namespace engine
