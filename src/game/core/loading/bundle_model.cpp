#include "game/core/loading/bundle_model.h"

#include "game/core/events/events.h"
#include "game/core/names/letter_case.h"

namespace game {

void BundleModel::LoadBundle(std::string name, BundleLayer layer, bool load) {
  BundleLoadData request{std::move(name), layer, nullptr, load};
  if (IsHeldElsewhere(request)) return;
  if (_isBusy) Log::Info("Queued {}", request.Name);
  _queue.push_back(std::move(request));
  if (!_isBusy) CheckQueue();
}

void BundleModel::Clear(BundleLayer layer, bool clearAll) {
  const auto held = _bundles.extract(layer);
  if (held && clearAll) held.mapped()->Unload();
}

void BundleModel::ClearLayers(const std::vector<BundleLayer>& layers) {
  for (const BundleLayer layer : layers) Clear(layer, true);
}

bool BundleModel::IsHeldElsewhere(const BundleLoadData& request) const {
  return std::any_of(_bundles.begin(), _bundles.end(), [&](const auto& held) {
    return held.first != request.Layer && held.second->name == ToLower(request.Name);
  });
}

void BundleModel::CheckQueue() {
  _isBusy = false;
  if (_queue.empty()) return;
  BundleLoadData request = std::move(_queue.front());
  _queue.pop_front();
  LoadBundleInner(std::move(request));
}

void BundleModel::LoadBundleInner(BundleLoadData request) {
  _isBusy = true;
  Start(Fulfil(std::move(request)));
}

Routine BundleModel::Fulfil(BundleLoadData request) {
  const std::string folder = ToLower(request.Name);
  request.Bundle = co_await LoadBundleAsync(folder);
  if (!request.Bundle) {
    Log::Warning("Bundle not found: {} at bundles/{} (no such folder)", request.Name, folder);
  } else if (!IsHeldElsewhere(request)) {
    Clear(request.Layer, true);
    _bundles[request.Layer] = request.Bundle;
    if (request.Load) Guarded(request.Name, [&] { request.Bundle->LoadAll(); });
  }
  CheckQueue();
  Dispatch(BundleEvent::Loaded, request);
}

}  // namespace game
