#pragma once

#include <string>
#include <string_view>

#include "engine/assets/content.h"

namespace engine {

/// The description of an object and all below it, from content/templates or content/panels. As a field: its name.
class Template {
 public:
  Template() = default;
  /// From a description made in code or written inline.
  Template(std::string name, const Data& description);

  /// Loads at once. Empty when there is none; throws ContentError for a mistake in it.
  static Template Load(std::string_view name);
  /// Answers in a later frame, in request order; with an empty template when there is none or it is faulty.
  static Pending<Template> LoadAsync(std::string name);

  explicit operator bool() const { return !_description.IsNull(); }
  const std::string& Name() const { return _name; }
  /// With the templates that it starts from written out.
  const Data& Description() const { return _description; }

  /// A copy named "<name>(Clone)", without a parent, in the scene that was loaded last. It has woken when this
  /// returns and starts late in the frame. Throws ContentError, and then makes nothing.
  Ref<Object> Instantiate() const;
  Ref<Object> Instantiate(Vec3 position, Quat rotation = kNoRotation) const;
  /// A copy that is put under `parent`, with its authored local pose, before it wakes.
  Ref<Object> InstantiateUnder(const Ref<Object>& parent) const;

 private:
  std::string _name;
  Data _description;
};

void Read(const Data& data, Template& value, const ReadScope&);

/// Loads content/scenes/<name> beside the scenes already there. Throws ContentError, and then loads nothing.
Ref<Scene> LoadScene(std::string_view name);
/// Answers in a later frame, in request order; with an empty handle when the scene is missing or faulty.
Pending<Ref<Scene>> LoadSceneAsync(std::string name);
/// Answers in a later frame, once the scene's objects are gone; false when no such scene was loaded by then.
Pending<bool> UnloadSceneAsync(std::string name);
Ref<Scene> FindScene(std::string_view name);
/// Oldest first.
std::vector<Ref<Scene>> LoadedScenes();

namespace detail {
bool RegisterExpander(std::string_view name, Data (*expand)(const Data&));
}

}  // namespace engine

/// Adds a shorthand to the content format: an object written with "expand": "<Name>" is replaced by the description
/// that `function` makes of the rest of it.
#define REGISTER_EXPANDER(Name, function) \
  [[maybe_unused]] static const bool k##Name##Expands = ::engine::detail::RegisterExpander(#Name, function)
