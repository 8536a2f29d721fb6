#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/actor.h"

namespace engine {

class Collider;
class Fields;
class Object;
struct Collision;

/// A piece of an object's behaviour. Its routines end when the object is deactivated, not when it is disabled.
///
/// Its life: Describe (when made from content), OnAwake once its object is first active, OnEnable, OnStart late in that
/// frame, the per-frame calls from the next frame on, then OnDisable and OnDestroy. Objects that wake together do so
/// parents first, and none starts before all have woken. An exception that leaves a call is logged and ends that call.
class Component : public Actor {
 public:
  /// The object it sits on; set before any of the calls below.
  Ref<Object> object;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an active object: between OnEnable and OnDisable.
  bool IsLive() const { return _live; }
  /// Removes this component alone, late in this frame.
  void Destroy();

  /// Names the fields and operations that content may use. A subclass calls its base's first.
  virtual void Describe(Fields&) {}

  virtual void OnAwake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  /// Only after OnAwake. Everything that dies in the same frame can still be reached.
  virtual void OnDestroy() {}

  // These reach disabled components too.

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// Calls an operation that Describe named. False when there is none.
  bool Invoke(std::string_view operation, const Payload& argument = {});
  bool HasOperation(std::string_view operation) const;
  /// The class's name, for messages.
  std::string_view ClassName() const { return _class->name; }
  TypeId Class() const { return _class; }
  /// Whether its class overrides OnTriggerStay.
  bool HearsTriggerStay() const { return _hearsTriggerStay; }

 protected:
  bool CanRunRoutines() const override;

  /// The framework's steps around the calls above; views and contexts use them, game code has no need to.
  enum class Step { Woken, Settled, Starting, Dying };
  virtual void OnStep(Step) {}

 private:
  friend class Fields;
  friend class Object;
  friend class World;
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&...);

  TypeId _class = TypeOf<Component>();
  bool _enabled = true;
  bool _awake = false;
  bool _live = false;
  bool _started = false;
  bool _dead = false;
  bool _fixedUpdates = false;
  bool _updates = false;
  bool _lateUpdates = false;
  bool _hearsTriggerStay = false;
  std::vector<std::pair<std::string, std::function<void(const Payload&)>>> _operations;
};

/// Only classes that override a per-frame call are put on its list, so scenery costs nothing each frame.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... arguments) {
  using Inherited = void (Component::*)();
  auto made = std::make_unique<T>(std::forward<Args>(arguments)...);
  Component& component = *made;
  component._class = TypeOf<T>();
  component._fixedUpdates = !requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), Inherited>; };
  component._updates = !requires { requires std::is_same_v<decltype(&T::OnUpdate), Inherited>; };
  component._lateUpdates = !requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Inherited>; };
  component._hearsTriggerStay =
      !requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>; };
  return made;
}

namespace detail {
bool RegisterComponent(std::string_view name, std::unique_ptr<Component> (*make)());
}

}  // namespace engine

/// Lets content name the class. Goes in the class's source file, inside its namespace.
#define REGISTER_COMPONENT(Class)                                                                \
  [[maybe_unused]] static const bool k##Class##Registered = ::engine::detail::RegisterComponent( \
      #Class, []() -> std::unique_ptr<::engine::Component> { return ::engine::MakeComponent<Class>(); })
