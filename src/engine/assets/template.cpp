/*
 * Writes content descriptions out in full and builds objects and scenes from them. WriteOut
 * replaces "expand" and "template", and Overlay lays the written members, added children and "set"
 * changes over the result; the two call each other down the tree. A Template does this once, in
 * its constructor, so copies are built from a finished description. The names of templates being
 * loaded are kept per run to catch one that holds itself. The async functions queue the same work
 * for a later frame.
 */
#include "engine/assets/template.h"

#include "engine/assets/builder.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A local static exists from its first use, so registrations made during static initialization can
// come in any order. The keys are views: a registered name must outlive the map, as the literals
// from REGISTER_EXPANDER do.
auto& Expanders() {
  static std::map<std::string_view, Data (*)(const Data&)> expanders;
  return expanders;
}

/// The templates being written out, outermost first.
struct OpenTemplates : std::vector<std::string> {};

Data WriteOut(const Data& written);

/// Puts the index of a repetition into every text, but for those of a repetition further in.
Data Numbered(const Data& data, int index) {
  if (data.IsText()) {
    std::string text = data.Text();
    for (const auto& [mark, number] : {std::pair("{i}", index), std::pair("{n}", index + 1)}) {
      // A text that is nothing but the mark becomes a number, so it can fill a numeric field. With
      // index 0, "{n}" gives the number 1, while "Wheel{n}" gives the text "Wheel1".
      if (text == mark) return number;
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 3, std::to_string(number));
    }
    // An unchanged text is returned as the original Data, which still knows where it was written.
    return text == data.Text() ? data : Data(text);
  }
  if (data.IsList()) {
    Data::List items;
    for (const Data& item : data.Items()) items.push_back(Numbered(item, index));
    return items;
  }
  Data result = data;
  // A map with a "repeat" of its own is left alone; AppendChild numbers it later with its own
  // index.
  if (data.IsMap() && !data.Has("repeat")) {
    for (const auto& [key, member] : data.Members()) result = result.With(key, Numbered(member, index));
  }
  return result;
}

void AppendChild(const Data& written, Data::List& children) {
  if (!written.Has("repeat")) return children.push_back(WriteOut(written));
  // "repeat" must go before Numbered runs, since Numbered skips any map that has it.
  const Data pattern = written.Without("repeat").Without("step");
  for (int i = 0, count = written["repeat"].As<int>(); i < count; ++i) {
    // Marks are filled in before shorthands are written out, so a template name may hold one:
    // "Crate{n}" picks Crate1, then Crate2. A count of zero or less adds no child.
    Data child = WriteOut(Numbered(pattern, i));
    if (written.Has("step")) {
      // The position is read after writing out, so one that comes from a template counts too. With
      // position (1, 0, 0) and step (2, 0, 0), the copy with index 2 lands at (5, 0, 0).
      child = child.With("position", child["position"].Or(kZero) + written["step"].As<Vec3>() * static_cast<float>(i));
    }
    children.push_back(std::move(child));
  }
}

using Route = std::vector<std::size_t>;

/// The child indices that lead to the descendant a path names; empty when there is none.
Route RouteTo(const Data& top, std::string_view path) {
  const std::size_t slash = path.find('/');
  // The search goes level by level, so the match nearest to `top` wins, and among equals the one
  // listed first.
  std::vector<std::pair<Data, Route>> queue{{top, {}}};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    // Node and route are copies, because emplace_back below may move the queue's storage.
    auto [node, route] = queue[next];
    // The first entry is `top` itself, which a path never names.
    if (next > 0 && node["name"].Or<std::string>({}) == path.substr(0, slash)) {
      if (slash == std::string_view::npos) return route;
      // The rest of the path is searched for below this match alone. For "Axle/Wheel", with Axle
      // as child 1 and Wheel as its child 0, the route is {1, 0}.
      const Route rest = RouteTo(node, path.substr(slash + 1));
      route.insert(route.end(), rest.begin(), rest.end());
      return rest.empty() ? rest : route;
    }
    const Data children = node["children"];
    for (std::size_t i = 0; i < children.Items().size(); ++i) {
      queue.emplace_back(children.Items()[i], route).second.push_back(i);
    }
  }
  return {};
}

Data Overlay(const Data& base, const Data& over);

// Data is immutable, so each level along the route is rebuilt with one child replaced. The caller
// must pass a route that RouteTo found in this same tree.
Data OverlayAt(const Data& node, const Route& route, std::size_t depth, const Data& over) {
  if (depth == route.size()) return Overlay(node, over);
  Data::List children = node["children"].Items();
  children[route[depth]] = OverlayAt(children[route[depth]], route, depth + 1, over);
  return node.With("children", std::move(children));
}

/// Lays what is written for an object over a description that is written out already.
Data Overlay(const Data& base, const Data& over) {
  if (!over.IsMap()) over.Expected("an object in braces");
  // "children" and "set" are held back because Merged would replace the inherited children and
  // keep "set" as a plain member.
  Data result = base.Merged(over.Without("children").Without("set"));
  if (over.Has("children")) {
    Data::List children = base["children"].Items();
    // Added children follow the inherited ones. The named copy keeps the list alive during the
    // loop, since operator[] returns by value.
    for (const Data added = over["children"]; const Data& child : added.Items()) AppendChild(child, children);
    result = result.With("children", std::move(children));
  }
  // Changes come after the added children and apply in order, so a path can reach an added child
  // or what an earlier change brought in.
  for (const Data changes = over["set"]; const auto& [path, change] : changes.Members()) {
    const Route route = RouteTo(result, path);
    if (route.empty()) change.Fail("expected the name of an object below this one");
    result = OverlayAt(result, route, 0, change);
  }
  return result;
}

/// Replaces every shorthand, leaving only objects, their components and their children.
Data WriteOut(const Data& written) {
  if (written.Has("expand")) {
    const auto expander = Expanders().find(written["expand"].Text());
    if (expander == Expanders().end()) written["expand"].Expected("the name of a shorthand");
    // The result is written out again, so an expander may itself return a template or another
    // shorthand.
    return WriteOut(expander->second(written.Without("expand")));
  }
  // Laying it over null still runs Overlay, which writes out the children and applies "set".
  if (!written.Has("template")) return Overlay(Data(), written);

  const Data name = written["template"];
  const auto& open = PerRun<OpenTemplates>();
  // Checked before the template is loaded: if A holds B and B holds A, the load would otherwise
  // come back to A while A is still open.
  if (std::find(open.begin(), open.end(), name.Text()) != open.end())
    name.Expected("a template that does not hold itself");
  return Overlay(name.As<Template>().Description(), written.Without("template"));
}

Ref<Object> Copy(const Template& original, const std::function<void(Object&)>& place) {
  if (!original) throw std::logic_error("copied a template that is empty");
  return Builder::Build(original.Description(), [&](Object& copy) {
    copy.name = original.Name() + "(Clone)";
    place(copy);
  });
}

/// Loads in a later frame. A mistake in the content is logged, and the answer is then empty.
template <class T, class Load>
Pending<T> LoadLater(Load load) {
  Pending<T> pending;
  QueueLoad([=] {
    T loaded;
    // Resolve stands outside the guard, so whoever waits is answered after a failed load too.
    Guarded("Load", [&] { loaded = load(); });
    pending.Resolve(loaded);
  });
  return pending;
}

}  // namespace

bool detail::RegisterExpander(std::string_view name, Data (*expand)(const Data&)) {
  // The first registration of a name stays; a second one changes nothing and returns false.
  return Expanders().emplace(name, expand).second;
}

Template::Template(std::string name, const Data& description)
    : _name(std::move(name)), _description(WriteOut(description)) {
  // Tests what was written, not the result. A template "Truck" that starts from "Car" would
  // otherwise keep the inherited name "Car".
  if (!description.Has("name")) _description = _description.With("name", _name);
}

Template Template::Load(std::string_view name) {
  // A template hides a panel of the same name.
  const std::string_view kind = Content::Has("templates", name) ? "templates" : "panels";
  if (!Content::Has(kind, name)) return {};
  return *Content::Cached<Template>(kind, name, [&] {
    // Keeps the name on the open list while the constructor runs WriteOut, and takes it off again
    // when that throws.
    struct Opened {
      explicit Opened(std::string_view opened) { PerRun<OpenTemplates>().emplace_back(opened); }
      ~Opened() { PerRun<OpenTemplates>().pop_back(); }
    } const opened(name);
    return std::make_shared<Template>(std::string(name), Content::ReadData(kind, name));
  });
}

Pending<Template> Template::LoadAsync(std::string name) {
  return LoadLater<Template>([name] { return Load(name); });
}

Ref<Object> Template::Instantiate() const {
  return Copy(*this, [](Object&) {});
}

Ref<Object> Template::Instantiate(Vec3 position, Quat rotation) const {
  return Copy(*this, [&](Object& copy) {
    copy.SetPosition(position);
    copy.SetRotation(rotation);
  });
}

Ref<Object> Template::InstantiateUnder(const Ref<Object>& parent) const {
  // Keeping the local pose makes the authored position count from the parent.
  return Copy(*this, [&](Object& copy) { copy.SetParent(parent, Keep::LocalPose); });
}

void Read(const Data& data, Template& value, const ReadScope&) {
  if (data.IsNull()) {
    value = {};
  } else if (data.IsMap()) {
    // An inline description is named by its own "name", else by the template it starts from, else
    // "Object".
    value = Template(data["name"].Or<std::string>(data["template"].Or<std::string>("Object")), data);
  } else if (!(value = Template::Load(data.Text()))) {
    data.Expected("the name of a template");
  }
}

Ref<Scene> LoadScene(std::string_view name) {
  // Written out before the scene is added, so a mistake found here leaves nothing to undo.
  const Template description(std::string(name), Content::ReadData("scenes", name));
  Scene& scene = World::Get().AddScene(std::string(name));
  try {
    Builder::Build(description.Description(), [](Object&) {});
  } catch (...) {
    // A failure while building removes the scene that was just added, then passes the error on.
    World::Get().Free(scene);
    throw;
  }
  return &scene;
}

Pending<Ref<Scene>> LoadSceneAsync(std::string name) {
  // A missing scene answers with an empty handle without entering LoadScene.
  return LoadLater<Ref<Scene>>([name] { return Content::Has("scenes", name) ? LoadScene(name) : nullptr; });
}

Pending<bool> UnloadSceneAsync(std::string name) {
  Pending<bool> pending;
  QueueLoad([=] {
    // Looked up when the queue gets here, so a scene whose load was requested earlier is found.
    const Ref<Scene> scene = FindScene(name);
    // Noted before DestroyNow, as the handle is no guide once the scene is gone.
    const bool found = static_cast<bool>(scene);
    if (found) World::Get().DestroyNow(*scene);
    pending.Resolve(found);
  });
  return pending;
}

Ref<Scene> FindScene(std::string_view name) {
  for (const auto& scene : World::Get().Scenes()) {
    // Scenes are held oldest first, so of two with the same name the older one is returned.
    if (scene->name == name) return scene.get();
  }
  return nullptr;
}

std::vector<Ref<Scene>> LoadedScenes() {
  std::vector<Ref<Scene>> scenes;
  for (const auto& scene : World::Get().Scenes()) scenes.emplace_back(scene.get());
  return scenes;
}

}  // namespace engine
