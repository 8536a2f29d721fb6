#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/base/type_id.h"

namespace engine {

/// Thrown when an empty handle, or one whose target has died, is used.
class GoneError : public std::logic_error {
 public:
  explicit GoneError(TypeId type);
};

/// Something that can die while others still know of it. They hold a Ref.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { Expire(); }

 protected:
  /// From now on every handle reads as gone.
  void Expire() { *_self = nullptr; }

 private:
  template <class>
  friend class Ref;

  std::shared_ptr<Tracked*> _self = std::make_shared<Tracked*>(this);
};

/// A handle that does not own its target and is checked at each use. T is a Tracked class or an interface of one, and
/// need only be declared where the handle is stored.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* target) : _target(target) {
    if (target) _life = dynamic_cast<const Tracked&>(*target)._self;
  }

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : _target(other.Get()), _life(other._life) {}

  /// Null when empty or gone. Never keep the pointer across frames.
  T* Get() const { return _life && *_life ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T* operator->() const {
    if (T* target = Get()) return target;
    throw GoneError(TypeOf<T>());
  }
  T& operator*() const { return *operator->(); }

  /// The same target as another class or interface; empty when it is none.
  template <class U>
  Ref<U> As() const {
    return Get() ? dynamic_cast<U*>(*_life) : nullptr;
  }

  /// A handle that is gone equals an empty one.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Identity() == other.Identity();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class>
  friend class Ref;

  const Tracked* Identity() const { return Get() ? *_life : nullptr; }

  T* _target = nullptr;
  std::shared_ptr<Tracked*> _life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
