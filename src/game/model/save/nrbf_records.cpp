/*
 * Supplies the untemplated half of the codecs: the names of generic types, the building of objects
 * and the checked way back from a link to its node. On reading, the codecs go through Source,
 * which charges each text, array and object against a budget, so that a small stream cannot grow
 * into huge records by sharing nodes.
 */
#include "game/model/save/nrbf_records.h"

#include <fmt/ranges.h>

namespace game::nrbf {

namespace {

constexpr auto kSystemLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
/// Room for texts that many records share.
constexpr std::size_t kEffortPerByte = 16;

/// The type as an argument of a generic class names it.
std::string Qualified(const Type& type) {
  if (type.kind == Kind::Class) return fmt::format("[{}, {}]", type.name, kLibrary);
  if (type.kind == Kind::String) return fmt::format("[System.String, {}]", kSystemLibrary);
  if (type.kind == Kind::Primitive)
    return fmt::format("[System.{}, {}]", engine::EnumName(type.primitive), kSystemLibrary);
  return fmt::format("[{}, {}]", type.name, kSystemLibrary);
}

}  // namespace

Type Generic(std::string_view name, std::initializer_list<Type> arguments) {
  std::vector<std::string> names;
  for (const Type& argument : arguments) names.push_back(Qualified(argument));
  // The number after the name counts the arguments, and each argument has its own brackets inside
  // the outer pair, so a map's name has 2 and two bracketed types.
  return {Kind::SystemClass,
          fmt::format("System.Collections.Generic.{}`{}[{}]", name, names.size(), fmt::join(names, ","))};
}

Type ArrayOf(const Type& element) {
  return element.kind == Kind::String ? Type{Kind::StringArray} : Type{element.kind, element.name + "[]"};
}

int HashSizeFor(std::size_t entryCount) {
  // The first size that is large enough is taken: 3 entries give 3, and 4 give 7.
  for (const int size : {0, 3, 7, 17, 37, 89, 197, 431, 919}) {
    if (entryCount <= static_cast<std::size_t>(size)) return size;
  }
  return 1931;
}

void InstanceBuilder::Add(std::string name, Type type, Value value) {
  _layout.members.push_back({std::move(name), std::move(type)});
  _values.push_back(value);
}

Link InstanceBuilder::Finish(bool isValueType) {
  // Moves the layout and values out, so a builder makes one object.
  return _graph.Add(Instance{std::make_shared<Layout>(std::move(_layout)), std::move(_values), isValueType});
}

Source::Source(const Graph& graph, std::size_t byteCount) : _graph(graph), _effortLeft(byteCount * kEffortPerByte) {}

template <class T>
const T* Source::Follow(const Value& value) {
  if (value == Value()) return nullptr;
  const Link* link = std::get_if<Link>(&value);
  // ReadGraph has checked that each link has a node, so the lookup finds one.
  const T* node = link ? std::get_if<T>(&_graph.nodes.at(*link)) : nullptr;
  if (!node) throw FormatError("a member is of the wrong kind");
  return node;
}

void Source::Spend(std::size_t effort) {
  // Each visit costs one more than its size, so that empty objects are not free. With 5 left, an
  // effort of 4 leaves 0 and an effort of 5 throws, which keeps the unsigned budget from wrapping.
  if (effort >= _effortLeft) throw FormatError("the same objects are referred to too often");
  _effortLeft -= effort + 1;
}

const std::string* Source::Text(const Value& value) {
  const auto* text = Follow<std::string>(value);
  if (text) Spend(text->size());
  return text;
}

const Array* Source::Elements(const Value& value) {
  const auto* array = Follow<Array>(value);
  if (array) Spend(array->values.size());
  return array;
}

const Instance* Source::Object(const Value& value, const Type& type) {
  const auto* object = Follow<Instance>(value);
  if (!object) return nullptr;
  // Kind and name must both match, so a system class does not pass for a game class of the same
  // name.
  if (object->layout->type != type) throw FormatError("a member is not a " + type.name);
  Spend(object->values.size());
  return object;
}

const Value* Source::Find(const Instance& object, std::string_view member) {
  // Members and values share their index, and the first member of that name wins.
  for (std::size_t i = 0; i < object.values.size(); ++i) {
    if (object.layout->members[i].name == member) return &object.values[i];
  }
  return nullptr;
}

const Value& Source::Require(const Instance& object, std::string_view member) {
  if (const Value* value = Find(object, member)) return *value;
  throw FormatError(fmt::format("{} has no member {}", object.layout->type.name, member));
}

}  // namespace game::nrbf
