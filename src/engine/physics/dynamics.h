#pragma once

#include <memory>
#include <vector>

#include "engine/physics/solver.h"

namespace engine {

/// The bodies that move. One without a solid collider can bounce off nothing, and flies without the solver.
class Dynamics {
 public:
  explicit Dynamics(Space& space) : _space(space) {}

  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  void Step();
  /// Tells both sides of each touch that the last step began or ended.
  void ReportCollisions();

  /// The colliders that move with a body, live or not.
  static std::vector<Ref<Collider>> CollidersOf(const Rigidbody& body);

 private:
  struct Entry {
    Rigidbody* body;
    /// Ancestors are moved first, or they would carry a body on after its own step.
    int depth = 0;
    /// Gathered at its first step.
    std::optional<std::vector<Ref<Collider>>> colliders;
  };

  static void Accelerate(Rigidbody& body);
  static void Fly(SolidBody& flight);
  static SolidBody Prepare(Entry& entry);
  static void Move(const Entry& entry, const SolidBody& flight);

  Space& _space;
  std::vector<Entry> _entries;
  /// Made for the first solid body.
  std::unique_ptr<Solver> _solver;
  std::vector<SolidTouch> _touches;
  std::vector<SolidTouch> _previousTouches;
};

}  // namespace engine
