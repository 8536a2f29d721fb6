#pragma once

#include "game/services/ads/ad_service.h"
#include "platform/ads.h"

namespace game {

/// What the full-screen kinds share: the link to the service, and the zone's interval.
class TimedAdAdapter : public Actor, public IAdAdapter {
 public:
  void Init(Ref<IAdServiceInternal> adservice, const std::string& zone) final;
  /// Throws std::logic_error: a full-screen ad cannot be hidden.
  void Hide() final;
  bool IsTimeUp() const final;
  int RemainingTime() const final;
  void Destroy() override { _adservice = nullptr; }

 protected:
  virtual void StartNetwork() = 0;
  void RestartTimer() { _lastTime = _adservice->GetTime(); }

  Ref<IAdServiceInternal> _adservice;
  std::string _zone;

 private:
  std::int64_t _lastTime = 0;  ///< Unix seconds; 0 for never.
  bool _isInited = false;
};

/// A zone of the network that hands out one ad at a time.
class AdMobAdapter : public TimedAdAdapter {
 public:
  bool IsLoaded() const final { return _ad != nullptr; }
  void Destroy() final;

 protected:
  void Request(platform::IAdNetwork::Format format);
  /// Whether an ad is ready. One that has expired is dropped, and another requested.
  bool CanShow();
  void ShowAd(std::function<void(double)> rewarded);
  /// A load has failed, or the ad has left the screen.
  virtual void OnAdGone() {}

 private:
  void StartNetwork() final;

  std::shared_ptr<platform::IFullScreenAd> _ad;
  bool _onScreen = false;
};

class AdMobInterstitial final : public AdMobAdapter {
 public:
  void Load() override;
  /// Every show starts the interval again, whatever `time` says.
  bool Show(bool time) override;

 private:
  void OnAdGone() override { RestartTimer(); }
};

class AdMobRewarded final : public AdMobAdapter {
 public:
  void Load() override;
  bool Show(bool time) override;
};

class VendraRewarded final : public TimedAdAdapter {
 public:
  void Load() override;
  bool Show(bool time) override;
  bool IsLoaded() const override;

  std::string GameId;

 private:
  void StartNetwork() override;
  void OnShowEnded(platform::IPlacementAds::Result result);
};

}  // namespace game
