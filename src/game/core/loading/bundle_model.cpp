/*
 * Keeps at most one bundle in each layer and works through waiting requests in order. LoadBundle
 * starts a request, or queues it while _isBusy is set; Load reads it, files it and calls
 * CheckQueue, which starts the next. One shared record is filed under both its layer and its path,
 * so the two maps must change together.
 */
#include "game/core/loading/bundle_model.h"

#include "game/core/events/events.h"
#include "game/core/names/letter_case.h"

namespace game {

// Names that differ only in case give the same path, and so count as the same bundle.
std::string BundlePath(std::string_view name) { return "bundles/" + ToLower(std::string(name)); }

void BundleModel::LoadBundle(std::string name, BundleLayer layer, bool load) {
  BundleLoadData request{std::move(name), {}, layer, nullptr, load};
  request.Path = BundlePath(request.Name);
  if (const auto held = _pathDataMap.find(request.Path); held != _pathDataMap.end()) {
    if (held->second->Layer != layer) return;
    Clear(layer, true);
    LoadBundleInner(std::move(request));
  } else if (_isBusy) {
    Log::Info("Queued {}", request.Name);
    _queue.push_back(std::move(request));
  } else {
    _isBusy = true;
    LoadBundleInner(std::move(request));
  }
}

void BundleModel::Clear(BundleLayer layer, bool clearAll) {
  // Taking the entry out of the map keeps its record alive until the function ends, after both
  // maps have let go of it.
  const auto held = _layerDataMap.extract(layer);
  if (!held) return;
  const Record& record = held.mapped();
  _pathDataMap.erase(record->Path);
  // A bundle holds nothing but what was read from it.
  if (record->Bundle && clearAll) record->Bundle->Unload();
  record->Dispose();
}

void BundleModel::ClearLayers(const std::vector<BundleLayer>& layers) {
  for (const BundleLayer layer : layers) Clear(layer, true);
}

void BundleModel::LoadBundleInner(BundleLoadData request) {
  // Brought by another request while it waited.
  if (_pathDataMap.contains(request.Path)) return CheckQueue();
  _isBusy = true;
  // Copied because the request is moved away before the handler can need its name.
  const std::string name = request.Name;
  try {
    Start(Load(std::move(request)));
  } catch (const std::exception& error) {
    Log::Warning("{} bundle loading problem. {}", name, error.what());
    CheckQueue();
  }
}

void BundleModel::CheckQueue() {
  _isBusy = false;
  if (_queue.empty()) return;
  BundleLoadData request = std::move(_queue.front());
  _queue.pop_front();
  LoadBundleInner(std::move(request));
}

Routine BundleModel::Load(BundleLoadData request) {
  request.Bundle = co_await LoadBundleAsync(ToLower(request.Name));
  if (request.Bundle) {
    // The layer's old bundle goes only once the new one has been read, so a failed read leaves the
    // old one in place.
    Clear(request.Layer, true);
    const auto record = std::make_shared<BundleLoadData>(request);
    _layerDataMap[request.Layer] = record;
    _pathDataMap[request.Path] = record;
    if (request.Load) request.Bundle->LoadAll();
  } else {
    Log::Warning("Bundle not found: {} at {} (no such folder)", request.Name, request.Path);
  }
  // The next waiting request is started before this one is announced, so listeners may find the
  // model busy again.
  CheckQueue();
  Dispatch(BundleEvent::Loaded, request);
}

}  // namespace game
