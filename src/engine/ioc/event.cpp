/*
 * Delivers events to listeners from a copied list, so that handlers may change the listeners or
 * even destroy the dispatcher midway.
 */
#include "engine/ioc/event.h"

#include "engine/engine.h"
#include "engine/ioc/listener.h"

namespace engine {

PayloadError::PayloadError(TypeId wanted, TypeId held)
    : std::logic_error(
          fmt::format("expected a payload of type {}, found {}", wanted->name, held ? held->name : "none")) {}

std::uint64_t& Listener::NewestSerial() {
  // One counter serves all dispatchers, so a serial read at dispatch also bounds the listeners of
  // other contexts.
  static std::uint64_t serial = 0;
  return serial;
}

Dispatcher::~Dispatcher() {
  for (const auto& listener : _listeners) listener->dispatcher = nullptr;
}

void Dispatcher::Dispatch(EventKey key, Payload payload) {
  Route(Event(key, std::move(payload)), Listener::NewestSerial());
}

void Dispatcher::Notify(const Event& event, Serial newest) {
  std::vector<std::shared_ptr<Listener>> due;
  for (const auto& listener : _listeners) {
    if (listener->key == event.key && listener->serial <= newest) due.push_back(listener);
  }
  for (const auto& listener : due) {
    // Cleared when the dispatcher dies, which ends the deliveries still due.
    if (listener->dispatcher) listener->handler(event);
  }
}

}  // namespace engine
