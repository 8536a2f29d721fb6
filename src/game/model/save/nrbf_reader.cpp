/*
 * Reads the bytes into a Graph in one forward pass. The header names the root, and then each
 * record up to the end tag becomes a node, with objects nested in it becoming nodes of their own
 * that it links to. A reference may come before its target, so links are collected on the way and
 * checked once everything is read. Any violation ends the pass with a FormatError.
 */
#include <fmt/format.h>

#include <array>
#include <bit>
#include <cstring>

#include "game/model/save/nrbf.h"

namespace game::nrbf {

namespace {

// Numbers are copied from the stream as they lie, and the format stores them with the low byte
// first.
static_assert(std::endian::native == std::endian::little);

/// Only value types are written inside each other: a map's entry, and an enumeration inside that.
constexpr int kMaxDepth = 8;
/// A list has spare room for at most as many elements as it holds, or for a few when it is short.
constexpr std::size_t kSpareNulls = 1024;

// Good for one Read, which moves the graph out. The bytes and the class names are not copied, so
// they must outlive it.
class Reader {
 public:
  // Nulls in a run cost almost no bytes, so they have a budget of their own: a stream of 100 bytes
  // may hold 1124 of them in runs.
  Reader(std::string_view bytes, const ClassNames& classes)
      : _bytes(bytes), _classes(classes), _nullsLeft(bytes.size() + kSpareNulls) {}

  Graph Read() {
    ReadHeader();
    for (Tag tag = NextTag(); tag != Tag::End; tag = NextTag()) ReadNode(tag, 0);
    Check(_position == _bytes.size(), "there are bytes after the end");
    // The root is among these links, so it is certain to exist as well.
    for (const Link link : _references) Check(_graph.nodes.contains(link), "a reference leads nowhere");
    return std::move(_graph);
  }

 private:
  [[noreturn]] void Fail(std::string_view problem) const {
    throw FormatError(fmt::format("at byte {}: {}", _position, problem));
  }

  void Check(bool holds, std::string_view problem) const {
    if (!holds) Fail(problem);
  }

  std::string_view Take(std::size_t count) {
    // Comparing with what is left cannot wrap around, as _position never passes the size; adding a
    // huge count to the position could.
    Check(count <= _bytes.size() - _position, "the stream ends too early");
    _position += count;
    return _bytes.substr(_position - count, count);
  }

  template <class T>
  T Next() {
    T value;
    // Copied, because a number may start at any byte and need not be aligned.
    std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    return value;
  }

  /// Nothing is ever reserved for a count: it is believed only as far as the bytes bear it out.
  std::size_t NextCount() {
    const auto count = Next<std::int32_t>();
    Check(count >= 0, "a count is negative");
    return static_cast<std::size_t>(count);
  }

  /// Its length comes first, seven bits at a time.
  std::string NextText() {
    std::uint64_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const auto byte = Next<std::uint8_t>();
      // The low seven bits come first, and a set top bit means that more follow: AC 02 is 44 + (2
      // << 7) = 300. Five bytes can carry 35 bits, hence the 64-bit length.
      length |= std::uint64_t{byte & 0x7fu} << shift;
      if (byte < 0x80) return std::string(Take(length));
    }
    Fail("a length is too long");
  }

  /// Takes in the libraries that may stand before any record.
  Tag NextTag() {
    Tag tag = Next<Tag>();
    for (; tag == Tag::Library; tag = Next<Tag>()) {
      const auto id = Next<std::int32_t>();
      Check(_libraries.emplace(id, NextText()).second, "two libraries have one id");
    }
    return tag;
  }

  const std::string& NextLibrary() {
    const auto found = _libraries.find(Next<std::int32_t>());
    Check(found != _libraries.end(), "a library is not declared");
    return found->second;
  }

  void ReadHeader() {
    Check(Next<Tag>() == Tag::Header, "there is no header");
    const auto [root, headers, major, minor] = Next<std::array<std::int32_t, 4>>();
    Check(major == 1 && minor == 0, "the version is not 1.0");
    // Noted as a reference, since the root's record is still to come.
    _graph.root = _references.emplace_back(Link{root});
  }

  Link ReadNode(Tag tag, int depth) {
    Check(depth < kMaxDepth, "records are nested too deeply");
    const auto id = Next<Link>();
    Node node = ReadBody(tag, id, depth);
    // Added after its body, so nested objects enter the graph before the one that holds them.
    Check(_graph.nodes.emplace(id, std::move(node)).second, "two objects have one id");
    return id;
  }

  Node ReadBody(Tag tag, Link id, int depth) {
    switch (tag) {
      case Tag::String:
        return NextText();
      case Tag::Class:
      case Tag::SystemClass:
        // The layout is filed under the object's id before the values are read, so that a nested
        // or later ClassWithId record can name that id and reuse it.
        return ReadInstance(_layouts[id] = ReadLayout(tag == Tag::Class ? Kind::Class : Kind::SystemClass), id, depth);
      case Tag::ClassWithId: {
        const auto found = _layouts.find(Next<Link>());
        Check(found != _layouts.end(), "a class is not declared");
        return ReadInstance(found->second, id, depth);
      }
      case Tag::StringArray:
        return ReadElements({Kind::String}, NextCount(), depth);
      case Tag::Array: {
        Check(Next<std::uint8_t>() == 0 && Next<std::int32_t>() == 1, "an array has more than one dimension");
        // Read in a statement of its own, because the length precedes the element type in the
        // stream and the order in which arguments are evaluated is not fixed.
        const std::size_t length = NextCount();
        return ReadElements(ReadType(Next<Kind>()), length, depth);
      }
      default:
        Fail(fmt::format("a record of type {} may not stand here", static_cast<int>(tag)));
    }
  }

  std::shared_ptr<const Layout> ReadLayout(Kind kind) {
    auto layout = std::make_shared<Layout>(Layout{.type = {kind, NextText()}});
    Check(_classes.contains(layout->type.name), "an object is of a class that may not be built");
    for (std::size_t count = NextCount(); count > 0; --count) layout->members.push_back({NextText()});
    // The stream has all names, then all kinds, then the details of those kinds that have any, so
    // this takes three passes. For an int A and a text B that is A, B, then 0, 1, then 8 for A and
    // nothing for B.
    for (Member& member : layout->members) member.type.kind = Next<Kind>();
    for (Member& member : layout->members) member.type = ReadType(member.type.kind);
    if (kind == Kind::Class) Check(NextLibrary() == kLibrary, "a class is of another library");
    return layout;
  }

  Type ReadType(Kind kind) {
    Type type{kind};
    switch (kind) {
      case Kind::Primitive:
        type.primitive = Next<Primitive>();
        return type;
      case Kind::SystemClass:
      case Kind::Class:
        type.name = NextText();
        // The id has to be read to move on, and its library must be declared, but which one it is
        // does not matter here.
        if (kind == Kind::Class) NextLibrary();
        return type;
      case Kind::String:
      case Kind::StringArray:
        return type;
    }
    // Reached when the byte from the stream matches none of the cases above.
    Fail("a member is of a kind that may not be built");
  }

  Instance ReadInstance(std::shared_ptr<const Layout> layout, Link id, int depth) {
    Instance instance{.layout = layout, .isValueType = id < Link{0}};
    // With room for one, a run of nulls cannot spill over into the next member, so values and
    // members stay in step.
    for (const Member& member : layout->members) ReadValues(member.type, 1, instance.values, depth);
    return instance;
  }

  Array ReadElements(Type type, std::size_t length, int depth) {
    // Each round appends at least one value or throws, so the loop ends however large the claimed
    // length is.
    std::vector<Value> values;
    while (values.size() < length) ReadValues(type, length - values.size(), values, depth);
    return {std::move(type), std::move(values)};
  }

  /// Appends one value, or a run of up to `room` nulls.
  void ReadValues(const Type& type, std::size_t room, std::vector<Value>& values, int depth) {
    // A primitive has no tag before it; its bytes follow directly.
    if (type.kind == Kind::Primitive) return values.push_back(ReadPrimitive(type.primitive));
    switch (const Tag tag = NextTag()) {
      case Tag::Null:
        return values.push_back({});
      case Tag::ShortNullRun:
        return AppendNulls(Next<std::uint8_t>(), room, values);
      case Tag::NullRun:
        return AppendNulls(NextCount(), room, values);
      case Tag::Reference:
        return values.push_back(_references.emplace_back(Next<Link>()));
      default:
        // The nested object becomes a node of its own, and its holder keeps the link.
        return values.push_back(ReadNode(tag, depth + 1));
    }
  }

  void AppendNulls(std::size_t count, std::size_t room, std::vector<Value>& values) {
    // An empty run would let ReadElements loop without progress. With 4 of 10 elements read, the
    // room is 6 and a run of 7 is refused.
    Check(count > 0 && count <= room && count <= _nullsLeft, "a run of nulls does not fit");
    _nullsLeft -= count;
    values.resize(values.size() + count);
  }

  Value ReadPrimitive(Primitive primitive) {
    switch (primitive) {
      case Primitive::Boolean:
        return Next<std::uint8_t>() != 0;
      case Primitive::Int16:
        return Next<std::int16_t>();
      case Primitive::Int32:
        return Next<std::int32_t>();
      case Primitive::Int64:
        return Next<std::int64_t>();
      case Primitive::Single:
        return Next<float>();
      default:
        Fail("a number is of a kind that may not be built");
    }
  }

  const std::string_view _bytes;
  const ClassNames& _classes;
  std::size_t _position = 0;
  std::size_t _nullsLeft;
  std::map<std::int32_t, std::string> _libraries;
  std::map<Link, std::shared_ptr<const Layout>> _layouts;
  std::vector<Link> _references;
  Graph _graph;
};

}  // namespace

Graph ReadGraph(std::string_view bytes, const ClassNames& classes) { return Reader(bytes, classes).Read(); }

}  // namespace game::nrbf
