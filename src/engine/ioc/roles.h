#pragma once

#include "engine/ioc/inject.h"
#include "engine/scene/object.h"

// The four roles that game code plays in a context: service, command, view and mediator.

namespace engine {

namespace detail {
Dispatcher& DispatcherOf(const Ref<Context>& context);
}

/// An actor that a context made, and that speaks on that context's dispatcher.
template <class Base>
class InContext : public Base {
 public:
  using Base::IsListening;
  using Base::Listen;
  using Base::Unlisten;

  /// Bound commands and listeners have run when this returns.
  void Dispatch(EventKey key, Payload payload = {}) const {
    detail::DispatcherOf(context).Dispatch(key, std::move(payload));
  }

  template <class F>
  void Listen(EventKey key, F handler) {
    Base::Listen(detail::DispatcherOf(context), key, std::move(handler));
  }
  void Unlisten(EventKey key) { Base::Unlisten(detail::DispatcherOf(context), key); }
  bool IsListening(EventKey key) const { return Base::IsListening(detail::DispatcherOf(context), key); }

  /// Set right after the constructor.
  Ref<Context> context;
};

/// A shared instance, model or service, that takes part in its context's events. It lives as long as that context.
class Service : public InContext<Actor> {
 public:
  /// Runs once the injections are filled. In a cycle, the other side may not have had its own call yet.
  virtual void OnPostConstruct() {}
};

/// One action, made afresh for each dispatch. It lives while it is held or has a listener, routine or callback, and no
/// longer than its context.
class Command : public InContext<Actor> {
 public:
  virtual void Execute() = 0;

  /// Keeps the next command of a sequence waiting after Execute returns.
  void Hold() { _held = true; }
  /// Starts the next command at once, held or not. A sequence advances only once for each command.
  void Release();

  /// What was dispatched. Every command of a sequence gets the same.
  Event event;

 private:
  friend class Context;

  bool _held = false;
  std::function<void()> _next;
};

class MediatorBase;

/// A component that holds widgets or scene parts, and dispatches its own events for its mediator to hear.
///
/// It registers once it has woken if there is a context above it, otherwise at its start, with its scene's context.
/// If that context binds no mediator to its class, the root's binding is tried.
class View : public Component, public Dispatcher {
 protected:
  void OnStep(Step step) final;

 private:
  void Register(const Ref<Context>& context);

  bool _registered = false;
  Ref<MediatorBase> _mediator;
};

/// A mediator is a component on its view's object, so its routines end when that object is deactivated. Its listeners
/// go on hearing until the view is destroyed.
class MediatorBase : public InContext<Component> {
 public:
  virtual void OnRegister() {}
  /// The view can still be used. Listeners and routines end afterwards by themselves.
  virtual void OnRemove() {}

 private:
  friend class Context;

  virtual void SetView(const Ref<View>& view) = 0;
};

/// The logic of one view. V is the view's class or an interface of it.
template <class V>
class Mediator : public MediatorBase {
 public:
  using ViewType = V;

 protected:
  Ref<V> view;

 private:
  void SetView(const Ref<View>& mediated) final { view = mediated.As<V>(); }
};

}  // namespace engine
