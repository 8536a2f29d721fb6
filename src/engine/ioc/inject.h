#pragma once

#include <optional>

#include "engine/ioc/event.h"

namespace engine {

class Context;

/// The part of Inject that does not depend on the type.
class InjectionSlot {
 public:
  InjectionSlot(const InjectionSlot&) = delete;
  InjectionSlot& operator=(const InjectionSlot&) = delete;

 protected:
  InjectionSlot(TypeId type, EventKey name);

  void* Find() const;
  void* Require() const;

 private:
  friend class Context;

  TypeId _type;
  EventKey _name;
  mutable void* _instance = nullptr;
  bool _filled = false;
};

/// A member that points at the shared instance bound to the interface T, which need only be declared here.
///
/// In a mediator, command or service it is filled right after the constructor. Anywhere else, as in a view, it is
/// looked up in the root context at first use. When nothing is bound it reads as false, and using it throws.
template <class T>
class Inject : public InjectionSlot {
 public:
  Inject() : InjectionSlot(TypeOf<T>(), {}) {}
  /// For a binding that has a name.
  explicit Inject(EventKey name) : InjectionSlot(TypeOf<T>(), name) {}

  T* Get() const { return static_cast<T*>(Find()); }
  explicit operator bool() const { return Find() != nullptr; }
  T* operator->() const { return static_cast<T*>(Require()); }
  T& operator*() const { return *operator->(); }
};

}  // namespace engine
