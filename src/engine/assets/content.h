#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/scene/routine.h"

namespace engine {

/// The files under content/. An asset has a kind, which is its top folder ("tables", "models"), and a name, which is
/// its file's name without the extension; folders in between are for people only. A bundle's folder,
/// bundles/<bundle>/, holds folders of kinds in the same way. Files at the top have the kind "".
namespace Content {

std::optional<std::filesystem::path> Locate(std::string_view kind, std::string_view name);
inline bool Has(std::string_view kind, std::string_view name) { return Locate(kind, name).has_value(); }
/// In alphabetical order.
std::vector<std::string> Names(std::string_view kind);

/// Both throw ContentError when the file is missing or unreadable.
std::string ReadBytes(std::string_view kind, std::string_view name);
/// Parsed once and kept until its bundle, if it has one, is unloaded.
Data ReadData(std::string_view kind, std::string_view name);

/// Drops what was made from files and is held by nothing but the cache: meshes, palettes, pictures, clips and the
/// like, made again when next asked for. What the files say, as read, is kept. Returns how many were dropped.
std::size_t UnloadUnused();

namespace detail {
std::shared_ptr<void>& CacheSlot(TypeId type, std::string_view kind, std::string_view name);
}

/// What `make` gives, made once and shared. It stays valid for its holders after its bundle is unloaded.
template <class T, class Make>
std::shared_ptr<T> Cached(std::string_view kind, std::string_view name, const Make& make) {
  if (const auto& kept = detail::CacheSlot(TypeOf<T>(), kind, name)) return std::static_pointer_cast<T>(kept);
  std::shared_ptr<T> made = make();
  detail::CacheSlot(TypeOf<T>(), kind, name) = made;
  return made;
}

/// The asset read as a T, once and shared; null when there is no such file. Throws ContentError for a mistake in it.
template <class T>
std::shared_ptr<T> Load(std::string_view kind, std::string_view name) {
  if (!Has(kind, name)) return nullptr;
  return Cached<T>(kind, name, [&] { return std::make_shared<T>(ReadData(kind, name).As<T>()); });
}

template <class T>
std::shared_ptr<T> LoadTable(std::string_view name) {
  return Load<T>("tables", name);
}

}  // namespace Content

/// A folder of content whose files are read ahead of their use.
class Bundle {
 public:
  explicit Bundle(std::string name) : name(std::move(name)) {}

  /// Reads every data file of the bundle into the cache.
  void LoadAll() const;
  /// Drops them from the cache. What living objects use stays valid.
  void Unload() const;

  const std::string name;
};

/// Answers in a later frame and in request order, like every load; with null when there is no bundles/<name>.
Pending<std::shared_ptr<Bundle>> LoadBundleAsync(std::string name);

/// Runs `finish` in the Loads phase of a later frame, after everything that was queued before it.
void QueueLoad(std::function<void()> finish);

}  // namespace engine
