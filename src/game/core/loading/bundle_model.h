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

/// One request, and by value the payload of BundleEvent::Loaded.
struct BundleLoadData {
  /// As the caller wrote it; the folder is content/bundles/<name in lower case>.
  std::string Name;
  BundleLayer Layer = BundleLayer::Common;
  /// Null when it could not be read.
  std::shared_ptr<engine::Bundle> Bundle;
  /// Every file is read before the bundle is announced.
  bool Load = false;
};

/// Loads bundles one at a time and in request order. Each attempt ends, in a later frame, with BundleEvent::Loaded.
class IBundleModel {
 public:
  virtual ~IBundleModel() = default;

  /// A request for a bundle that another layer holds is ignored, without an event.
  virtual void LoadBundle(std::string name, BundleLayer layer, bool load) = 0;
  /// Forgets the layer's bundle at once; `clearAll` also drops what was read from it.
  virtual void Clear(BundleLayer layer, bool clearAll) = 0;
  virtual void ClearLayers(const std::vector<BundleLayer>& layers) = 0;
};

class BundleModel : public Service, public IBundleModel {
 public:
  void LoadBundle(std::string name, BundleLayer layer, bool load) override;
  void Clear(BundleLayer layer, bool clearAll) override;
  void ClearLayers(const std::vector<BundleLayer>& layers) override;

 private:
  bool IsHeldElsewhere(const BundleLoadData& request) const;
  /// Starts the next request, if one waits.
  void CheckQueue();
  void LoadBundleInner(BundleLoadData request);
  Routine Fulfil(BundleLoadData request);

  std::map<BundleLayer, std::shared_ptr<Bundle>> _bundles;
  std::deque<BundleLoadData> _queue;
  bool _isBusy = false;
};

}  // namespace game
