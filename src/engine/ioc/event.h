#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

/// A member of any enumeration.
struct EventKey {
  EventKey() = default;

  template <class E>
    requires std::is_enum_v<E>
  EventKey(E member) : type(TypeOf<E>()), value(static_cast<int>(member)) {}

  bool operator==(const EventKey&) const = default;

  TypeId type = nullptr;
  int value = 0;
};

/// Base of records that travel as a shared_ptr and are read back as another class of their family.
struct Record {
  virtual ~Record() = default;
};

/// Thrown when a payload is read as something it is not.
class PayloadError : public std::logic_error {
 public:
  PayloadError(TypeId wanted, TypeId held);
};

/// One value of any type, or none. It reads back as the type it was given as, and also: any text as std::string, a
/// whole number as any number, a Ref or a shared Record as any class or interface that its target has.
class Payload {
 public:
  Payload() = default;
  Payload(std::nullptr_t) {}

  template <class T>
    requires(!std::derived_from<T, Payload>)
  Payload(T value) : _value(Store(std::move(value))), _type(TypeOf<T>()) {}

  bool HasValue() const { return _value.has_value(); }

  /// Nothing when the payload is absent or of another type.
  template <class T>
  std::optional<T> TryAs() const {
    return Load(std::type_identity<T>());
  }

  /// Throws PayloadError when the payload is absent or of another type.
  template <class T>
  T As() const {
    if (auto value = TryAs<T>()) return *std::move(value);
    throw PayloadError(TypeOf<T>(), _type);
  }

 private:
  template <class T>
  static constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

  template <class T>
  static std::any Store(T value) {
    if constexpr (kIsNumber<T>) {
      return static_cast<std::conditional_t<std::is_integral_v<T>, std::int64_t, double>>(value);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      return std::string(std::move(value));
    } else if constexpr (std::is_convertible_v<T, std::shared_ptr<Record>>) {
      return std::shared_ptr<Record>(std::move(value));
    } else if constexpr (std::is_convertible_v<T, Tracked*>) {
      return Ref<Tracked>(value);
    } else {
      return value;
    }
  }

  template <class T>
  static std::any Store(Ref<T> value) {
    return value.template As<Tracked>();
  }

  template <class T>
  std::optional<T> Load(std::type_identity<T>) const {
    if constexpr (kIsNumber<T>) {
      if (const auto* whole = std::any_cast<std::int64_t>(&_value)) return static_cast<T>(*whole);
      const auto* real = std::any_cast<double>(&_value);
      if (real && std::is_floating_point_v<T>) return static_cast<T>(*real);
    } else if (const T* value = std::any_cast<T>(&_value)) {
      return *value;
    }
    return std::nullopt;
  }

  template <class T>
  std::optional<Ref<T>> Load(std::type_identity<Ref<T>>) const {
    const auto* held = std::any_cast<Ref<Tracked>>(&_value);
    if (!held || (*held && !held->As<T>())) return std::nullopt;
    return held->As<T>();
  }

  template <std::derived_from<Record> T>
  std::optional<std::shared_ptr<T>> Load(std::type_identity<std::shared_ptr<T>>) const {
    const auto* held = std::any_cast<std::shared_ptr<Record>>(&_value);
    if (!held || (*held && !dynamic_cast<T*>(held->get()))) return std::nullopt;
    return std::dynamic_pointer_cast<T>(*held);
  }

  std::any _value;
  TypeId _type = nullptr;
};

/// A key with its payload.
struct Event : Payload {
  Event() = default;
  Event(EventKey key, Payload payload) : Payload(std::move(payload)), key(key) {}

  EventKey key;
};

struct Listener;

/// Calls listeners synchronously, in the order they were added. One added or removed during a dispatch is not called
/// in it. An exception reaches the caller and leaves the dispatcher usable. Listeners are added by Actor::Listen.
class Dispatcher {
 public:
  Dispatcher() = default;
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;
  virtual ~Dispatcher();

  void Dispatch(EventKey key, Payload payload = {});

 protected:
  /// Stamps listeners in the order they were added.
  using Serial = std::uint64_t;

  virtual void Route(const Event& event, Serial newest) { Notify(event, newest); }
  /// Calls the event's listeners, up to the one stamped `newest`.
  void Notify(const Event& event, Serial newest);

 private:
  friend class Actor;

  std::vector<std::shared_ptr<Listener>> _listeners;
};

}  // namespace engine
