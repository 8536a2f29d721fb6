#pragma once

// What a view can say about itself to a random test, by deriving from one of these.

namespace game {

/// The view raises the members of that enumeration.
template <class Events>
struct IntegrationTestable {
  using EventType = Events;
};

/// The view is to be left alone.
struct NonInteractable {};

}  // namespace game
