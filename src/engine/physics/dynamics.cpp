/*
 * Advances the moving bodies by one fixed step and works out which touches began or ended. Step
 * applies forces and drag and copies each pose, flies the bodies without solids on their own and
 * hands the others to the solver together. Only then are poses written back to the objects,
 * ancestors first. ReportCollisions compares the touch lists of the last two steps, so it has to
 * follow Step.
 */
#include "engine/physics/dynamics.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr float kStep = Time::kFixedDelta;

// A root has depth 0, its child 1, and so on down.
int DepthOf(const Object& object) { return object.Parent() ? DepthOf(*object.Parent()) + 1 : 0; }

void Tell(const SolidTouch& touch, void (Component::*call)(const Collision&)) {
  if (!touch.IsLive()) return;
  Collider& first = *touch.first->collider;
  Collider& second = *touch.second->collider;
  const auto tell = [&](Collider& own, Collider& other) {
    // The body may sit on an ancestor of the collider; without one, the collider's own object is
    // told.
    const Ref<Rigidbody> body = own.object->GetInParent<Rigidbody>();
    (body ? body->object : own.object)->Broadcast([&](Component& each) { (each.*call)({other, touch.point}); });
  };
  tell(first, second);
  tell(second, first);
}

}  // namespace

void Dynamics::Add(Rigidbody& body) {
  const int depth = DepthOf(*body.object);
  // The upper bound keeps the entries sorted by depth, with bodies of equal depth in the order
  // they were added.
  _entries.insert(std::ranges::upper_bound(_entries, depth, {}, &Entry::depth), {&body, depth});
}

void Dynamics::Remove(Rigidbody& body) {
  std::erase_if(_entries, [&](const Entry& entry) { return entry.body == &body; });
}

std::vector<Ref<Collider>> Dynamics::CollidersOf(const Rigidbody& body) {
  auto colliders = body.object->GetAllInChildren<Collider>(Inactive::Include);
  // A collider below a nested Rigidbody finds that one first and so belongs to it, not to this
  // body.
  std::erase_if(colliders, [&](const Ref<Collider>& each) { return each->object->GetInParent<Rigidbody>() != &body; });
  return colliders;
}

void Dynamics::Step() {
  std::vector<SolidBody> flights;
  std::vector<SolidBody> solids;
  flights.reserve(_entries.size());
  for (Entry& entry : _entries) {
    Accelerate(*entry.body);
    SolidBody& flight = flights.emplace_back(Prepare(entry));
    if (flight.solids.empty()) {
      Fly(flight);
    } else {
      // The solver gets a copy and writes the new pose there. The entry left in flights still
      // shows by its solids which bodies took this path.
      solids.push_back(flight);
    }
  }

  if (!solids.empty()) {
    _space.Sync();
    if (!_solver) _solver = std::make_unique<Solver>(_space);
  }
  // Once made, the solver also runs without solid bodies, so that the touch list empties and the
  // last touches get their exit.
  if (_solver) _previousTouches = std::exchange(_touches, _solver->Step(solids));

  // The solid bodies were pushed in entry order, so one iterator that advances only on them stays
  // in step with the entries.
  auto solved = solids.begin();
  for (std::size_t i = 0; i < _entries.size(); ++i)
    Move(_entries[i], flights[i].solids.empty() ? flights[i] : *solved++);
}

void Dynamics::ReportCollisions() {
  const auto isIn = [](const std::vector<SolidTouch>& all, const SolidTouch& touch) {
    // The search relies on the solver returning its touches sorted.
    return std::binary_search(all.begin(), all.end(), touch);
  };
  for (const SolidTouch& touch : _previousTouches) {
    if (!isIn(_touches, touch)) Tell(touch, &Component::OnCollisionExit);
  }
  for (const SolidTouch& touch : _touches) {
    if (!isIn(_previousTouches, touch)) Tell(touch, &Component::OnCollisionEnter);
  }
}

void Dynamics::Accelerate(Rigidbody& body) {
  // Taking the force also clears it, so it acts in one step only.
  body.Velocity += std::exchange(body._force, kZero) / body.Mass * kStep;
  // The clamp makes a very strong drag stop the body instead of reversing it.
  body.Velocity *= Clamp01(1 - body.Drag * kStep);
  body.AngularVelocity *= Clamp01(1 - body.AngularDrag * kStep);
}

SolidBody Dynamics::Prepare(Entry& entry) {
  const Object& object = *entry.body->object;
  SolidBody flight{entry.body, {}, object.Position(), object.Rotation()};
  if (!entry.colliders) entry.colliders = CollidersOf(*entry.body);
  for (const Ref<Collider>& collider : *entry.colliders) {
    // The list is kept between steps, so dead, disabled and trigger colliders are sorted out anew
    // each time.
    if (collider && collider->_proxy && !collider->IsTrigger()) flight.solids.push_back(collider->_proxy);
  }
  return flight;
}

void Dynamics::Fly(SolidBody& flight) {
  Rigidbody& body = *flight.body;
  // Solid bodies get their gravity from the solver; adding it in Accelerate would count it twice
  // for them.
  if (body.UseGravity) body.Velocity += Physics::kGravity * kStep;
  flight.position += body.Velocity * kStep;
  const Vec3 axis = Normalized(body.AngularVelocity);
  if (axis == kZero) return;
  // The turn is multiplied from the left because the angular velocity is about the world's axes.
  flight.rotation = glm::normalize(glm::angleAxis(Length(body.AngularVelocity) * kStep, axis) * flight.rotation);
}

void Dynamics::Move(const Entry& entry, const SolidBody& flight) {
  Object& object = *entry.body->object;
  // The sweep has to be measured before the object is moved. Prepare has filled the collider list
  // used below.
  const Vec3 sweep = flight.position - object.Position();
  if (flight.rotation != object.Rotation()) object.SetRotation(flight.rotation);
  if (sweep == kZero) return;
  object.SetPosition(flight.position);
  for (const Ref<Collider>& collider : *entry.colliders) {
    if (collider && collider->_proxy && collider->IsTrigger()) collider->_proxy->sweep = sweep;
  }
}

}  // namespace engine
