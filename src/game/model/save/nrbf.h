#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The binary format for object graphs of [MS-NRBF], as far as records, texts, lists and maps need it. This is the
/// untyped half, between bytes and a Graph; nrbf_records.h goes on from there to the game's records.
namespace game::nrbf {

/// The stream is damaged, or holds something that it may not.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The stream is sound, but its root is not what was asked for.
class WrongRootError : public FormatError {
 public:
  using FormatError::FormatError;
};

/// The library to which every class of the game belongs.
inline constexpr std::string_view kLibrary = "Pointman, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The values of these three are the format's.

enum class Tag : std::uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClass = 4,
  Class = 5,
  String = 6,
  Array = 7,
  Reference = 9,
  Null = 10,
  End = 11,
  Library = 12,
  ShortNullRun = 13,
  NullRun = 14,
  StringArray = 17,
};

enum class Kind : std::uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4, StringArray = 6 };
enum class Primitive : std::uint8_t { None = 0, Boolean = 1, Int16 = 7, Int32 = 8, Int64 = 9, Single = 11 };

/// What a member, or an element of an array, is declared as.
struct Type {
  Kind kind = Kind::Primitive;
  std::string name;  ///< Of a class.
  Primitive primitive = Primitive::None;

  bool operator==(const Type&) const = default;
};

struct Member {
  std::string name;
  Type type;

  bool operator==(const Member&) const = default;
};

struct Layout {
  Type type;
  std::vector<Member> members;

  bool operator==(const Layout&) const = default;
};

/// The key of a node in its graph.
enum class Link : std::int32_t {};
using Value = std::variant<std::monostate, bool, std::int16_t, std::int32_t, std::int64_t, float, Link>;

struct Instance {
  std::shared_ptr<const Layout> layout;
  std::vector<Value> values;  ///< One for each member.
  bool isValueType = false;   ///< It is written where it is used, not by reference.
};

struct Array {
  Type elementType;
  std::vector<Value> values;
};

using Node = std::variant<std::string, Instance, Array>;

struct Graph {
  /// For building a graph to write.
  Link Add(Node node) {
    const auto link = static_cast<Link>(nodes.size() + 1);
    nodes.emplace(link, std::move(node));
    return link;
  }

  std::map<Link, Node> nodes;
  Link root{};
};

using ClassNames = std::set<std::string, std::less<>>;

/// Throws FormatError unless the bytes are one whole stream in which every object is of one of these classes and
/// every link leads to a node. Time and memory stay in proportion to the bytes, whatever they claim.
Graph ReadGraph(std::string_view bytes, const ClassNames& classes);
std::string WriteGraph(const Graph& graph);

}  // namespace game::nrbf
