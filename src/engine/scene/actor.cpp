/*
 * Starts coroutines and event listeners on behalf of an owner and ends them when it is destroyed.
 * Each fiber and listener is handed the owner's lease, whose use count tells whether any is still
 * out. Dispatchers hold listeners by shared pointer and the actor only by weak pointer; a listener
 * whose dispatcher is null has been removed.
 */
#include "engine/scene/actor.h"

#include "engine/ioc/listener.h"
#include "engine/scene/fiber.h"

namespace engine {
namespace {

Routine CallAfter(double seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace

Actor::~Actor() {
  StopAllRoutines();
  UnlistenAll();
}

RoutineHandle Actor::Start(Routine routine) {
  if (!CanRunRoutines()) return {};
  // Handles of ended routines are dropped here, so the list does not grow with every start.
  std::erase_if(_routines, [](const RoutineHandle& started) { return !started.IsRunning(); });
  const auto fiber = Fiber::Make(std::move(routine), _lease, typeid(*this));
  // Recorded before the first step, so that StopAllRoutines reaches the routine even when called
  // from that step.
  _routines.emplace_back(fiber);
  fiber->Resume();
  return RoutineHandle(fiber);
}

RoutineHandle Actor::After(double seconds, std::function<void()> action) {
  return Start(CallAfter(seconds, std::move(action)));
}

void Actor::StopAllRoutines() {
  // The list is emptied first, so whatever stopping sets off cannot change the vector being
  // walked.
  for (const RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
}

void Actor::AddListener(Dispatcher& dispatcher, EventKey key, std::function<void(const Event&)> handler) {
  const auto listener =
      std::make_shared<Listener>(Listener{&dispatcher, key, ++Listener::NewestSerial(), std::move(handler), _lease});
  dispatcher._listeners.push_back(listener);
  std::erase_if(_listening, [](const auto& earlier) { return earlier.expired(); });
  _listening.push_back(listener);
}

void Actor::Unlisten(EventSource source, EventKey key) {
  for (const auto& listening : _listening) {
    const auto listener = listening.lock();
    if (!listener || listener->dispatcher != source.dispatcher || listener->key != key) continue;
    // Clearing the dispatcher keeps a later Unlisten from removing the listener twice.
    std::erase(std::exchange(listener->dispatcher, nullptr)->_listeners, listener);
  }
}

bool Actor::IsListening(EventSource source, EventKey key) const {
  return std::any_of(_listening.begin(), _listening.end(), [&](const auto& listening) {
    const auto listener = listening.lock();
    return listener && listener->dispatcher == source.dispatcher && listener->key == key;
  });
}

void Actor::UnlistenAll() {
  for (const auto& listening : std::exchange(_listening, {})) {
    const auto listener = listening.lock();
    if (listener && listener->dispatcher)
      std::erase(std::exchange(listener->dispatcher, nullptr)->_listeners, listener);
  }
}

}  // namespace engine
