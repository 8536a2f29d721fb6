#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/callable.h"
#include "engine/base/ref.h"
#include "engine/ioc/event.h"
#include "engine/scene/routine.h"

namespace engine {

/// Where to listen: a dispatcher, or a handle to something that is one, such as a view.
struct EventSource {
  EventSource(Dispatcher& source) : dispatcher(&source) {}
  template <class T>
  EventSource(const Ref<T>& source) : dispatcher(&*source.template As<Dispatcher>()) {}

  Dispatcher* dispatcher;
};

/// Owns routines, listeners and callbacks, all of which end with it. Components, mediators, commands and services
/// are actors.
class Actor : public Tracked {
 public:
  ~Actor() override;

  /// Runs the routine up to its first wait before returning. An exception that leaves it is logged and ends it alone.
  RoutineHandle Start(Routine routine);
  /// Calls `action` after that much game time; a routine like any other.
  RoutineHandle After(double seconds, std::function<void()> action);
  void StopAllRoutines();

  /// The handler is a lambda or a member function. It takes nothing, the Event, or the payload as the type it expects.
  template <class F>
  void Listen(EventSource source, EventKey key, F handler) {
    AddListener(*source.dispatcher, key, detail::Adapt<Event>(this, std::move(handler)));
  }
  /// Removes this actor's listeners for that key.
  void Unlisten(EventSource source, EventKey key);
  bool IsListening(EventSource source, EventKey key) const;
  void UnlistenAll();

  /// Wraps a callback that is handed to something which may outlive this actor: once the actor is gone, it does
  /// nothing. A command lives on while the callback does.
  template <class F>
  auto Callback(F callback) {
    return [self = Ref<Actor>(this), lease = _lease, callback = std::move(callback)](auto&&... arguments) mutable {
      if (self) callback(std::forward<decltype(arguments)>(arguments)...);
    };
  }

 protected:
  virtual bool CanRunRoutines() const { return true; }
  /// Whether any routine, listener or callback is still out.
  bool IsBusy() const { return _lease.use_count() > 1; }

 private:
  void AddListener(Dispatcher& dispatcher, EventKey key, std::function<void(const Event&)> handler);

  std::shared_ptr<void> _lease = std::make_shared<char>();
  std::vector<RoutineHandle> _routines;
  std::vector<std::weak_ptr<Listener>> _listening;
};

}  // namespace engine
