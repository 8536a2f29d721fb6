#pragma once

#include <vector>

#include "engine/physics/space.h"

namespace engine {

/// Finds what the triggers overlap in each step, and tells both sides how that differs from the last.
class TriggerContacts {
 public:
  /// Exits first; then entries, a flying trigger's in the order it met them; then stays.
  void Update(const Space& space);

 private:
  struct Contact : ProxyPair {
    using ProxyPair::ProxyPair;

    /// How far a flying trigger had come in this step.
    float reachedAfter = 0;
    bool staysHeard = false;
  };

  void Find(const Space& space);
  void Compare();

  // All sorted by pair, but for _entered. They are members to keep their memory.
  std::vector<Contact> _current;
  std::vector<Contact> _previous;
  std::vector<Contact> _exited;
  std::vector<Contact> _entered;
  std::vector<Contact> _stayed;
};

}  // namespace engine
