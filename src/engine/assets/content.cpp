/*
 * Finds content files by kind and name, and keeps what is made from them. A catalogue for the run
 * lists the files once; its entries also hold the cached values, one per type, which Cached
 * reaches through CacheSlot. Bundles are a label on those entries, so loading or unloading one is
 * a walk over the catalogue. Bundle requests and HTTP answers pass through one queue, which
 * finishes them in the Loads phase of a later frame.
 */
#include "engine/assets/content.h"

#include <deque>
#include <fstream>
#include <sstream>

#include "engine/assets/fetch.h"
#include "engine/engine.h"
#include "platform/host.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The transparent comparison lets Find look up a string_view without building a string. Map
// entries also stay where they are when others are added, which pointers to assets and references
// to cache slots depend on.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Asset {
  fs::path file;      ///< Empty for something that is only cached under this name.
  std::string label;  ///< The file as messages name it.
  std::string bundle;
  std::map<TypeId, std::shared_ptr<void>> cache;
};

/// Every file of every content root, listed once.
class Catalogue {
 public:
  // The folders are walked once, so a file added later in the run is not found.
  Catalogue() {
    for (const fs::path& root : Engine::Current().Options().contentRoots) {
      if (!fs::is_directory(root)) throw ContentError(root.string() + ": expected a folder of content");
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const bool isAsset = entry.is_regular_file() && entry.path().extension() != ".md";
        if (isAsset && !entry.path().filename().string().starts_with('.')) Add(root, entry.path());
      }
    }
  }

  Asset* Find(std::string_view kind, std::string_view name) {
    const auto assets = kinds.find(kind);
    if (assets == kinds.end()) return nullptr;
    const auto asset = assets->second.find(name);
    return asset == assets->second.end() ? nullptr : &asset->second;
  }

  const Asset& Require(std::string_view kind, std::string_view name) {
    const Asset* asset = Find(kind, name);
    if (!asset || asset->file.empty()) throw ContentError(fmt::format("{}: expected a file named \"{}\"", kind, name));
    return *asset;
  }

  ByName<ByName<Asset>> kinds;

 private:
  void Add(const fs::path& root, const fs::path& file) {
    const fs::path relative = file.lexically_relative(root);
    const fs::path parent = relative.parent_path();
    const std::vector<std::string> folders(parent.begin(), parent.end());
    const bool bundled = folders.size() >= 2 && folders[0] == "bundles";
    const std::size_t kindAt = bundled ? 2 : 0;

    // "bundles/winter/tables/shop/prices.json" becomes kind "tables", name "prices", bundle
    // "winter". A file directly in bundles/winter has the kind "". Since the extension is dropped,
    // two files of one kind that differ only there clash.
    Asset& asset = kinds[kindAt < folders.size() ? folders[kindAt] : ""][file.stem().string()];
    if (asset.file.empty()) {
      asset = {file, relative.string(), bundled ? folders[1] : ""};
    } else if (asset.file == root / asset.label) {
      Log::Error("{}: expected a name of its own, but {} has it too", relative.string(), asset.label);
    }
  }
};

class LoadQueue {
 public:
  LoadQueue() {
    Engine::Current().At(Phase::Loads, [this] {
      // Loads are stamped in rising frame order, so checking the front is enough. One queued by a
      // running `finish` bears the current frame and waits for a later one.
      while (!_loads.empty() && _loads.front().frame < Time::FrameCount()) {
        const auto finish = std::move(_loads.front().finish);
        // Removed before it runs, because `finish` may add to the queue.
        _loads.pop_front();
        Guarded("Load", finish);
      }
    });
  }

  void Add(std::function<void()> finish) { _loads.push_back({Time::FrameCount(), std::move(finish)}); }

  /// Expires with the run, which a request to the host may outlast.
  const std::shared_ptr<void> life = std::make_shared<char>();

 private:
  struct Load {
    std::int64_t frame;
    std::function<void()> finish;
  };

  std::deque<Load> _loads;
};

// An empty bundle name matches the assets that lie outside bundles.
template <class F>
void ForEachIn(const Bundle& bundle, const F& visit) {
  for (auto& [kind, assets] : PerRun<Catalogue>().kinds) {
    for (auto& [name, asset] : assets) {
      if (asset.bundle == bundle.name) visit(kind, name, asset);
    }
  }
}

}  // namespace

std::optional<fs::path> Content::Locate(std::string_view kind, std::string_view name) {
  const Asset* asset = PerRun<Catalogue>().Find(kind, name);
  return asset && !asset->file.empty() ? std::optional(asset->file) : std::nullopt;
}

std::vector<std::string> Content::Names(std::string_view kind) {
  std::vector<std::string> names;
  for (const auto& [name, asset] : PerRun<Catalogue>().kinds[std::string(kind)]) {
    if (!asset.file.empty()) names.push_back(name);
  }
  return names;
}

std::string Content::ReadBytes(std::string_view kind, std::string_view name) {
  const Asset& asset = PerRun<Catalogue>().Require(kind, name);
  const std::ifstream file(asset.file, std::ios::binary);
  if (!file) throw ContentError(asset.label + ": expected a file that can be read");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

// Copies share the parsed tree, so they outlive an unload. If parsing throws, no value is stored
// and the next call tries again.
Data Content::ReadData(std::string_view kind, std::string_view name) {
  return *Cached<Data>(kind, name, [&] {
    return std::make_shared<Data>(Data::Parse(ReadBytes(kind, name), PerRun<Catalogue>().Require(kind, name).label));
  });
}

// A name without a file gets an entry with an empty path, which Locate, Names and Require pass
// over. A new slot holds null, which Cached takes as not made yet.
std::shared_ptr<void>& Content::detail::CacheSlot(TypeId type, std::string_view kind, std::string_view name) {
  Catalogue& catalogue = PerRun<Catalogue>();
  Asset* asset = catalogue.Find(kind, name);
  return (asset ? *asset : catalogue.kinds[std::string(kind)][std::string(name)]).cache[type];
}

std::size_t Content::UnloadUnused() {
  std::size_t dropped = 0;
  for (auto& [kind, assets] : PerRun<Catalogue>().kinds) {
    for (auto& [name, asset] : assets) {
      // A count of 1 means that the cache is the sole owner. Something held by a value dropped
      // later in this same walk stays until the next call.
      dropped += std::erase_if(
          asset.cache, [](const auto& made) { return made.first != TypeOf<Data>() && made.second.use_count() == 1; });
    }
  }
  return dropped;
}

void Bundle::LoadAll() const {
  ForEachIn(*this, [](const std::string& kind, const std::string& assetName, const Asset& asset) {
    if (asset.file.extension() == ".json") Guarded("Bundle", [&] { Content::ReadData(kind, assetName); });
  });
}

void Bundle::Unload() const {
  // The entries themselves remain, so the next request reads the file again.
  ForEachIn(*this, [](const std::string&, const std::string&, Asset& asset) { asset.cache.clear(); });
}

Pending<std::shared_ptr<Bundle>> LoadBundleAsync(std::string name) {
  Pending<std::shared_ptr<Bundle>> pending;
  QueueLoad([=] {
    const auto bundle = std::make_shared<Bundle>(name);
    bool exists = false;
    // A bundle exists if at least one catalogued file bears its name, so an empty folder gives
    // null. The check for an empty name keeps files outside bundles from counting as one.
    ForEachIn(*bundle, [&](const std::string&, const std::string&, const Asset&) { exists = !name.empty(); });
    pending.Resolve(exists ? bundle : nullptr);
  });
  return pending;
}

void QueueLoad(std::function<void()> finish) { PerRun<LoadQueue>().Add(std::move(finish)); }

Pending<platform::HttpResponse> Fetch(platform::HttpRequest request) {
  Pending<platform::HttpResponse> pending;
  Host().http->Send(std::move(request), [pending, run = std::weak_ptr(PerRun<LoadQueue>().life)](auto response) {
    // Once the run is over the response is dropped and `pending` stays unresolved; queueing it
    // would reach for a run that has ended.
    if (!run.expired()) QueueLoad([=] { pending.Resolve(response); });
  });
  return pending;
}

}  // namespace engine
