/*
 * Compares the trigger contacts of two successive updates and broadcasts the difference to both
 * objects. Find fills the current list from the space, and Compare merges it with the previous
 * one, which works only because both are sorted by pair key. The callbacks start after all lists
 * are complete, and a pair whose collider has gone by then is skipped.
 */
#include "engine/physics/triggers.h"

#include <algorithm>

namespace engine {
namespace {

bool HearsStay(const ColliderProxy& proxy) {
  const auto components = proxy.object->GetAll<Component>();
  return std::any_of(components.begin(), components.end(), [](const auto& each) { return each->HearsTriggerStay(); });
}

/// A contact that an earlier call has ended is told to neither side; one that has begun to be told, to both.
void Tell(const ProxyPair& pair, void (Component::*call)(Collider&)) {
  if (!pair.IsLive()) return;
  Collider& first = *pair.first->collider;
  Collider& second = *pair.second->collider;
  const auto tell = [call](Collider& own, Collider& other) {
    own.object->Broadcast([&call, &other](Component& component) { (component.*call)(other); });
  };
  tell(first, second);
  tell(second, first);
}

}  // namespace

void TriggerContacts::Update(const Space& space) {
  std::swap(_current, _previous);
  Find(space);
  Compare();
  for (const Contact& contact : _exited) Tell(contact, &Component::OnTriggerExit);
  for (const Contact& contact : _entered) Tell(contact, &Component::OnTriggerEnter);
  for (const Contact& contact : _stayed) Tell(contact, &Component::OnTriggerStay);
}

void TriggerContacts::Find(const Space& space) {
  _current.clear();
  for (ColliderProxy* trigger : space.Triggers()) {
    const Shape& shape = trigger->shape;
    // Taking the sweep also clears it, so that one flight counts in one update only.
    const Vec3 sweep = std::exchange(trigger->sweep, kZero);
    const Vec3 start = shape.center - sweep;
    const bool flies = sweep != kZero;
    const Shape trail = flies ? Shape::Capsule(start, shape.center, shape.InnerRadius()) : shape;

    // The box spans the whole flight: a sweep of 4 along x with extents of 0.5 gives a half width
    // of 2.5 around the midpoint.
    const Vec3 extents = shape.Extents() + glm::abs(sweep) * 0.5f;
    space.ForEachNear(start + sweep * 0.5f, extents, space.Contacts(trigger->layer), [&](ColliderProxy& other) {
      if (other.object == trigger->object) return;
      // The trail is only as thick as the shape's inner radius, so a flying shape is also tested
      // whole where it ends up.
      if (!trail.Overlaps(other.shape) && !(flies && shape.Overlaps(other.shape))) return;
      Contact& contact = _current.emplace_back(trigger, &other);
      if (!flies) return;
      contact.reachedAfter = other.shape.Intersect({start, Normalized(sweep)}).value_or(other.shape.DistanceTo(start));
    });
  }
  // Two triggers find each other twice.
  std::sort(_current.begin(), _current.end(), [](const Contact& a, const Contact& b) {
    // The longer distance sorts first and survives the erasure: of 0 from a resting trigger and 3
    // from a flying one, 3 is kept.
    return a.key != b.key ? a.key < b.key : a.reachedAfter > b.reachedAfter;
  });
  _current.erase(std::unique(_current.begin(), _current.end()), _current.end());
}

void TriggerContacts::Compare() {
  _exited.clear();
  _entered.clear();
  _stayed.clear();
  auto old = _previous.begin();
  // With 1, 3, 4 before and 3, 5 now, 1 and 4 exit, 3 stays and 5 enters.
  for (Contact& contact : _current) {
    while (old != _previous.end() && *old < contact) _exited.push_back(*old++);
    if (old != _previous.end() && *old == contact) {
      contact.staysHeard = old++->staysHeard;
      if (contact.staysHeard) _stayed.push_back(contact);
    } else {
      // Asked only on entry and carried along afterwards, so a listener added during a contact is
      // not noticed until the pair meets anew.
      contact.staysHeard = HearsStay(*contact.first) || HearsStay(*contact.second);
      _entered.push_back(contact);
    }
  }
  _exited.insert(_exited.end(), old, _previous.end());
  std::stable_sort(_entered.begin(), _entered.end(),
                   [](const Contact& a, const Contact& b) { return a.reachedAfter < b.reachedAfter; });
}

}  // namespace engine
