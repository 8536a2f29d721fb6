#pragma once

#include <cstdint>
#include <optional>

#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/desktop/stand_ins/outside.h"

namespace platform {

/// Plays both ad networks. An ad runs for a few seconds and then closes by itself, unless it is ended sooner.
class AdStandIn : public IAdNetwork, public IPlacementAds {
 public:
  enum class Outcome { Watched, Skipped, Failed };

  struct Showing {
    Format format;
    double seconds;
    double secondsLeft;
  };

  AdStandIn(Outside& outside, const IClock& clock) : _outside(outside), _clock(clock) {}

  std::optional<Showing> OnScreen() const;
  /// Ends the ad on screen that way; with none on screen, the next one, as soon as it opens.
  void End(Outcome outcome);
  /// No ad loaded so far can be shown any more.
  void ExpireLoadedAds() { ++_generation; }
  void Poll();

  bool loadsFail = false;

  void Initialize(std::function<void()> ready) override;
  void UpdateConsent(std::function<void(bool)> done) override;
  void ShowConsentFormIfRequired() override {}
  void Load(Format format, const std::string& unitId,
            std::function<void(std::shared_ptr<IFullScreenAd>)> done) override;
  std::unique_ptr<IBannerView> CreateBanner(const std::string& unitId) override;

  void Initialize(const std::string& gameId, std::function<void(bool)> done) override;
  bool IsInitialized() const override { return _placementsReady; }
  void Load(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(Result)> done) override;

 private:
  class Ad;
  class Banner;

  struct Running {
    Format format;
    std::int64_t startedAt;  ///< Unix milliseconds.
    std::function<void(Outcome)> ended;
  };

  bool CanLoad() const { return _outside.online && !loadsFail; }
  void Open(Format format, std::function<void(Outcome)> ended);

  Outside& _outside;
  const IClock& _clock;
  std::optional<Running> _running;
  std::optional<Outcome> _nextOutcome;
  int _generation = 0;
  bool _placementsReady = false;
  bool _placementLoaded = false;
};

}  // namespace platform
