#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/space.h"

namespace engine {

/// A moving body that has solid colliders, as the solver is handed it for one step.
struct SolidBody {
  Rigidbody* body;
  /// Never empty. The first stands for the body in its touches.
  std::vector<ColliderProxy*> solids;
  /// The object's pose before the step, and after it.
  Vec3 position;
  Quat rotation;
};

struct SolidTouch : ProxyPair {
  using ProxyPair::ProxyPair;

  Vec3 point = kZero;
};

/// Bullet's rigid-body world. It holds only the moving bodies and what stands within their reach, so that a step
/// costs the same in a level of any size.
class Solver {
 public:
  explicit Solver(const Space& space);
  ~Solver();

  /// Moves the bodies on by one fixed step and updates their velocities. Gives what touched, sorted by pair.
  std::vector<SolidTouch> Step(std::span<SolidBody> bodies);

 private:
  struct World;
  struct Member;

  Member& Admit(SolidBody& solid);
  void AdmitSurroundings(const SolidBody& solid, Member& member);
  void CollectTouches(std::vector<SolidTouch>& touches) const;

  const Space& _space;
  std::unique_ptr<World> _world;
  /// By the serial of the proxy that each stands for.
  std::map<std::uint32_t, std::unique_ptr<Member>> _moving;
  std::map<std::uint32_t, std::unique_ptr<Member>> _standing;
  std::vector<std::uint32_t> _movingSerials;
};

}  // namespace engine
