/*
 * Builds a tree of objects from a description in passes. Make creates the objects and attaches
 * their components, noting each component with its data; Build then describes the components, runs
 * the deferred links, places the top object and refreshes what is active. Because the tree is
 * complete before the first Describe, a reference can name an object written further down.
 */
#include "engine/assets/builder.h"

#include "engine/scene/world.h"

namespace engine {
namespace {

// The keys are views, so a registered name has to outlive the map.
auto& ComponentClasses() {
  static std::map<std::string_view, std::unique_ptr<Component> (*)()> classes;
  return classes;
}

// Widens the search one parent at a time, so the closest match wins. At each level the descendants
// are tried before the object itself.
Ref<Object> FindNear(Object& from, std::string_view name) {
  for (Ref<Object> around = &from; around; around = around->Parent()) {
    if (Ref<Object> found = around->FindDescendant(name)) return found;
    if (around->name == name) return around;
  }
  return nullptr;
}

}  // namespace

bool detail::RegisterComponent(std::string_view name, std::unique_ptr<Component> (*make)()) {
  if (!ComponentClasses().emplace(name, make).second) {
    throw std::logic_error(fmt::format("two component classes are named {}", name));
  }
  return true;
}

int ReadLayer(const Data& name) {
  try {
    return LayerIndex(name.Text());
  } catch (const std::invalid_argument&) {
    name.Expected("a layer of layers.json");
  }
}

Ref<Object> Builder::Build(const Data& description, const std::function<void(Object&)>& place) {
  World& world = World::Get();
  Object& top = world.MakeObject({}, nullptr);
  try {
    Builder builder;
    builder.Make(description, top);
    for (const auto& [component, data] : builder._undescribed) {
      Fields fields(data, {&builder, component->object.Get()}, component);
      // Starting from the present state means that a description without "enabled" changes
      // nothing.
      bool enabled = component->IsEnabled();
      fields("enabled", enabled);
      component->SetEnabled(enabled);
      component->Describe(fields);
      fields.RejectUnknown();
    }
    for (const auto& link : builder._links) link();
  } catch (...) {
    world.Free(top);
    throw;
  }
  place(top);
  top.RefreshActive();
  return &top;
}

void Builder::Make(const Data& description, Object& object) {
  for (const auto& [key, value] : description.Members()) {
    if (value.IsNull() || key == "children") continue;
    if (key == "name") {
      object.name = value.Text();
    } else if (key == "tag") {
      object.tag = value.Text();
    } else if (key == "layer") {
      object.SetLayer(ReadLayer(value));
    } else if (key == "position") {
      object.SetLocalPosition(value.As<Vec3>());
    } else if (key == "rotation") {
      object.SetLocalEuler(value.As<Vec3>());
    } else if (key == "scale") {
      object.SetLocalScale(value.As<Vec3>());
    } else if (key == "active") {
      // Sets the flag alone; it takes effect with the RefreshActive at the end of Build, once the
      // components are described.
      object._activeSelf = value.Bool();
    } else {
      AddComponent(key, value, object);
    }
  }
  if (!description.Has("children")) return;
  for (const Data children = description["children"]; const Data& child : children.Items()) {
    Make(child, World::Get().MakeObject({}, &object));
  }
}

void Builder::AddComponent(std::string_view key, const Data& fields, Object& object) {
  // Keys are unique within an object, so a suffix after '#' lets it have several components of one
  // class: "Light#2" looks up "Light".
  const auto found = ComponentClasses().find(key.substr(0, key.find('#')));
  if (found == ComponentClasses().end()) {
    fields.Fail("expected a component's class, or name, tag, layer, position, rotation, scale, active or children");
  }
  _undescribed.emplace_back(object.Attach(found->second()).Get(), fields);
}

Ref<Object> Builder::Resolve(const Data& reference, Object& from) {
  // The items of "Parent/*" come back as ids, since siblings may share a name.
  if (reference.IsMap() && reference.Has("id")) return World::Get().FindById(reference["id"].As<std::uint32_t>());

  Ref<Object> found = &from;
  std::string_view rest = reference.Text();
  for (bool first = true; found && !rest.empty(); first = false) {
    const std::string_view name = rest.substr(0, rest.find('/'));
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    if (name == "..") {
      found = found->Parent();
    } else if (name != ".") {
      // The first name is searched for near `from`, later ones beneath what was found. Any first
      // step counts, so "Door" may match far up the tree, while "./Door" must lie below `from`.
      found = first ? FindNear(from, name) : found->FindDescendant(name);
    }
  }
  if (!found || reference.Text().empty()) reference.Expected("the name of an object near " + from.Path());
  return found;
}

}  // namespace engine
