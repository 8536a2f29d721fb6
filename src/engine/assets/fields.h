#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/data.h"
#include "engine/base/enum.h"
#include "engine/scene/object.h"

namespace engine {

class Builder;

/// Where a value is being read: the object whose component it belongs to, or nowhere for a table.
struct ReadScope {
  Builder* builder = nullptr;
  Object* object = nullptr;

  /// The object that a reference names; see "References" in content/README.md. Throws ContentError.
  Ref<Object> Resolve(const Data& reference) const;
};

/// A call that content wires to a named operation of a component: "OnBack" looks on the object and then up its
/// ancestors, "Wheel:OnSpin" on the object named; {"call": "OnSelect", "with": 2} also fixes the argument.
class Action {
 public:
  explicit operator bool() const { return _link != nullptr; }
  /// Does nothing when unset or when its component is gone.
  void operator()(const Payload& argument = {}) const;

  struct Link;

 private:
  friend void Read(const Data&, Action&, const ReadScope&);

  std::shared_ptr<Link> _link;
};

/// Fills a component or a record from content. A field that the content leaves out keeps its default; one that
/// Describe does not name is an error.
///
///     void Describe(Fields& fields) override {
///       fields("Fuse", Fuse);
///       fields.Require("Model", Model);
///       fields.Operation("OnClick", &CrateView::OnClick);
///     }
///
/// A field is a bool, number, std::string, enumeration (by name), Vec2, Vec3, Vec4, Color, LayerMask, Data, Template,
/// Action, Ref to an Object or a component, a record with a Describe of its own, or a vector, array, optional,
/// shared_ptr or map of those. Overload `void Read(const Data&, T&, const ReadScope&)` beside a type to add another.
class Fields {
 public:
  Fields(Data data, ReadScope scope, Component* component = nullptr);

  template <class T>
  void operator()(std::string_view name, T& value) {
    if (const Data* data = Take(name)) Read(*data, value, _scope);
  }

  template <class T>
  void Require(std::string_view name, T& value) {
    if (!_data.Has(name)) _data.Fail("expected a field \"" + std::string(name) + "\"");
    (*this)(name, value);
  }

  /// Names an operation for buttons and animation events: a lambda or member function with one argument or none.
  template <class F>
  void Operation(std::string name, F handler) {
    _component->_operations.emplace_back(std::move(name), detail::Adapt<Payload>(_component, std::move(handler)));
  }

  /// All that the content says here; for messages about a combination of fields.
  const Data& Source() const { return _data; }
  /// Throws ContentError for a field that nothing has asked for.
  void RejectUnknown() const;

 private:
  const Data* Take(std::string_view name);

  Data _data;
  ReadScope _scope;
  Component* _component;
  std::vector<std::string> _known;
};

void Read(const Data& data, bool& value, const ReadScope&);
void Read(const Data& data, float& value, const ReadScope&);
void Read(const Data& data, double& value, const ReadScope&);
void Read(const Data& data, std::string& value, const ReadScope&);
/// A vector is a list of numbers, or one number for every axis.
void Read(const Data& data, Vec2& value, const ReadScope&);
void Read(const Data& data, Vec3& value, const ReadScope&);
void Read(const Data& data, Vec4& value, const ReadScope&);
void Read(const Data& data, Color& value, const ReadScope&);
void Read(const Data& data, LayerMask& value, const ReadScope&);
void Read(const Data& data, Data& value, const ReadScope&);
void Read(const Data& data, Action& value, const ReadScope& scope);
void Read(const Data& data, Ref<Object>& value, const ReadScope& scope);

template <std::integral T>
void Read(const Data& data, T& value, const ReadScope&) {
  if (!std::in_range<T>(data.Integer())) {
    data.Expected("a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                  std::to_string(std::numeric_limits<T>::max()));
  }
  value = static_cast<T>(data.Integer());
}

template <class E>
  requires std::is_enum_v<E>
void Read(const Data& data, E& value, const ReadScope&) {
  if (const auto member = data.IsText() ? ParseEnum<E>(data.Text()) : std::nullopt) {
    value = *member;
    return;
  }
  std::string names;
  for (const E member : EnumValues<E>()) names.append(names.empty() ? "one of " : ", ").append(EnumName(member));
  data.Expected(names);
}

template <class T>
void Read(const Data& data, Ref<T>& value, const ReadScope& scope) {
  value = data.IsNull() ? nullptr : scope.Resolve(data)->Get<T>();
  if (!value && !data.IsNull()) data.Expected("an object with a " + std::string(TypeOf<T>()->name));
}

template <class T>
  requires requires(T& record, Fields& fields) { record.Describe(fields); }
void Read(const Data& data, T& record, const ReadScope& scope) {
  Fields fields(data, scope);
  record.Describe(fields);
  fields.RejectUnknown();
}

namespace detail {
/// The items of a list, or for "Parent/*" a reference to each child of that object.
Data::List ListItems(const Data& data, const ReadScope& scope);
}  // namespace detail

template <class T>
void Read(const Data& data, std::vector<T>& list, const ReadScope& scope) {
  list.clear();
  for (const Data& item : detail::ListItems(data, scope)) {
    T value{};
    Read(item, value, scope);
    list.push_back(std::move(value));
  }
}

template <class T, std::size_t N>
void Read(const Data& data, std::array<T, N>& list, const ReadScope& scope) {
  const Data::List items = detail::ListItems(data, scope);
  if (items.size() != N) data.Expected("a list of " + std::to_string(N));
  for (std::size_t i = 0; i < N; ++i) Read(items[i], list[i], scope);
}

template <class T>
void Read(const Data& data, std::optional<T>& value, const ReadScope& scope) {
  value.reset();
  if (!data.IsNull()) Read(data, value.emplace(), scope);
}

template <class T>
  requires(!std::is_const_v<T>) && requires(T& record, Fields& fields) { record.Describe(fields); }
void Read(const Data& data, std::shared_ptr<T>& value, const ReadScope& scope) {
  value = data.IsNull() ? nullptr : std::make_shared<T>();
  if (value) Read(data, *value, scope);
}

/// The keys are texts or the members of an enumeration.
template <class K, class T, class Less>
void Read(const Data& data, std::map<K, T, Less>& map, const ReadScope& scope) {
  map.clear();
  for (const auto& [name, member] : data.Members()) {
    if constexpr (std::is_enum_v<K>) {
      const auto key = ParseEnum<K>(name);
      if (!key) member.Fail("expected a member of " + std::string(TypeOf<K>()->name) + " as the key");
      Read(member, map[*key], scope);
    } else {
      Read(member, map[name], scope);
    }
  }
}

template <class T>
T Data::As() const {
  T value{};
  Read(*this, value, ReadScope{});
  return value;
}

}  // namespace engine
