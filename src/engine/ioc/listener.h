#pragma once

#include "engine/ioc/event.h"

namespace engine {

/// Joins an actor to a dispatcher, which owns it. Internal to the engine.
struct Listener {
  /// The stamp of the listener added last.
  static std::uint64_t& NewestSerial();

  Dispatcher* dispatcher;  ///< Null once removed.
  EventKey key;
  std::uint64_t serial;
  std::function<void(const Event&)> handler;
  std::shared_ptr<void> lease;
};

}  // namespace engine
