#pragma once

#include <functional>
#include <memory>
#include <string>

// The two ad networks. Every callback comes on the main thread, after the call that asked for it has returned.

namespace platform {

/// A loaded ad, good for one showing.
class IFullScreenAd {
 public:
  struct Listener {
    /// Only for a rewarded ad that was watched to its end, and before `closed`. The amount is the network's.
    std::function<void(double amount)> rewarded;
    /// Exactly one of these two ends the showing.
    std::function<void()> closed;
    std::function<void()> failed;
  };

  virtual ~IFullScreenAd() = default;

  /// False once it has been shown or has expired.
  virtual bool CanShow() const = 0;
  virtual void Show(Listener listener) = 0;
};

/// A strip across the top of the screen, which goes with this object.
class IBannerView {
 public:
  virtual ~IBannerView() = default;

  virtual void Load(std::function<void(bool loaded)> done) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

/// The network that hands out ads by unit id.
class IAdNetwork {
 public:
  enum class Format { Interstitial, Rewarded };

  virtual ~IAdNetwork() = default;

  virtual void Initialize(std::function<void()> ready) = 0;
  virtual void UpdateConsent(std::function<void(bool updated)> done) = 0;
  virtual void ShowConsentFormIfRequired() = 0;

  /// `done` gets null when the load failed.
  virtual void Load(Format format, const std::string& unitId,
                    std::function<void(std::shared_ptr<IFullScreenAd>)> done) = 0;
  virtual std::unique_ptr<IBannerView> CreateBanner(const std::string& unitId) = 0;
};

/// The network that keeps its rewarded videos itself and shows them by placement.
class IPlacementAds {
 public:
  /// Unknown: the video ended and the network cannot say how. Failed: it never played.
  enum class Result { Skipped, Completed, Unknown, Failed };

  virtual ~IPlacementAds() = default;

  virtual void Initialize(const std::string& gameId, std::function<void(bool initialized)> done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(const std::string& placement) = 0;
  virtual void Show(const std::string& placement, std::function<void(Result)> done) = 0;
};

}  // namespace platform
