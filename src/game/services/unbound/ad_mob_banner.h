#pragma once

#include "game/services/ads/ad_service.h"
#include "platform/ads.h"

namespace game {

/// A banner zone. It never reports a close, and no kind of table row makes one.
class AdMobBanner final : public Actor, public IAdAdapter {
 public:
  void Init(Ref<IAdServiceInternal> adservice, const std::string& zone) override;
  void Load() override;
  /// Asked before it has loaded, it answers false and shows once it has.
  bool Show(bool time) override;
  void Hide() override;
  bool IsLoaded() const override { return _isLoaded; }
  bool IsTimeUp() const override { return true; }
  int RemainingTime() const override { return 0; }
  void Destroy() override;

 private:
  void CreateAndLoad();
  void OnLoadEnded(bool loaded);

  Ref<IAdServiceInternal> _adservice;
  std::unique_ptr<platform::IBannerView> _ad;
  bool _isInited = false;
  bool _isLoaded = false;
  bool _show = false;
};

}  // namespace game
