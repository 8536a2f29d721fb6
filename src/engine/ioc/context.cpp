/*
 * Builds instances on demand, fills their Inject members, attaches mediators to views and runs
 * commands for events. ContextView makes a context on waking and has it map its bindings; later
 * lookups go to that context first and then to the root, the oldest one alive. Services, mediators
 * and commands share one path: Construct collects the Inject slots made during construction, then
 * Fill resolves them, so injected members are not yet usable in a constructor. The list of live
 * contexts and the current slot list are shared through PerRun.
 */
#include "engine/ioc/context.h"

#include <deque>
#include <map>

#include "engine/engine.h"

namespace engine {
namespace {

struct Contexts {
  std::vector<Context*> alive;  ///< Oldest first.
  /// Where the Inject members of the instance now under construction are noted; null when there is none.
  std::vector<InjectionSlot*>* slots = nullptr;
};

/// Calls `make`, and notes in `slots` the Inject members that it constructs.
template <class Make>
auto Construct(const Make& make, std::vector<InjectionSlot*>& slots) {
  // Puts the outer list back even when `make` throws. Constructions can nest, and each must
  // collect its own slots only.
  struct Restore {
    std::vector<InjectionSlot*>* outer;
    ~Restore() { PerRun<Contexts>().slots = outer; }
  } const restore{std::exchange(PerRun<Contexts>().slots, &slots)};
  return make();
}

Ref<Context> ContextAbove(const Object& object) {
  const Ref<ContextView> owner = object.GetInParent<ContextView>();
  return owner ? owner->GetContext() : nullptr;
}

Ref<Context> ContextOfScene(const Object& object) {
  // The oldest context in the object's scene wins; a scene without one falls back to the root.
  for (Context* context : PerRun<Contexts>().alive) {
    if (context->contextView && context->contextView->GetScene() == object.GetScene()) return context;
  }
  return Context::Root();
}

}  // namespace

struct Context::State {
  struct Binding {
    EventKey name;
    std::function<Instance()> make;
    std::vector<Facet> facets;
    void* instance = nullptr;
  };

  std::pair<Binding*, const Facet*> FindBinding(TypeId type, EventKey name) {
    // Searched from the newest, so that a later binding of the same type and name overrides an
    // earlier one.
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding) {
      for (const Facet& facet : binding->facets) {
        if (facet.type == type && binding->name == name) return {&*binding, &facet};
      }
    }
    return {};
  }

  // Deques, since a binding is used by address while more may be added.
  std::deque<Binding> bindings;
  std::deque<CommandBinding> commandBindings;
  std::map<TypeId, std::unique_ptr<MediatorBase> (*)()> mediations;
  std::vector<TypeId> bridged;

  std::vector<std::shared_ptr<void>> instances;  ///< In the order they became ready.
  std::vector<std::unique_ptr<Command>> commands;
};

Context::Context() : _state(std::make_unique<State>()) { PerRun<Contexts>().alive.push_back(this); }

// Commands go first, since their slots may point at instances. Those are then dropped from the
// back, so each one goes before what it depends on, cycles aside.
Context::~Context() {
  std::erase(PerRun<Contexts>().alive, this);
  _state->commands.clear();
  while (!_state->instances.empty()) _state->instances.pop_back();
}

Ref<Context> Context::Root() {
  const auto& alive = PerRun<Contexts>().alive;
  return alive.empty() ? nullptr : alive.front();
}

Context::Counts Context::BindingCounts() const {
  return {static_cast<int>(_state->bindings.size()), static_cast<int>(_state->mediations.size()),
          static_cast<int>(_state->commandBindings.size())};
}

// The pointers hold as long as the context does: bindings are only appended, and a deque does not
// move its elements for that.
std::vector<const Context::CommandBinding*> Context::CommandBindings() const {
  std::vector<const CommandBinding*> bindings;
  for (const CommandBinding& binding : _state->commandBindings) bindings.push_back(&binding);
  return bindings;
}

// Injection.

InjectionSlot::InjectionSlot(TypeId type, EventKey name) : _type(type), _name(name) {
  // With no construction under way the slot stays unfilled, and Find looks it up in the root on
  // first use.
  if (auto* slots = Engine::IsRunning() ? PerRun<Contexts>().slots : nullptr) slots->push_back(this);
}

void* InjectionSlot::Find() const {
  // `_filled` tells a slot that was resolved to null from one never resolved, so a missing binding
  // is not searched for again.
  if (_filled || _instance) return _instance;
  const Ref<Context> root = Context::Root();
  return _instance = root ? root->Resolve(_type, _name) : nullptr;
}

void* InjectionSlot::Require() const {
  if (void* instance = Find()) return instance;
  throw std::logic_error(fmt::format("nothing is bound to {}", _type->name));
}

void Context::AddBinding(EventKey name, std::function<Instance()> make, std::vector<Facet> facets) {
  _state->bindings.push_back({name, std::move(make), std::move(facets)});
}

bool Context::HasBinding(TypeId type, EventKey name) const {
  return _state->FindBinding(type, name).first || Root()->_state->FindBinding(type, name).first;
}

void* Context::Resolve(TypeId type, EventKey name) {
  const auto [binding, facet] = _state->FindBinding(type, name);
  // The root then makes and owns the instance, and fills it from its own bindings alone.
  if (!binding) return Root() == this ? nullptr : Root()->Resolve(type, name);

  if (!binding->instance) {
    std::vector<InjectionSlot*> slots;
    const Instance made = Construct(binding->make, slots);
    // Known before it is filled, so that a cycle of injections ends here.
    binding->instance = made.owner.get();
    auto& instances = _state->instances;
    // Owned from here on, so that the instance stays alive while Fill runs.
    instances.push_back(made.owner);
    if (made.service) made.service->context = this;
    Fill(slots);
    // Behind what it depends on, so that it is destroyed first.
    std::erase(instances, made.owner);
    // If A needs B, the list goes from [A] to [A, B] during Fill, and ends as [B, A]; popping from
    // the back destroys A first.
    instances.push_back(made.owner);
    // Runs with all slots filled. In a cycle where A needs B and B needs A, B gets this call
    // first, while A is still being filled.
    if (made.service) made.service->OnPostConstruct();
  }
  // The stored pointer is to the implementation. An interface may sit at another address inside
  // it, so the facet has to convert.
  return facet->cast(binding->instance);
}

void Context::Fill(const std::vector<InjectionSlot*>& slots) {
  for (InjectionSlot* slot : slots) {
    slot->_instance = Resolve(slot->_type, slot->_name);
    slot->_filled = true;
  }
}

// Mediation.

void Context::AddMediation(TypeId view, std::unique_ptr<MediatorBase> (*make)()) { _state->mediations[view] = make; }

Ref<MediatorBase> Context::MakeMediator(View& view) {
  const auto mediation = _state->mediations.find(view.Class());
  // The lookup is by exact class. A mediator found through the root also gets the root as its
  // context.
  if (mediation == _state->mediations.end()) return Root() == this ? nullptr : Root()->MakeMediator(view);

  std::vector<InjectionSlot*> slots;
  std::unique_ptr<MediatorBase> mediator = Construct(mediation->second, slots);
  mediator->context = this;
  mediator->SetView(&view);
  Fill(slots);
  return view.object->Attach(std::move(mediator)).As<MediatorBase>();
}

void View::OnStep(Step step) {
  if (dynamic_cast<IRegistersItself*>(this)) return;
  // A context above the view is tried twice, as it may not exist yet when the view wakes. The
  // scene's context serves only if both tries fail.
  if (step == Step::Woken || step == Step::Starting) Register(ContextAbove(*object));
  if (step == Step::Starting) Register(ContextOfScene(*object));
  if (step == Step::Dying && _mediator) {
    _mediator->Destroy();
    // Guarded, so that an exception from OnRemove does not keep the listeners from being removed.
    Guarded(_mediator->ClassName(), [this] { _mediator->OnRemove(); });
    _mediator->UnlistenAll();
  }
}

void View::Register(const Ref<Context>& context) {
  // A null context leaves the view free to try again. Any other settles it, even if that context
  // has no mediator for the view.
  if (!context || std::exchange(_registered, true)) return;
  _mediator = context->MakeMediator(*this);
  if (_mediator) _mediator->OnRegister();
}

// Events and commands.

Dispatcher& detail::DispatcherOf(const Ref<Context>& context) { return *context; }

void Context::AddBridge(TypeId enumeration) { _state->bridged.push_back(enumeration); }

void Context::Route(const Event& event, Serial newest) {
  const auto& bridged = Root()->_state->bridged;
  const auto& alive = PerRun<Contexts>().alive;
  // Copied before any command runs, so contexts made during the dispatch are not reached, and
  // those ended meanwhile are skipped as null.
  std::vector<Ref<Context>> reached;
  if (std::find(bridged.begin(), bridged.end(), event.key.type) != bridged.end())
    reached.assign(alive.begin(), alive.end());

  RunCommands(event);
  for (const Ref<Context>& other : reached) {
    if (!other || other == this) continue;
    other->RunCommands(event);
    other->Notify(event, newest);
  }
  Notify(event, newest);
}

Context::CommandBinding& Context::AddCommands(EventKey key, std::vector<MakeCommand> commands,
                                              std::vector<TypeId> types) {
  CommandBinding& binding = _state->commandBindings.emplace_back();
  binding._key = key;
  binding._commands = std::move(commands);
  binding._types = std::move(types);
  return binding;
}

Context::CommandBinding& Context::CommandBinding::InSequence() {
  _inSequence = true;
  return *this;
}

Context::CommandBinding& Context::CommandBinding::Once() {
  _once = true;
  return *this;
}

void Context::RunCommands(const Event& event) {
  // The count is taken once, so a binding added by one of these commands waits for the next
  // dispatch.
  for (std::size_t i = 0, count = _state->commandBindings.size(); i < count; ++i) {
    CommandBinding& binding = _state->commandBindings[i];
    // A Once binding is marked spent before its commands run, so a command that dispatches the
    // same key does not start it again.
    if (binding._key != event.key || std::exchange(binding._spent, binding._once)) continue;
    for (std::size_t index = 0; index < binding._commands.size(); ++index) {
      RunCommand(binding, index, event);
      // RunCommand chains the rest of a sequence itself.
      if (binding._inSequence) break;
    }
  }
}

void Context::RunCommand(const CommandBinding& binding, std::size_t index, const Event& event) {
  std::vector<InjectionSlot*> slots;
  // Each command has its own allocation, so this reference survives growth of the vector when
  // Execute runs further commands.
  Command& command = *_state->commands.emplace_back(Construct(binding._commands[index], slots));
  command.context = this;
  command.event = event;
  if (binding._inSequence && index + 1 < binding._commands.size()) {
    // The event is copied, since a held command may be released long after the dispatch has
    // returned. The binding can be a reference because the deque keeps it in place.
    command._next = [this, &binding, index, event] { RunCommand(binding, index + 1, event); };
  }
  Fill(slots);
  command.Execute();
  if (!command._held) command.Release();
}

void Command::Release() {
  _held = false;
  // `_next` is emptied before the call, so a second Release does nothing. That covers a command
  // released within Execute, which RunCommand then releases again.
  if (const auto next = std::exchange(_next, nullptr)) next();
}

void Context::DropIdleCommands() {
  std::erase_if(_state->commands, [](const auto& command) { return !command->_held && !command->IsBusy(); });
}

void ContextView::OnAwake() {
  _context = MakeContext();
  _context->contextView = object;
  // Called here because a virtual call in Context's constructor would not reach the derived class.
  _context->MapBindings();
}

void ContextView::OnStep(Step step) {
  if (step == Step::Settled && _context) _context->Dispatch(ContextEvent::Start);
}

void ContextView::OnLateUpdate() {
  if (_context) _context->DropIdleCommands();
}

}  // namespace engine
