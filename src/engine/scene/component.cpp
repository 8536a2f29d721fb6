/*
 * Passes changes of a component's state on to the World and calls its operations by name.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  // Before waking, only the flag is kept.
  if (_awake) World::Get().SyncLive(*this);
}

void Component::Destroy() { World::Get().Doom(*this); }

// Being disabled does not matter here, but an inactive object does.
bool Component::CanRunRoutines() const { return !_dead && object && object->IsActive(); }

// The first operation of that name wins.
bool Component::Invoke(std::string_view operation, const Payload& argument) {
  for (const auto& [name, call] : _operations) {
    if (name != operation) continue;
    call(argument);
    return true;
  }
  return false;
}

bool Component::HasOperation(std::string_view operation) const {
  return std::any_of(_operations.begin(), _operations.end(),
                     [&](const auto& named) { return named.first == operation; });
}

}  // namespace engine
