#include "game/core/loading/scene_model.h"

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
      Log::Warning("Direct scene load failed for {}: {}", sceneName, error.what());
    }
    pending.Resolve(scene);
  });
  return pending;
}

}  // namespace

bool SceneModel::LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted, bool) {
  if (_isBusy) Log::Info("Queued {}", name);
  Enqueue({Request::Kind::Load, layer, std::move(onCompleted), std::move(name)});
  return true;
}

void SceneModel::Reload(SceneLayer layer, OnCompleted onCompleted) {
  Enqueue({Request::Kind::Reload, layer, std::move(onCompleted), {}});
}

void SceneModel::Clear(SceneLayer layer, OnCompleted onCompleted) {
  if (!_layerDataMap.contains(layer) && !IsAwaited(layer)) {
    if (onCompleted) Guarded("SceneModel", [&] { onCompleted(layer); });
    return;
  }
  Enqueue({Request::Kind::Clear, layer, std::move(onCompleted), {}});
}

void SceneModel::ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted) {
  if (layers.empty()) return;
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

void SceneModel::Enqueue(Request request) {
  _queue.push_back(std::move(request));
  if (!_isBusy) Start(Serve());
}

bool SceneModel::IsAwaited(SceneLayer layer) const {
  return _servedLayer == layer || std::ranges::count(_queue, layer, &Request::layer) > 0;
}

Routine SceneModel::Serve() {
  _isBusy = true;
  while (!_queue.empty()) {
    Request request = std::move(_queue.front());
    _queue.pop_front();
    _servedLayer = request.layer;
    co_await Fulfil(std::move(request));
    _servedLayer.reset();
    if (!_queue.empty()) Log::Info("Load from queue");
  }
  _isBusy = false;
}

Routine SceneModel::Fulfil(Request request) {
  if (request.kind == Request::Kind::Reload) {
    if (!_layerDataMap.contains(request.layer)) co_return;
    request.name = _layerDataMap.at(request.layer).Name;
  }
  co_await ClearInner(request.layer);
  if (request.kind != Request::Kind::Clear) co_await LoadBundleInner(request.name, request.layer);
  if (request.onCompleted) Guarded("SceneModel", [&] { request.onCompleted(request.layer); });
}

Routine SceneModel::LoadBundleInner(std::string name, SceneLayer layer) {
  const auto elsewhere = std::ranges::find(_layerDataMap, name, [](const auto& held) { return held.second.Name; });
  if (elsewhere != _layerDataMap.end()) co_await ClearInner(elsewhere->first);

  const std::string folder = ToLower(name);
  Add({.Name = name, .Path = "bundles/" + folder, .Layer = layer});
  std::shared_ptr<Bundle> bundle = co_await LoadBundleAsync(folder);
  LoadData& data = _layerDataMap.at(layer);
  if (!bundle) {
    Log::Warning("Scene bundle not found: {} at {} (no such folder). Attempting direct scene load.", data.Name,
                 data.Path);
  }
  data.Bundle = std::move(bundle);
  co_await LoadDirect(data.Name, data.SceneName);
}

void SceneModel::Add(LoadData data) {
  data.SceneName = FirstLetterToUpper(data.Name);
  _layerDataMap.insert_or_assign(data.Layer, std::move(data));
}

Routine SceneModel::ClearInner(SceneLayer layer) {
  const auto held = _layerDataMap.extract(layer);
  if (!held) co_return;
  co_await UnloadSceneAsync(held.mapped().Name);
  if (held.mapped().Bundle) held.mapped().Bundle->Unload();
}

}  // namespace game
