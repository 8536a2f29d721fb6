/*
 * Holds at most one record per layer and runs one load at a time. A request starts at once, waits
 * in the queue or, when its scene already stands, becomes a clear followed by a new load. A load
 * enters its record in both maps before it waits for the bundle, so a clear can take the record
 * out midway; the load notices this at its end and unloads what arrived. Each load must finish in
 * CheckQueue, which alone lowers _isBusy and starts the next request.
 */
#include "game/core/loading/scene_model.h"

#include "game/core/loading/bundle_model.h"
#include "game/core/names/letter_case.h"

namespace game {

namespace {

/// Loads the scene's own file in a later frame; empty, after a warning that says why, when it cannot.
Pending<Ref<Scene>> LoadDirect(std::string name, std::string sceneName) {
  Pending<Ref<Scene>> pending;
  QueueLoad([=] {
    Ref<Scene> scene;
    try {
      scene = engine::LoadScene(name);
    } catch (const std::exception& error) {
      // Caught here so that the Resolve below still runs: without it Load would keep waiting, and
      // _isBusy would hold up the queue.
      Log::Warning("Direct scene load failed for {}: {}", sceneName, error.what());
    }
    pending.Resolve(scene);
  });
  return pending;
}

}  // namespace

bool SceneModel::LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted, bool) {
  const auto record = std::make_shared<LoadData>(
      LoadData{.Name = name, .Path = BundlePath(name), .Layer = layer, .onCompleted = std::move(onCompleted)});
  // A scene whose clear has begun is asked for afresh: a reload would find its layer empty and never answer.
  if (HoldsPath(record->Path)) {
    Reload(layer, std::move(record->onCompleted));
  } else if (_isBusy) {
    Log::Info("Queued {}", name);
    _queue.push_back(record);
  } else {
    LoadBundleInner(record);
  }
  return true;
}

void SceneModel::Reload(SceneLayer layer, OnCompleted onCompleted) {
  const auto held = _layerDataMap.find(layer);
  if (held == _layerDataMap.end() || !held->second) return;
  // The callback travels on to the new load, so it is answered after that load and not after the
  // clear.
  Clear(layer, [this, name = held->second->Name, onCompleted = std::move(onCompleted)](SceneLayer cleared) {
    LoadScene(name, cleared, onCompleted);
  });
}

void SceneModel::Clear(SceneLayer layer, OnCompleted onCompleted) { Start(ClearInner(layer, std::move(onCompleted))); }

void SceneModel::ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted) {
  if (layers.empty()) return;
  // Shared by the callbacks, which may outlive this call. With two layers the first answer makes
  // it 1 and the second 2, which equals the size and calls onCompleted once.
  const auto cleared = std::make_shared<std::size_t>(0);
  for (const SceneLayer layer : std::vector(layers)) {
    Clear(layer, [layers, onCompleted, cleared](SceneLayer) {
      if (++*cleared == layers.size() && onCompleted) onCompleted(layers);
    });
  }
}

std::string SceneModel::FirstLetterToUpper(const std::string& str) {
  if (str.size() < 2) return ToUpper(str);
  return ToUpper(str.substr(0, 1)) + str.substr(1);
}

bool SceneModel::IsHeld(const Record& record) const {
  const auto held = _layerDataMap.find(record->Layer);
  return held != _layerDataMap.end() && held->second == record;
}

// A path leaves its map only after the unload, but the layer is emptied before it. An entry here
// may therefore be on its way out, and the layer has to be asked too.
bool SceneModel::HoldsPath(std::string_view path) const {
  const auto held = _pathDataMap.find(path);
  return held != _pathDataMap.end() && IsHeld(held->second);
}

void SceneModel::LoadBundleInner(Record record) {
  // Asked for again while it waited, after another request had brought it: dropped, and the queue goes on.
  if (HoldsPath(record->Path)) return CheckQueue();
  _isBusy = true;
  try {
    Start(Load(record));
  } catch (const std::exception& error) {
    Log::Warning("{} scene loading problem. {}", record->Name, error.what());
    CheckQueue();
  }
}

void SceneModel::CheckQueue() {
  _isBusy = false;
  if (_queue.empty()) return;
  Log::Info("Load from queue");
  Record record = std::move(_queue.front());
  // Removed before its load starts, because LoadBundleInner may drop the record and come straight
  // back here for the next.
  _queue.pop_front();
  LoadBundleInner(std::move(record));
}

void SceneModel::Add(const Record& record) {
  record->SceneName = FirstLetterToUpper(record->Name);
  _layerDataMap.insert_or_assign(record->Layer, record);
  _pathDataMap.insert_or_assign(record->Path, record);
}

Routine SceneModel::Load(Record record) {
  co_await ClearInner(record->Layer, {});
  Add(record);
  std::shared_ptr<Bundle> bundle = co_await LoadBundleAsync(ToLower(record->Name));
  if (bundle) {
    record->Bundle = std::move(bundle);
    co_await LoadSceneAsync(record->Name);
  } else {
    Log::Warning("Scene bundle not found: {} at {} (no such folder). Attempting direct scene load.", record->Name,
                 record->Path);
    co_await LoadDirect(record->Name, record->SceneName);
  }
  // A clear that came while the scene was on its way found nothing to unload, and would leave it there for good.
  if (!IsHeld(record)) {
    co_await UnloadSceneAsync(record->Name);
    if (record->Bundle) record->Bundle->Unload();
  }
  // A copy, because the callback may clear this layer, and Dispose would then empty the function
  // while it runs.
  const OnCompleted onCompleted = record->onCompleted;
  if (onCompleted) Guarded("SceneModel", [&] { onCompleted(record->Layer); });
  // Comes after the callback, so that loads requested there line up behind those already waiting.
  CheckQueue();
}

Routine SceneModel::ClearInner(SceneLayer layer, OnCompleted onCompleted) {
  if (const auto held = _layerDataMap.extract(layer); held && held.mapped()) {
    const Record record = held.mapped();
    // A scene still on its way is not found here; Load unloads it once it has arrived.
    if (FindScene(record->Name)) co_await UnloadSceneAsync(record->Name);
    _pathDataMap.erase(record->Path);
    if (record->Bundle) record->Bundle->Unload();
    record->Dispose();
  }
  if (onCompleted) Guarded("SceneModel", [&] { onCompleted(layer); });
}

}  // namespace game
