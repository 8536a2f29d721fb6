#pragma once

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/base/enum.h"
#include "game/model/collections.h"
#include "game/model/save/nrbf.h"

// Between a Graph and the game's records: Serialize and Deserialize, at the end of this file, are the way in.

namespace game::nrbf {

/// How a record or an enumeration is stored. An enumeration needs only the name.
///
///     template <>
///     struct Stored<CrateVo> {
///       static constexpr auto kName = "Game.CrateVo";
///       static void Members(auto& member, auto& crate) { member("Weight", crate.Weight); }
///     };
///
/// A member is a bool, int16_t, int, int64_t, float, std::string, such a record or enumeration, or a vector,
/// OrderedMap, shared_ptr or optional of those. A null that is read into anything but the last two leaves it empty. A
/// member that the stream lacks is an error, and one that only the stream has is ignored. `kMostInList`, if given, is
/// the longest list of such records that may be read.
template <class T>
struct Stored;

/// A graph being turned into records.
class Source {
 public:
  /// `byteCount`, the size of the stream, limits how much may be built by following the same links again and again.
  Source(const Graph& graph, std::size_t byteCount);

  // Each gives null for a null, and throws FormatError for anything else than it is asked for.
  const std::string* Text(const Value& value);
  const Array* Elements(const Value& value);
  const Instance* Object(const Value& value, const Type& type);

  /// Null when the object has no such member.
  static const Value* Find(const Instance& object, std::string_view member);
  static const Value& Require(const Instance& object, std::string_view member);

 private:
  template <class T>
  const T* Follow(const Value& value);
  void Spend(std::size_t effort);

  const Graph& _graph;
  std::size_t _effortLeft;
};

/// Declared(): its Type. Allow(): adds the classes that it is made of. Put() and Get(): into a graph and out of one.
template <class T>
struct Codec;

/// Collects the members of one object.
class InstanceBuilder {
 public:
  InstanceBuilder(Graph& graph, Type type) : _graph(graph), _layout{std::move(type)} {}

  void Add(std::string name, Type type, Value value);

  /// `nullName` is the interface that the member is declared as, which shows only while it is null.
  template <class T>
  void operator()(std::string name, const T& member, std::string_view nullName = {}) {
    const Value value = Codec<T>::Put(_graph, member);
    Type type = Codec<T>::Declared();
    if (!nullName.empty() && value == Value()) type.name = nullName;
    Add(std::move(name), std::move(type), value);
  }

  Link Finish(bool isValueType = false);

 private:
  Graph& _graph;
  Layout _layout;
  std::vector<Value> _values;
};

/// One of the system library's generic classes, such as "List", for these arguments.
Type Generic(std::string_view name, std::initializer_list<Type> arguments);
Type ArrayOf(const Type& element);
/// A map's HashSize: the prime that its table would have grown to.
int HashSizeFor(std::size_t entryCount);

template <class T>
void GetMember(Source& source, const Instance& object, std::string_view name, T& member) {
  Codec<T>::Get(source, Source::Require(object, name), member);
}

template <class T, Primitive kPrimitive>
struct NumberCodec {
  static Type Declared() { return {.primitive = kPrimitive}; }
  static void Allow(ClassNames&) {}
  static Value Put(Graph&, T number) { return number; }
  static void Get(Source&, const Value& value, T& number) {
    const T* held = std::get_if<T>(&value);
    if (!held || !std::isfinite(*held)) throw FormatError("a member is not the number that it should be");
    number = *held;
  }
};

// clang-format off
template <> struct Codec<bool> : NumberCodec<bool, Primitive::Boolean> {};
template <> struct Codec<std::int16_t> : NumberCodec<std::int16_t, Primitive::Int16> {};
template <> struct Codec<std::int32_t> : NumberCodec<std::int32_t, Primitive::Int32> {};
template <> struct Codec<std::int64_t> : NumberCodec<std::int64_t, Primitive::Int64> {};
template <> struct Codec<float> : NumberCodec<float, Primitive::Single> {};
// clang-format on

template <>
struct Codec<std::string> {
  static Type Declared() { return {Kind::String}; }
  static void Allow(ClassNames&) {}
  static Value Put(Graph& graph, const std::string& text) { return graph.Add(text); }
  static void Get(Source& source, const Value& value, std::string& text) {
    if (const std::string* held = source.Text(value)) text = *held;
  }
};

template <class E>
  requires std::is_enum_v<E>
struct Codec<E> {
  static Type Declared() { return {Kind::Class, Stored<E>::kName}; }
  static void Allow(ClassNames& classes) { classes.insert(Stored<E>::kName); }

  static Value Put(Graph& graph, E member) {
    InstanceBuilder object(graph, Declared());
    object("value__", static_cast<std::int32_t>(member));
    return object.Finish(true);
  }

  static void Get(Source& source, const Value& value, E& member) {
    std::int32_t number = -1;
    if (const Instance* object = source.Object(value, Declared())) GetMember(source, *object, "value__", number);
    member = static_cast<E>(number);
    if (engine::EnumName(member).empty()) throw FormatError(fmt::format("{} is no {}", number, Stored<E>::kName));
  }
};

/// A record.
template <class T>
struct Codec {
  static Type Declared() { return {Kind::Class, Stored<T>::kName}; }

  static void Allow(ClassNames& classes) {
    classes.insert(Stored<T>::kName);
    const auto allow = [&]<class M>(std::string_view, const M&, auto...) { Codec<M>::Allow(classes); };
    const T any{};
    Stored<T>::Members(allow, any);
  }

  static Value Put(Graph& graph, const T& record) {
    InstanceBuilder object(graph, Declared());
    Stored<T>::Members(object, record);
    return object.Finish();
  }

  static void Get(Source& source, const Value& value, T& record) {
    const Instance* object = source.Object(value, Declared());
    if (!object) return;
    const auto get = [&](std::string_view name, auto& member, auto...) { GetMember(source, *object, name, member); };
    Stored<T>::Members(get, record);
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> : Codec<T> {
  static Value Put(Graph& graph, const std::shared_ptr<T>& held) {
    return held ? Codec<T>::Put(graph, *held) : Value();
  }
  static void Get(Source& source, const Value& value, std::shared_ptr<T>& held) {
    if (value != Value()) Codec<T>::Get(source, value, *(held = std::make_shared<T>()));
  }
};

template <class T>
struct Codec<std::optional<T>> : Codec<T> {
  static Value Put(Graph& graph, const std::optional<T>& held) { return held ? Codec<T>::Put(graph, *held) : Value(); }
  static void Get(Source& source, const Value& value, std::optional<T>& held) {
    if (value != Value()) Codec<T>::Get(source, value, held.emplace());
  }
};

/// More than the game ever holds in one list, unless Stored<T>::kMostInList says less. A stream may claim far more
/// for little: each element can refer to one shared record.
inline constexpr std::size_t kMostInList = 10'000;

template <class T>
struct ListBound {
  static constexpr std::size_t kMost = kMostInList;
};

template <class T>
  requires requires { Stored<T>::kMostInList; }
struct ListBound<T> {
  static constexpr std::size_t kMost = Stored<T>::kMostInList;
};

template <class T>
struct ListBound<std::shared_ptr<T>> : ListBound<T> {};

/// A list of records or texts. Its nulls are left out when it is read.
template <class T>
struct Codec<std::vector<T>> {
  static Type Declared() { return Generic("List", {Codec<T>::Declared()}); }

  static void Allow(ClassNames& classes) {
    classes.insert(Declared().name);
    Codec<T>::Allow(classes);
  }

  static Value Put(Graph& graph, const std::vector<T>& list) {
    Array items{Codec<T>::Declared()};
    for (const T& item : list) items.values.push_back(Codec<T>::Put(graph, item));
    InstanceBuilder object(graph, Declared());
    object.Add("_items", ArrayOf(Codec<T>::Declared()), graph.Add(std::move(items)));
    object("_size", static_cast<std::int32_t>(list.size()));
    object("_version", static_cast<std::int32_t>(list.size()));
    return object.Finish();
  }

  static void Get(Source& source, const Value& value, std::vector<T>& list) {
    const Instance* object = source.Object(value, Declared());
    if (!object) return;
    std::int32_t size = 0;
    GetMember(source, *object, "_size", size);
    const Array* items = source.Elements(Source::Require(*object, "_items"));
    if (!items || size < 0 || size > std::ssize(items->values))
      throw FormatError("a list's size does not fit its items");
    if (static_cast<std::size_t>(size) > ListBound<T>::kMost) {
      throw FormatError(fmt::format("a list holds {} elements, more than the game has room for", size));
    }
    for (std::int32_t i = 0; i < size; ++i) {
      if (items->values[i] != Value()) Codec<T>::Get(source, items->values[i], list.emplace_back());
    }
  }
};

template <class K, class V>
struct Codec<OrderedMap<K, V>> {
  /// A map is searched from its start, so its size has to be bounded for a stream to be read in linear time.
  static constexpr std::size_t kMaxEntries = 1000;

  static Type Declared() { return Generic("Dictionary", {Codec<K>::Declared(), Codec<V>::Declared()}); }
  static Type Entry() { return Generic("KeyValuePair", {Codec<K>::Declared(), Codec<V>::Declared()}); }
  static Type Comparer() {
    return Generic(std::is_enum_v<K> ? "EnumEqualityComparer" : "GenericEqualityComparer", {Codec<K>::Declared()});
  }

  static void Allow(ClassNames& classes) {
    classes.insert({Declared().name, Entry().name, Comparer().name});
    Codec<K>::Allow(classes);
    Codec<V>::Allow(classes);
  }

  static Value Put(Graph& graph, const OrderedMap<K, V>& map) {
    Array entries{Entry()};
    for (const auto& [key, value] : map) {
      InstanceBuilder entry(graph, entries.elementType);
      entry("key", key);
      entry("value", value);
      entries.values.push_back(entry.Finish(true));
    }
    InstanceBuilder object(graph, Declared());
    object("Version", static_cast<std::int32_t>(map.size()));
    object.Add("Comparer", Comparer(), InstanceBuilder(graph, Comparer()).Finish());
    object("HashSize", HashSizeFor(map.size()));
    if (!map.empty()) object.Add("KeyValuePairs", ArrayOf(Entry()), graph.Add(std::move(entries)));
    return object.Finish();
  }

  static void Get(Source& source, const Value& value, OrderedMap<K, V>& map) {
    const Instance* object = source.Object(value, Declared());
    const Value* pairs = object ? Source::Find(*object, "KeyValuePairs") : nullptr;
    const Array* entries = pairs ? source.Elements(*pairs) : nullptr;
    if (!entries) return;
    if (entries->values.size() > kMaxEntries) throw FormatError("a map is too large");
    for (const Value& link : entries->values) {
      const Instance* entry = source.Object(link, Entry());
      if (!entry) throw FormatError("a map has a null entry");
      K key{};
      GetMember(source, *entry, "key", key);
      if (map.contains(key)) throw FormatError("a map has one key twice");
      GetMember(source, *entry, "value", map[key]);
    }
  }
};

template <class T>
std::string Serialize(const T& root) {
  Graph graph;
  graph.root = std::get<Link>(Codec<T>::Put(graph, root));
  return WriteGraph(graph);
}

/// Builds nothing but a T and what a T is made of. Throws FormatError.
template <class T>
T Deserialize(std::string_view bytes) {
  ClassNames classes;
  Codec<T>::Allow(classes);
  const Graph graph = ReadGraph(bytes, classes);

  const Type wanted = Codec<T>::Declared();
  const auto* root = std::get_if<Instance>(&graph.nodes.at(graph.root));
  if (!root || root->layout->type != wanted) throw WrongRootError("The root is not a " + wanted.name);

  Source source(graph, bytes.size());
  T result{};
  Codec<T>::Get(source, graph.root, result);
  return result;
}

}  // namespace game::nrbf
