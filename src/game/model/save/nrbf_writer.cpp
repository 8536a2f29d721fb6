/*
 * Turns an object graph into the bytes of an MS-NRBF stream, the binary format of .NET's
 * BinaryFormatter. Writer appends to one string: a header, the library, the root, then the queued
 * objects, then an end mark. Writing an object's values may give a newly met object an id and a
 * place in the queue, so a reference can come before the object it names. A layout is spelled out
 * once and afterwards named by the id of the object that carried it.
 */
#include <algorithm>
#include <deque>

#include "game/model/save/nrbf.h"

namespace game::nrbf {

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kNoHeaders = -1;

/// Texts and value types are written where they are used. Everything else is referred to, and follows breadth first.
class Writer {
 public:
  explicit Writer(const Graph& graph) : _graph(graph) {}

  std::string Write() {
    Put(Tag::Header, kRootId, kNoHeaders, std::int32_t{1}, std::int32_t{0});
    Put(Tag::Library, kLibraryId);
    PutText(kLibrary);

    _ids[_graph.root] = kRootId;
    // The queue grows while it is drained. A root linking to two new plain objects writes
    // references to 3 and 4, and the records with those ids follow it.
    for (_queue = {_graph.root}; !_queue.empty(); _queue.pop_front()) {
      const Link link = _queue.front();
      std::visit([&](const auto& node) { PutNode(node, _ids[link]); }, _graph.nodes.at(link));
    }
    Put(Tag::End);
    return std::move(_bytes);
  }

 private:
  // Each number takes its own type's width, in the machine's byte order, so the argument types
  // decide the format. The stream is little-endian.
  template <class... Numbers>
  void Put(Numbers... numbers) {
    (_bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
  }

  void PutCount(std::size_t count) { Put(static_cast<std::int32_t>(count)); }

  void PutText(std::string_view text) {
    std::size_t length = text.size();
    // Seven bits to a byte, lowest first, with the high bit set while more follow: a text of 300
    // bytes starts with AC 02, an empty one is a single 00.
    for (; length >= 0x80; length >>= 7) Put(static_cast<std::uint8_t>(length | 0x80));
    Put(static_cast<std::uint8_t>(length));
    _bytes += text;
  }

  /// What follows the type's kind.
  void PutDetails(const Type& type) {
    if (type.kind == Kind::Primitive) Put(type.primitive);
    if (type.kind == Kind::SystemClass || type.kind == Kind::Class) PutText(type.name);
    if (type.kind == Kind::Class) Put(kLibraryId);
  }

  void PutNode(const std::string& text, std::int32_t id) {
    Put(Tag::String, id);
    PutText(text);
  }

  void PutNode(const Instance& instance, std::int32_t id) {
    // Compared by content, so equal layouts at different addresses share one description.
    const auto known = std::find_if(_layouts.begin(), _layouts.end(),
                                    [&](const auto& entry) { return *entry.first == *instance.layout; });
    if (known != _layouts.end()) {
      Put(Tag::ClassWithId, id, known->second);
    } else {
      PutLayout(*instance.layout, id);
    }
    for (const Value& value : instance.values) PutValue(value);
  }

  void PutLayout(const Layout& layout, std::int32_t id) {
    _layouts.emplace_back(&layout, id);
    const bool isOurs = layout.type.kind == Kind::Class;
    Put(isOurs ? Tag::Class : Tag::SystemClass, id);
    PutText(layout.type.name);
    PutCount(layout.members.size());
    for (const Member& member : layout.members) PutText(member.name);
    for (const Member& member : layout.members) Put(member.type.kind);
    for (const Member& member : layout.members) PutDetails(member.type);
    if (isOurs) Put(kLibraryId);
  }

  void PutNode(const Array& array, std::int32_t id) {
    if (array.elementType.kind == Kind::String) {
      Put(Tag::StringArray, id);
      PutCount(array.values.size());
    } else {
      constexpr std::uint8_t kPlainArray = 0;
      constexpr std::int32_t kRank = 1;
      Put(Tag::Array, id, kPlainArray, kRank);
      PutCount(array.values.size());
      Put(array.elementType.kind);
      PutDetails(array.elementType);
    }
    for (const Value& value : array.values) PutValue(value);
  }

  void PutValue(const Value& value) {
    std::visit([this](auto held) { PutHeld(held); }, value);
  }

  // No tag goes before a number: a reader knows its type only from the layout or the array's
  // element type, so values must keep that order.
  void PutHeld(auto number) { Put(number); }
  void PutHeld(std::monostate) { Put(Tag::Null); }

  void PutHeld(Link link) {
    if (const auto known = _ids.find(link); known != _ids.end()) return Put(Tag::Reference, known->second);

    const Node& node = _graph.nodes.at(link);
    const std::int32_t id = ++_lastId;
    if (const auto* instance = std::get_if<Instance>(&node); instance && instance->isValueType) {
      // The id is used up but not remembered, so a second link to the same value type writes it
      // out again.
      return PutNode(*instance, -id);
    }
    _ids[link] = id;
    if (const auto* text = std::get_if<std::string>(&node)) return PutNode(*text, id);
    _queue.push_back(link);
    Put(Tag::Reference, id);
  }

  const Graph& _graph;
  std::string _bytes;
  std::int32_t _lastId = kLibraryId;
  std::map<Link, std::int32_t> _ids;
  std::deque<Link> _queue;
  std::vector<std::pair<const Layout*, std::int32_t>> _layouts;
};

}  // namespace

std::string WriteGraph(const Graph& graph) { return Writer(graph).Write(); }

}  // namespace game::nrbf
