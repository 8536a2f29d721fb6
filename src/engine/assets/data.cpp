/*
 * Holds JSON-like values as a tree of shared, unchanging nodes, which remember the file and path
 * they came from so that errors can point there. Parse feeds the library's events to Reader, which
 * builds the tree from the leaves up. The accessors check the kind and throw ContentError through
 * Expected and Fail. With, Without and Merged leave their source alone and return a new node that
 * shares the untouched members.
 */
#include "engine/assets/data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <variant>

#include "platform/outside_json.h"

namespace engine {

// Nodes are handed out as pointers to const, so copying a Data shares its tree. A null `file`
// marks a value made in code, and nodes of one document share a single file string.
struct Data::Node {
  /// In the order of Kind.
  using Value = std::variant<std::monostate, bool, double, std::string, List, Map>;

  static Data Make(Value value, std::shared_ptr<const std::string> file = nullptr, std::string path = {}) {
    return Data(std::make_shared<const Node>(Node{std::move(value), std::move(file), std::move(path)}));
  }

  /// Another value at the same place.
  Data Holding(Value other) const { return Make(std::move(other), file, path); }

  Value value;
  std::shared_ptr<const std::string> file;
  std::string path;
};

namespace {

using Json = nlohmann::ordered_json;

// Joins "clips" and "walk" into "clips.walk". Only the path is shortened; the member keeps its
// whole key.
std::string MemberPath(std::string_view path, std::string_view key) {
  // Paths are for messages; cutting them keeps a hostile document from costing more than its own size many times over.
  constexpr std::size_t kLongestKey = 60;
  return fmt::format("{}{}{}", path, path.empty() ? "" : ".", key.substr(0, kLongestKey));
}

/// Builds Data straight from the parser's events.
class Reader : public Json::json_sax_t {
 public:
  explicit Reader(std::string origin) : _file(std::make_shared<const std::string>(std::move(origin))) {}

  bool null() override { return Add({}); }
  bool boolean(bool value) override { return Add(value); }
  // Numbers are stored as doubles, which hold whole numbers exactly up to 2^53, the bound that
  // IsWhole tests.
  bool number_integer(number_integer_t value) override { return Add(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(Data::Map()); }
  bool start_array(std::size_t) override { return Open(Data::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    // Stored before the check for repeats, since NextPath reads it for the message. The value that
    // follows takes its name and path from here.
    _open.back().key = name;
    if (!_open.back().keys.insert(name).second) Fail(NextPath() + ": expected this field only once");
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
    const std::string_view message = error.what();
    Fail(message.substr(message.find(' ') + 1));  // Past the library's error code.
  }

  Data result;

 private:
  // A list or map whose end has not been read yet. `keys` serves the check for repeats, and `key`
  // is the latest one read.
  struct Container {
    Data::Node::Value value;
    std::string path;
    std::string key;
    std::set<std::string> keys;
  };

  [[noreturn]] void Fail(std::string_view problem) const { throw ContentError(fmt::format("{}: {}", *_file, problem)); }

  // The place of the value about to be added. In a list that is its present size, so after two
  // items of "steps" it is "steps[2]"; Add therefore has to ask before it inserts.
  std::string NextPath() const {
    if (_open.empty()) return {};
    const Container& top = _open.back();
    const auto* list = std::get_if<Data::List>(&top.value);
    return list ? fmt::format("{}[{}]", top.path, list->size()) : MemberPath(top.path, top.key);
  }

  bool Open(Data::Node::Value empty) {
    // Checked before the push, so at most kDeepestJson containers are open at once. ToJson and
    // Merged recurse once per level, and this bounds their depth for parsed data.
    if (_open.size() == platform::kDeepestJson) Fail(platform::kTooDeepJson);
    _open.push_back({std::move(empty), NextPath()});
    return true;
  }

  bool Close() {
    Data::Node::Value value = std::move(_open.back().value);
    // The container has to leave the stack before Add, which would otherwise place it inside
    // itself.
    _open.pop_back();
    return Add(std::move(value));
  }

  bool Add(Data::Node::Value value) {
    Data data = Data::Node::Make(std::move(value), _file, NextPath());
    if (_open.empty()) {
      result = std::move(data);
    } else if (auto* list = std::get_if<Data::List>(&_open.back().value)) {
      list->push_back(std::move(data));
    } else {
      std::get<Data::Map>(_open.back().value).emplace_back(_open.back().key, std::move(data));
    }
    return true;
  }

  std::shared_ptr<const std::string> _file;
  std::vector<Container> _open;
};

// Beyond 2^53 a double skips whole numbers, so larger ones do not count. Infinity fails the bound
// and NaN the comparison, which keeps the cast in Integer within range.
bool IsWhole(double number) { return number == std::trunc(number) && std::abs(number) <= 0x1p53; }

Json ToJson(const Data& data) {
  Json json;
  if (data.IsBool()) json = data.Bool();
  // Writes a whole double as an integer, so 3.0 comes out as 3 and 2.5 stays 2.5.
  if (data.IsNumber()) json = IsWhole(data.Number()) ? Json(data.Integer()) : Json(data.Number());
  if (data.IsText()) json = data.Text();
  if (data.IsList()) {
    json = Json::array();
    for (const Data& item : data.Items()) json.push_back(ToJson(item));
  }
  if (data.IsMap()) {
    json = Json::object();
    for (const auto& [key, member] : data.Members()) json[key] = ToJson(member);
  }
  return json;
}

// A linear search, as members are kept in the order written.
auto FindMember(auto& members, std::string_view key) {
  return std::find_if(members.begin(), members.end(), [&](const auto& member) { return member.first == key; });
}

}  // namespace

// Default values share one node, so making them allocates nothing after the first.
Data::Data() {
  static const Data kNull = Node::Make({});
  _node = kNull._node;
}

Data::Data(bool value) : Data(Node::Make(value)) {}
Data::Data(double value) : Data(Node::Make(value)) {}
Data::Data(std::string value) : Data(Node::Make(std::move(value))) {}
Data::Data(Vec2 value) : Data(List{value.x, value.y}) {}
Data::Data(Vec3 value) : Data(List{value.x, value.y, value.z}) {}
Data::Data(List items) : Data(Node::Make(std::move(items))) {}
Data::Data(Map members) : Data(Node::Make(std::move(members))) {}

// Comments are accepted, but text after the first value is an error. Problems leave as exceptions
// from Reader, so the result of sax_parse is not needed.
Data Data::Parse(std::string_view text, std::string origin) {
  Reader reader(std::move(origin));
  Json::sax_parse(text, &reader, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  return reader.result;
}

// Invalid UTF-8 is replaced instead of throwing, so Expected can quote a damaged text in its
// message.
std::string Data::Dump() const { return ToJson(*this).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Relies on the variant listing its types in the order of Kind; a change to one needs the same
// change to the other.
Data::Kind Data::GetKind() const { return static_cast<Kind>(_node->value.index()); }

bool Data::Bool() const {
  if (!IsBool()) Expected("true or false");
  return std::get<bool>(_node->value);
}

double Data::Number() const {
  if (!IsNumber()) Expected("a number");
  return std::get<double>(_node->value);
}

std::int64_t Data::Integer() const {
  if (!IsNumber() || !IsWhole(Number())) Expected("a whole number");
  return static_cast<std::int64_t>(Number());
}

const std::string& Data::Text() const {
  if (!IsText()) Expected("a text");
  return std::get<std::string>(_node->value);
}

// Null counts as an empty list, so a loop over a field that was left out does nothing. Members
// treats null the same way.
const Data::List& Data::Items() const {
  static const List kEmpty;
  if (IsNull()) return kEmpty;
  if (!IsList()) Expected("a list");
  return std::get<List>(_node->value);
}

const Data::Map& Data::Members() const {
  static const Map kEmpty;
  if (IsNull()) return kEmpty;
  if (!IsMap()) Expected("fields in braces");
  return std::get<Map>(_node->value);
}

// A member written as null still counts as present.
bool Data::Has(std::string_view key) const { return IsMap() && FindMember(Members(), key) != Members().end(); }

Data Data::operator[](std::string_view key) const {
  if (Has(key)) return FindMember(Members(), key)->second;
  // A missing member is a null that knows where it would have been, so a later Expected can name
  // the field. Asking a value that is not a map gives the same and does not throw.
  return Node::Make({}, _node->file, MemberPath(_node->path, key));
}

// A replaced member keeps its position, and a new one goes to the end. Called on null it starts a
// new map; on other kinds Members throws.
Data Data::With(std::string_view key, Data value) const {
  Map members = Members();
  if (const auto found = FindMember(members, key); found != members.end()) {
    found->second = std::move(value);
  } else {
    members.emplace_back(key, std::move(value));
  }
  return _node->Holding(std::move(members));
}

Data Data::Without(std::string_view key) const {
  if (!Has(key)) return *this;
  Map members = Members();
  members.erase(FindMember(members, key));
  return _node->Holding(std::move(members));
}

// Maps merge member by member, while lists and other values are replaced whole: {a: 1, b: {c: 2,
// d: 3}} with {b: {c: 5}} over it gives {a: 1, b: {c: 5, d: 3}}. A null in `over` replaces what
// was there. Members of this map come first, then the new ones.
Data Data::Merged(const Data& over) const {
  if (!IsMap() || !over.IsMap()) return over;
  Map members = Members();
  for (const auto& [key, value] : over.Members()) {
    if (const auto found = FindMember(members, key); found != members.end()) {
      found->second = found->second.Merged(value);
    } else {
      members.emplace_back(key, value);
    }
  }
  // Messages about the merged map point to the overriding file, or to this one if `over` was made
  // in code.
  return (over._node->file ? over._node : _node)->Holding(std::move(members));
}

std::string Data::Where() const {
  if (!_node->file) return "(made in code)";
  return _node->path.empty() ? *_node->file : *_node->file + ": " + _node->path;
}

// Null, and so a missing member, is reported as "nothing". Longer values are cut to 60 bytes and
// end in "...".
void Data::Expected(std::string_view expected) const {
  constexpr std::size_t kLongestQuote = 60;
  std::string found = IsNull() ? "nothing" : Dump();
  if (found.size() > kLongestQuote) found.replace(kLongestQuote, std::string::npos, "...");
  Fail(fmt::format("expected {}, found {}", expected, found));
}

void Data::Fail(std::string_view problem) const { throw ContentError(fmt::format("{}: {}", Where(), problem)); }

}  // namespace engine
