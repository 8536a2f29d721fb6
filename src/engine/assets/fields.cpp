/*
 * Turns content values into typed C++ values and reports a mistake at the place where it was
 * written. A Fields object hands each named member to the matching Read overload and remembers
 * every name asked for, so that RejectUnknown, run after Describe, can refuse the rest. References
 * go through ReadScope to the Builder, and so need an object to start from. An Action is read in
 * two steps: its text is split at once, while its component is looked up in a deferred call that
 * fills a link shared by all copies of the Action.
 */
#include "engine/assets/fields.h"

#include <fmt/ranges.h>

#include <charconv>

#include "engine/assets/builder.h"
#include "engine/assets/content.h"

namespace engine {
namespace {

template <glm::length_t N>
void ReadVector(const Data& data, glm::vec<N, float>& value) {
  // One number is accepted for every axis, so 2 read into a Vec3 gives (2, 2, 2). A list must have
  // exactly N items, and Number() then rejects an item that is not a number.
  if (!data.IsNumber() && !(data.IsList() && data.Items().size() == N)) {
    data.Expected(fmt::format("a list of {} numbers", N));
  }
  for (int i = 0; i < N; ++i) value[i] = static_cast<float>((data.IsList() ? data.Items()[i] : data).Number());
}

std::optional<Color> ParseHexColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Parsing must reach the end of the text, so a stray character such as the "g" in "#12345g" is
  // refused instead of cutting the number short.
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  // Six digits get an opaque alpha, which leaves one layout for both forms: "#ff8000" becomes
  // 0xff8000ff, and the channels are 1, 0.502, 0 and 1.
  if (text.size() == 7) bits = bits << 8 | 0xff;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

/// A failure of a value that was derived from `written` is that value's failure.
Ref<Object> ResolvePart(const Data& written, std::string_view reference, const ReadScope& scope) {
  // The reference may be a piece cut from a longer text, which as a new Data has no place in a
  // file. The error is therefore raised again on `written`.
  try {
    return scope.Resolve(reference);
  } catch (const ContentError&) {
    written.Fail(fmt::format("expected an object named \"{}\" nearby", reference));
  }
}

Payload ToPayload(const Data& data) {
  if (data.IsBool()) return data.Bool();
  if (data.IsText()) return data.Text();
  // A number without a fraction travels as an integer: 2 becomes an integer payload, 2.5 a double.
  // Null, lists and maps end in the ContentError of Number().
  return data.Number() == std::trunc(data.Number()) ? Payload(data.Integer()) : Payload(data.Number());
}

// The nearest object wins, and on one object the first component that has the operation. Null when
// the search passes the root.
Ref<Component> FindOperation(Ref<Object> object, std::string_view operation) {
  for (; object; object = object->Parent()) {
    for (const Ref<Component>& component : object->GetAll<Component>()) {
      if (component->HasOperation(operation)) return component;
    }
  }
  return nullptr;
}

}  // namespace

struct Action::Link {
  Ref<Component> component;
  std::string operation;
  Payload argument;
};

void Action::operator()(const Payload& argument) const {
  // The component is also empty until the deferred lookup in Read has run, so a call made before
  // that does nothing.
  if (!_link || !_link->component) return;
  // An argument fixed by "with" wins over the one the caller passes.
  _link->component->Invoke(_link->operation, _link->argument.HasValue() ? _link->argument : argument);
}

Ref<Object> ReadScope::Resolve(const Data& reference) const {
  if (!object) reference.Fail("expected no reference to an object outside a template or scene");
  return Builder::Resolve(reference, *object);
}

Fields::Fields(Data data, ReadScope scope, Component* component)
    : _data(std::move(data)), _scope(scope), _component(component) {}

const Data* Fields::Take(std::string_view name) {
  // Noted before the search, so that an absent field still counts as known and is listed in the
  // message of RejectUnknown. The pointer returned points into _data and is good as long as this
  // Fields is.
  _known.emplace_back(name);
  for (const auto& [key, value] : _data.Members()) {
    if (key == name) return &value;
  }
  return nullptr;
}

void Fields::RejectUnknown() const {
  for (const auto& [key, value] : _data.Members()) {
    if (std::find(_known.begin(), _known.end(), key) != _known.end()) continue;
    value.Fail(fmt::format("no such field; expected one of {}", fmt::join(_known, ", ")));
  }
}

void Read(const Data& data, bool& value, const ReadScope&) { value = data.Bool(); }
void Read(const Data& data, float& value, const ReadScope&) { value = static_cast<float>(data.Number()); }
void Read(const Data& data, double& value, const ReadScope&) { value = data.Number(); }
void Read(const Data& data, std::string& value, const ReadScope&) { value = data.Text(); }
void Read(const Data& data, Vec2& value, const ReadScope&) { ReadVector(data, value); }
void Read(const Data& data, Vec3& value, const ReadScope&) { ReadVector(data, value); }
void Read(const Data& data, Vec4& value, const ReadScope&) { ReadVector(data, value); }
void Read(const Data& data, Data& value, const ReadScope&) { value = data; }

void Read(const Data& data, Color& value, const ReadScope&) {
  const bool named = data.IsText() && !data.Text().starts_with('#') && Content::Has("", "colors");
  // A name missing from the table gives null, which fails below like a malformed color. The error
  // is raised on `data`, so it points at the use of the name and not at the table.
  const Data hex = named ? Content::ReadData("", "colors")[data.Text()] : data;
  const auto color = hex.IsText() ? ParseHexColor(hex.Text()) : std::nullopt;
  if (!color) data.Expected("\"#rrggbb\", \"#rrggbbaa\" or a name from colors.json");
  value = *color;
}

void Read(const Data& data, LayerMask& value, const ReadScope&) {
  value = {};
  // Each name sets one bit, so layers 0 and 3 give 1 | 8 = 9. Null reads as an empty list and
  // leaves the mask empty.
  for (const Data& name : data.Items()) value.bits |= 1u << ReadLayer(name);
}

void Read(const Data& data, Ref<Object>& value, const ReadScope& scope) {
  value = data.IsNull() ? nullptr : scope.Resolve(data);
}

void Read(const Data& data, Action& value, const ReadScope& scope) {
  value = {};
  if (data.IsNull()) return;
  if (!scope.builder) data.Fail("expected no action outside a template or scene");

  const std::string call = (data.IsMap() ? data["call"] : data).Text();
  const std::size_t colon = call.find(':');
  // "Wheel:OnSpin" starts the search at the object Wheel for the operation "OnSpin"; without a
  // colon it starts at the object being read.
  const Ref<Object> from = colon == std::string::npos ? scope.object : ResolvePart(data, call.substr(0, colon), scope);
  const auto link = value._link = std::make_shared<Action::Link>();
  link->operation = colon == std::string::npos ? call : call.substr(colon + 1);
  if (data.Has("with")) link->argument = ToPayload(data["with"]);

  // Operations are added while components are described, so the search waits until the builder
  // runs its deferred calls. The lambda captures copies because it outlives this call, and it
  // reaches `value` through the shared link.
  scope.builder->Defer([=] {
    link->component = FindOperation(from, link->operation);
    if (!link->component) data.Expected("an operation of a component on or above " + from->Path());
  });
}

Data::List detail::ListItems(const Data& data, const ReadScope& scope) {
  if (!data.IsText() || !data.Text().ends_with("/*")) return data.Items();
  Data::List children;
  const std::string_view parent = std::string_view(data.Text()).substr(0, data.Text().size() - 2);
  for (const Ref<Object>& child : ResolvePart(data, parent, scope)->Children()) {
    // Made from a missing member of `data`, so that a mistake is reported at its place.
    children.push_back(data[child->name].With("id", child->Id()));
  }
  return children;
}

}  // namespace engine
