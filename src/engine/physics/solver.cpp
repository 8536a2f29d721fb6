/*
 * Simulates the solid bodies in a Bullet world that holds only them and the standing colliders
 * near them. Each step admits the bodies and their surroundings as members, reusing those that
 * still fit, and drops members that were not asked for. It then simulates in one or more substeps,
 * gathers the touches, and writes velocities and poses back into the bodies it was given.
 * Velocity, gravity, friction and bounciness are copied from the Rigidbody each time, while poses
 * are read from the proxies, so the space must be synced beforehand.
 */
#include "engine/physics/solver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

// The broadphase spans from -2000 to 2000 on each axis.
constexpr float kWorldReach = 2000;
constexpr unsigned short kMaxMembers = 16384;
constexpr int kMaxSubsteps = 8;
/// Beyond its own flight, a body may be pushed this far in one step.
constexpr float kReachSlack = 0.5f;
/// Surfaces nearer than this touch.
constexpr float kTouchGap = 0.02f;

std::unique_ptr<btCollisionShape> MakeShape(const Shape& shape) {
  if (shape.kind == Shape::Kind::Box) return std::make_unique<btBoxShape>(ToBullet(shape.halfSize));
  if (shape.halfSize.y == 0) return std::make_unique<btSphereShape>(shape.radius);
  // Bullet's capsule stands along y and takes the distance between its cap centres as height, so a
  // half length of 0.5 is passed as 1.
  return std::make_unique<btCapsuleShape>(shape.radius, 2 * shape.halfSize.y);
}

// The tolerance keeps rounding in freshly computed shapes from rebuilding a member in each step.
bool IsSameSize(const Shape& a, const Shape& b) {
  constexpr float kTolerance = 1e-3f;
  return Distance(a.halfSize, b.halfSize) + std::abs(a.radius - b.radius) < kTolerance;
}

/// Layers decide, but two things that both stand still are never a pair.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const auto stands = [](btBroadphaseProxy* proxy) {
      return static_cast<btCollisionObject*>(proxy->m_clientObject)->isStaticObject();
    };
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 && !(stands(a) && stands(b));
  }
};

int SubstepsFor(const SolidBody& solid) {
  const float flight = Length(solid.body->Velocity) * Time::kFixedDelta;
  // A flight of 1 with an inner radius of 0.25 needs 4 substeps. The lower bound on the divisor
  // avoids a division by 0, and the cap is applied before the conversion to int. A resting body
  // gives 0, which Step raises to 1.
  const float steps = flight / std::max(solid.solids.front()->shape.InnerRadius(), kTouchGap);
  return CeilToInt(std::min<float>(steps, kMaxSubsteps));
}

}  // namespace

struct Solver::World {
  World() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }

  // The order of declaration matters: the dispatcher is built on the configuration, and the
  // dynamics on everything above it. Destruction runs the other way round.
  PairFilter filter;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  // Sweep and prune, because Bullet's tree broadphase orders its pairs by address.
  btAxisSweep3 broadphase{ToBullet(Vec3(-kWorldReach)), ToBullet(Vec3(kWorldReach)), kMaxMembers, nullptr, true};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

/// One body of the world, moving or, with a mass of 0, standing.
struct Solver::Member {
  Member(btDynamicsWorld& world, const Space& space, std::span<ColliderProxy* const> proxies, float mass)
      : world(world), proxy(proxies.front()), layer(proxy->layer), mass(mass) {
    const btTransform frame = Frame();
    for (const ColliderProxy* part : proxies) {
      sizes.push_back(part->shape);
      parts.push_back(MakeShape(part->shape));
      // Each part is placed relative to the first collider's frame, which makes the first part's
      // own offset none.
      compound.addChildShape(frame.inverseTimes(ToBullet(part->shape.center, part->shape.rotation)),
                             parts.back().get());
    }
    // A single collider already sits at the frame, so it can do without the compound.
    btCollisionShape* shape = parts.size() == 1 ? parts.front().get() : &compound;
    btVector3 inertia(0, 0, 0);
    // Bullet treats a body with mass 0 as static, and its inertia stays 0.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    rigid = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
    // CollectTouches gets back from a Bullet body to its proxy through this pointer. For a body of
    // several colliders it is the first one.
    rigid->setUserPointer(proxy);
    rigid->setCenterOfMassTransform(frame);
    // Bullet multiplies the two sides' values, so what stands leaves them to what moves.
    rigid->setFriction(1);
    rigid->setRestitution(1);
    // The group is the layer's own bit and the mask holds the layers it touches; PairFilter
    // compares the two.
    world.addRigidBody(rigid.get(), static_cast<int>(1u << layer), static_cast<int>(space.Contacts(layer).bits));
  }

  // The world holds a plain pointer to the rigid body, so it has to let go before the body is
  // freed.
  ~Member() { world.removeRigidBody(rigid.get()); }

  /// The first collider's centre is the centre of mass.
  btTransform Frame() const { return ToBullet(proxy->shape.center, proxy->shape.rotation); }

  // Position is left out on purpose: a member that only moved is kept, and Follow brings it along.
  bool Fits(std::span<ColliderProxy* const> proxies, float wantedMass) const {
    const auto fits = [](const ColliderProxy* part, const Shape& size) { return IsSameSize(part->shape, size); };
    return layer == proxy->layer && mass == wantedMass &&
           std::equal(proxies.begin(), proxies.end(), sizes.begin(), sizes.end(), fits);
  }

  /// True when something else has moved the object since the solver last saw it.
  bool Follow() {
    constexpr float kRounding = 1e-3f;
    const btTransform& known = rigid->getWorldTransform();
    // A quaternion and its negative are the same turn, hence the absolute value. The result grows
    // with the square of the angle, so it is held against the squared tolerance, which lets
    // through about 0.003 radians.
    const float turn = 1 - std::abs(glm::dot(FromBullet(known.getRotation()), proxy->shape.rotation));
    if (Distance(FromBullet(known.getOrigin()), proxy->shape.center) < kRounding && turn < kRounding * kRounding) {
      return false;
    }
    rigid->setCenterOfMassTransform(Frame());
    return true;
  }

  btDynamicsWorld& world;
  ColliderProxy* proxy;
  int layer;
  float mass;
  // Copies from the time of building, because the proxies' shapes may change later and Fits has to
  // notice.
  std::vector<Shape> sizes;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  btCompoundShape compound{false};
  std::unique_ptr<btRigidBody> rigid;
  // How many standing colliders were found nearby in the last step; a different number wakes the
  // body.
  std::size_t neighbours = 0;
  // Set when the member is admitted, and read and cleared by the clean-up in Step.
  bool needed = false;
};

Solver::Solver(const Space& space) : _space(space), _world(std::make_unique<World>()) {}

// Defined here because World and Member are complete types only in this file.
Solver::~Solver() = default;

std::vector<SolidTouch> Solver::Step(std::span<SolidBody> bodies) {
  // The serials of all moving solids must be known before any surroundings are gathered, or a
  // moving collider could be admitted a second time as a standing one.
  _movingSerials.clear();
  for (const SolidBody& solid : bodies) {
    for (const ColliderProxy* proxy : solid.solids) _movingSerials.push_back(proxy->serial);
  }
  std::sort(_movingSerials.begin(), _movingSerials.end());

  int substeps = 1;
  for (SolidBody& solid : bodies) {
    AdmitSurroundings(solid, Admit(solid));
    substeps = std::max(substeps, SubstepsFor(solid));
  }
  // Reading the flag also resets it, so each member has to be admitted again in the next step to
  // stay.
  const auto isSpare = [](auto& entry) { return !std::exchange(entry.second->needed, false); };
  std::erase_if(_moving, isSpare);
  std::erase_if(_standing, isSpare);

  std::vector<SolidTouch> touches;
  // Returning only after the clean-up lets the members of the last body leave the world too.
  if (bodies.empty()) return touches;
  // No body flies further than its own radius at a time, so none passes through a thin wall.
  for (int i = 0; i < substeps; ++i) {
    // With 0 as the substep limit, Bullet takes exactly one step of the given length instead of
    // splitting or saving up time itself.
    _world->dynamics.stepSimulation(Time::kFixedDelta / static_cast<float>(substeps), 0);
    // Gathering after each substep also catches a touch that begins and ends within one fixed
    // step.
    CollectTouches(touches);
  }
  // The stable sort leaves equal touches in the order found, so the earliest one and its point
  // survive. Dynamics also needs the sorted order for its binary search.
  std::stable_sort(touches.begin(), touches.end());
  touches.erase(std::unique(touches.begin(), touches.end()), touches.end());

  for (SolidBody& solid : bodies) {
    const Member& member = *_moving.at(solid.solids.front()->serial);
    solid.body->Velocity = FromBullet(member.rigid->getLinearVelocity());
    solid.body->AngularVelocity = FromBullet(member.rigid->getAngularVelocity());
    // A sleeping body keeps the pose it came with, so its object isn't moved by rounding.
    if (!member.rigid->isActive()) continue;
    // The frame still holds the pose from before the step, so this carries the object along
    // rigidly with its first collider. If the collider's centre is 1 above the object and falls
    // from 3 to 2.9, the object goes from 2 to 1.9.
    const btTransform pose =
        member.rigid->getWorldTransform() * member.Frame().inverseTimes(ToBullet(solid.position, solid.rotation));
    solid.position = FromBullet(pose.getOrigin());
    solid.rotation = glm::normalize(FromBullet(pose.getRotation()));
  }
  return touches;
}

// The member is filed under the serial of the body's first solid collider, so the list of solids
// must not be empty.
Solver::Member& Solver::Admit(SolidBody& solid) {
  const Rigidbody& body = *solid.body;
  std::unique_ptr<Member>& member = _moving[solid.solids.front()->serial];
  if (!member || !member->Fits(solid.solids, body.Mass)) {
    member = std::make_unique<Member>(_world->dynamics, _space, solid.solids, body.Mass);
  }
  member->needed = true;

  btRigidBody& rigid = *member->rigid;
  const Vec3 gravity = body.UseGravity ? Physics::kGravity : kZero;
  const bool asleep = !rigid.isActive();
  // A sleeping body that was given a velocity since has to be woken, or Bullet would not move it.
  const bool pushed = body.Velocity != kZero || body.AngularVelocity != kZero;
  const bool teleported = member->Follow();
  // Bullet puts a slow body to sleep, which is right only for one that lies on something.
  if (teleported || (asleep && pushed) || !body.UseGravity) rigid.activate();
  rigid.setLinearVelocity(ToBullet(body.Velocity));
  rigid.setAngularVelocity(ToBullet(body.AngularVelocity));
  // Adding a body to the world gives it the world's gravity, so its own is set afterwards, as an
  // acceleration and not as a force.
  rigid.setGravity(ToBullet(gravity));
  rigid.setFriction(body.Friction);
  rigid.setRestitution(body.Bounciness);
  return *member;
}

void Solver::AdmitSurroundings(const SolidBody& solid, Member& member) {
  // The absolute value widens the search equally to both sides, so a body that bounces back still
  // finds what is there.
  const Vec3 flight = glm::abs(solid.body->Velocity) * Time::kFixedDelta + kReachSlack;
  std::vector<ColliderProxy*> near;
  for (const ColliderProxy* own : solid.solids) {
    const Shape reach = Shape::Box(own->shape.center, kNoRotation, own->shape.Extents() + flight);
    _space.ForEachNear(reach.center, reach.halfSize, _space.Contacts(member.layer), [&](ColliderProxy& other) {
      if (other.collider->IsTrigger()) return;
      // Moving solids, this body's own included, already are or will be members through Admit.
      if (!std::binary_search(_movingSerials.begin(), _movingSerials.end(), other.serial)) near.push_back(&other);
    });
  }
  // Sorting by serial makes the order in which members join the world independent of how the space
  // visits them. A wall near two of the body's colliders appears twice, and the second time finds
  // the same member.
  std::sort(near.begin(), near.end(), [](const auto* a, const auto* b) { return a->serial < b->serial; });

  // Whatever comes, goes or moves beside a sleeping body wakes it.
  bool disturbed = std::exchange(member.neighbours, near.size()) != near.size();
  for (ColliderProxy* other : near) {
    std::unique_ptr<Member>& standing = _standing[other->serial];
    if (!standing || !standing->Fits({&other, 1}, 0)) {
      // A mass of 0 makes the member a standing one.
      standing = std::make_unique<Member>(_world->dynamics, _space, std::span(&other, 1), 0.f);
    }
    standing->needed = true;
    // Follow has to run for each neighbour even after one was found to have moved, which this
    // operator ensures by not stopping early.
    disturbed |= standing->Follow();
  }
  if (disturbed) member.rigid->activate();
}

void Solver::CollectTouches(std::vector<SolidTouch>& touches) const {
  for (int i = 0; i < _world->dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *_world->dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      // Bullet keeps contact points of bodies that are still slightly apart. Overlapping bodies
      // have a negative distance and pass.
      if (point.getDistance() > kTouchGap) continue;
      SolidTouch& touch = touches.emplace_back(static_cast<ColliderProxy*>(manifold.getBody0()->getUserPointer()),
                                               static_cast<ColliderProxy*>(manifold.getBody1()->getUserPointer()));
      touch.point = FromBullet(point.getPositionWorldOnB());
      // One point is enough for a manifold, since a touch tells of the pair and not of each
      // contact.
      break;
    }
  }
}

}  // namespace engine
