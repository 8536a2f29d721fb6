#include "game/core/loading/scene_model.h"

#include "game/core/names/letter_case.h"

namespace game {

void SceneModel::LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted) {
  if (_isBusy) Log::Info("Queued {}", name);
  Enqueue({Request::Kind::Load, layer, std::move(onCompleted), std::move(name)});
}

void SceneModel::Reload(SceneLayer layer, OnCompleted onCompleted) {
  Enqueue({Request::Kind::Reload, layer, std::move(onCompleted), {}});
}

void SceneModel::Clear(SceneLayer layer, OnCompleted onCompleted) {
  Enqueue({Request::Kind::Clear, layer, std::move(onCompleted), {}});
}

void SceneModel::ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted) {
  if (layers.empty()) return;
  for (std::size_t i = 0; i + 1 < layers.size(); ++i) Clear(layers[i], {});
  Clear(layers.back(), [layers, onCompleted](SceneLayer) {
    if (onCompleted) onCompleted(layers);
  });
}

void SceneModel::Enqueue(Request request) {
  _queue.push_back(std::move(request));
  if (!_isBusy) Start(Serve());
}

Routine SceneModel::Serve() {
  _isBusy = true;
  while (!_queue.empty()) {
    Request request = std::move(_queue.front());
    _queue.pop_front();
    co_await Fulfil(std::move(request));
    if (!_queue.empty()) Log::Info("Load from queue");
  }
  _isBusy = false;
}

Routine SceneModel::Fulfil(Request request) {
  if (request.kind == Request::Kind::Reload) {
    if (!_scenes.contains(request.layer)) co_return;
    request.name = _scenes.at(request.layer).name;
  }
  co_await Unload(request.layer);
  if (request.kind != Request::Kind::Clear) co_await Load(request.name, request.layer);
  if (request.onCompleted) Guarded("SceneModel", [&] { request.onCompleted(request.layer); });
}

Routine SceneModel::Load(std::string name, SceneLayer layer) {
  const auto elsewhere =
      std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& held) { return held.second.name == name; });
  if (elsewhere != _scenes.end()) co_await Unload(elsewhere->first);

  std::shared_ptr<Bundle> bundle = co_await LoadBundleAsync(ToLower(name));
  _scenes[layer] = {name, std::move(bundle)};
  if (!co_await LoadSceneAsync(name)) Log::Warning("Direct scene load failed for {}: it is missing or faulty", name);
}

Routine SceneModel::Unload(SceneLayer layer) {
  const auto held = _scenes.extract(layer);
  if (!held) co_return;
  co_await UnloadSceneAsync(held.mapped().name);
  if (held.mapped().bundle) held.mapped().bundle->Unload();
}

}  // namespace game
