#pragma once

#include <deque>
#include <map>

#include "game/core/prelude.h"

namespace game {

/// A slot for one bundle. A level's environment, suits and terrain take Special1 to Special3.
enum class BundleLayer {
  Common,
  Common2,
  Common3,
  Special1,
  Special2,
  Special3,
  Special4,
  Special5,
  Special6,
  Special7,
  Special8,
  Special9,
  Special10,
  Special11,
};

/// Where the bundle of that name lies: bundles/<name in lower case>.
std::string BundlePath(std::string_view name);

/// One request, by value the payload of BundleEvent::Loaded, and, once read, the bundle in its layer.
struct BundleLoadData {
  /// As the caller wrote it.
  std::string Name;
  std::string Path;
  BundleLayer Layer = BundleLayer::Common;
  /// Null when it could not be read, and after its layer was cleared.
  std::shared_ptr<engine::Bundle> Bundle;
  /// Every file is read before the bundle is announced.
  bool Load = false;

  void Dispose() { Bundle.reset(); }
};

/// Loads bundles one at a time and in request order. Each attempt ends, in a later frame, with BundleEvent::Loaded.
class IBundleModel {
 public:
  virtual ~IBundleModel() = default;

  /// A request for a bundle that another layer holds is ignored, without an event; one for the bundle that its
  /// layer holds clears the layer and reads it again at once.
  virtual void LoadBundle(std::string name, BundleLayer layer, bool load) = 0;
  /// Forgets the layer's bundle at once; `clearAll` also drops what was read from it, which otherwise stays.
  virtual void Clear(BundleLayer layer, bool clearAll) = 0;
  virtual void ClearLayers(const std::vector<BundleLayer>& layers) = 0;
};

class BundleModel : public Service, public IBundleModel {
 public:
  void LoadBundle(std::string name, BundleLayer layer, bool load) override;
  void Clear(BundleLayer layer, bool clearAll) override;
  void ClearLayers(const std::vector<BundleLayer>& layers) override;

 private:
  using Record = std::shared_ptr<BundleLoadData>;

  void LoadBundleInner(BundleLoadData request);
  /// Ends a load, and starts the oldest waiting request.
  void CheckQueue();
  Routine Load(BundleLoadData request);

  std::map<BundleLayer, Record> _layerDataMap;
  std::map<std::string, Record, std::less<>> _pathDataMap;
  bool _isBusy = false;
  std::deque<BundleLoadData> _queue;
};

}  // namespace game
