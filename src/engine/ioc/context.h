#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ioc/roles.h"

namespace engine {

/// Dispatched once on a context, and on no other, when its scene has woken.
enum class ContextEvent { Start };

/// Wires a part of the game: which instance serves an interface, which mediator drives a view, which commands answer
/// an event. The first context alive is the root, and every other sees its instances.
///
/// A dispatch runs this context's commands; then, for a bridged key, the commands and listeners of each other context,
/// oldest first; then this context's listeners.
class Context : public Tracked, public Dispatcher {
 public:
  class CommandBinding;

  Context();
  ~Context() override;

  /// Empty when no context is alive.
  static Ref<Context> Root();

  /// The object whose ContextView made it.
  Ref<Object> contextView;

  /// One shared Implementation, made at its first injection, serves all these interfaces.
  template <class Implementation, class... Interfaces>
  void Bind(EventKey name = {}) {
    static_assert(sizeof...(Interfaces) > 0);
    AddBinding(name, [] { return Erase(std::make_shared<Implementation>()); },
               {Facet{TypeOf<Interfaces>(), [](void* instance) -> void* {
                        return static_cast<Interfaces*>(static_cast<Implementation*>(instance));
                      }}...});
  }

  /// An instance that someone else made serves the interface. Of two bindings of one interface, the later holds.
  template <class Interface>
  void BindInstance(std::shared_ptr<Interface> instance, EventKey name = {}) {
    AddBinding(name,
               [instance] {
                 return Instance{instance, nullptr};
               },
               {Facet{TypeOf<Interface>(), [](void* self) { return self; }}});
  }

  template <class Interface>
  bool IsBound(EventKey name = {}) const {
    return HasBinding(TypeOf<Interface>(), name);
  }

  /// Null when nothing is bound.
  template <class Interface>
  Interface* Find(EventKey name = {}) {
    return static_cast<Interface*>(Resolve(TypeOf<Interface>(), name));
  }

  /// Each view of exactly the class V gets an M.
  template <class V, class M>
  void Mediate() {
    static_assert(std::is_base_of_v<typename M::ViewType, V>, "the mediator is not written for this view");
    AddMediation(TypeOf<V>(), []() -> std::unique_ptr<MediatorBase> { return MakeComponent<M>(); });
  }

  /// Puts the mediator that is bound to the view on its object, not yet registered. Empty when none is bound.
  Ref<MediatorBase> MakeMediator(View& view);

  /// The commands run in order, without waiting for each other unless the binding is marked InSequence.
  template <class... Commands>
  CommandBinding& On(EventKey key) {
    return AddCommands(key, {+[]() -> std::unique_ptr<Command> { return std::make_unique<Commands>(); }...},
                       {TypeOf<Commands>()...});
  }

  /// Every member of these enumerations reaches all contexts, wherever it is dispatched. The root's list holds.
  template <class... Enumerations>
  void Bridge() {
    (AddBridge(TypeOf<Enumerations>()), ...);
  }

  struct Counts {
    int injections, mediations, commands;
  };
  /// How many bindings of each kind were ever made.
  Counts BindingCounts() const;
  /// In the order they were made, spent ones included.
  std::vector<const CommandBinding*> CommandBindings() const;

  using MakeCommand = std::unique_ptr<Command> (*)();

  class CommandBinding {
   public:
    /// Each command starts when the one before has returned without a hold, or has been released.
    CommandBinding& InSequence();
    /// Only the first dispatch runs it.
    CommandBinding& Once();

    EventKey Key() const { return _key; }
    /// The classes of its commands, in the order they run.
    const std::vector<TypeId>& Commands() const { return _types; }
    bool IsInSequence() const { return _inSequence; }
    bool IsOnce() const { return _once; }

   private:
    friend class Context;

    EventKey _key;
    std::vector<MakeCommand> _commands;
    std::vector<TypeId> _types;
    bool _inSequence = false;
    bool _once = false;
    bool _spent = false;
  };

 protected:
  /// Where a context makes its bindings.
  virtual void MapBindings() {}

 private:
  friend class ContextView;
  friend class InjectionSlot;
  struct State;

  struct Instance {
    std::shared_ptr<void> owner;
    Service* service;  ///< The same instance, if it is one.
  };
  struct Facet {
    TypeId type;
    void* (*cast)(void*);
  };

  template <class T>
  static Instance Erase(std::shared_ptr<T> instance) {
    if constexpr (std::is_base_of_v<Service, T>) {
      return {instance, instance.get()};
    } else {
      return {instance, nullptr};
    }
  }

  void AddBinding(EventKey name, std::function<Instance()> make, std::vector<Facet> facets);
  bool HasBinding(TypeId type, EventKey name) const;
  void* Resolve(TypeId type, EventKey name);
  void Fill(const std::vector<InjectionSlot*>& slots);
  void AddMediation(TypeId view, std::unique_ptr<MediatorBase> (*make)());
  CommandBinding& AddCommands(EventKey key, std::vector<MakeCommand> commands, std::vector<TypeId> types);
  void AddBridge(TypeId enumeration);
  void Route(const Event& event, Serial newest) override;
  void RunCommands(const Event& event);
  void RunCommand(const CommandBinding& binding, std::size_t index, const Event& event);
  void DropIdleCommands();

  std::unique_ptr<State> _state;
};

/// Marks a view that finds its context, and registers and removes its mediator, by rules of its own.
class IRegistersItself {};

/// The component that owns a context. The context maps its bindings when the component wakes, and gets its start event
/// as soon as the views that woke with it have registered. It ends with the component.
class ContextView : public Component {
 public:
  Ref<Context> GetContext() const { return _context.get(); }

  void OnAwake() override;
  void OnLateUpdate() override;

 protected:
  virtual std::unique_ptr<Context> MakeContext() = 0;
  void OnStep(Step step) final;

 private:
  std::unique_ptr<Context> _context;
};

/// The ContextView of a context class.
template <class C>
class Bootstrap : public ContextView {
  std::unique_ptr<Context> MakeContext() override { return std::make_unique<C>(); }
};

}  // namespace engine
