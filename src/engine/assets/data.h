#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A mistake in a content file. The message gives the file, the field and what was expected.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An immutable JSON value that knows where it was written. Maps keep their order. Copies are cheap.
class Data {
 public:
  enum class Kind { Null, Bool, Number, Text, List, Map };
  using List = std::vector<Data>;
  using Map = std::vector<std::pair<std::string, Data>>;

  Data();
  Data(bool value);
  Data(double value);
  template <std::integral T>
  Data(T value) : Data(static_cast<double>(value)) {}
  Data(std::string value);
  Data(std::string_view value) : Data(std::string(value)) {}
  Data(const char* value) : Data(std::string(value)) {}
  Data(Vec2 value);
  Data(Vec3 value);
  Data(List items);
  Data(Map members);

  /// Comments are allowed. Throws ContentError, naming `origin`, for anything else that is not JSON.
  static Data Parse(std::string_view text, std::string origin);
  /// Compact JSON.
  std::string Dump() const;

  Kind GetKind() const;
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() == Kind::Number; }
  bool IsText() const { return GetKind() == Kind::Text; }
  bool IsList() const { return GetKind() == Kind::List; }
  bool IsMap() const { return GetKind() == Kind::Map; }

  // Each throws ContentError for a value of another kind, except that null reads as an empty list or map.
  bool Bool() const;
  double Number() const;
  std::int64_t Integer() const;
  const std::string& Text() const;
  const List& Items() const;
  const Map& Members() const;

  bool Has(std::string_view key) const;
  /// Null when this is no map or has no such member.
  Data operator[](std::string_view key) const;

  /// Reads it as anything a field can be; include fields.h.
  template <class T>
  T As() const;
  template <class T>
  T Or(T fallback) const {
    return IsNull() ? std::move(fallback) : As<T>();
  }

  /// A copy of this map with one member replaced or added.
  Data With(std::string_view key, Data value) const;
  Data Without(std::string_view key) const;
  /// `over` laid on this: maps merge member by member, anything else is replaced.
  Data Merged(const Data& over) const;

  /// "file: path.to[2].field"
  std::string Where() const;
  /// Throws ContentError: "<where>: expected <expected>, found <this value>".
  [[noreturn]] void Expected(std::string_view expected) const;
  /// Throws ContentError: "<where>: <problem>".
  [[noreturn]] void Fail(std::string_view problem) const;

  struct Node;

 private:
  explicit Data(std::shared_ptr<const Node> node) : _node(std::move(node)) {}

  std::shared_ptr<const Node> _node;
};

}  // namespace engine
