/*
 * Plays full-screen ads and placement ads without a network, one at a time on a shared screen.
 * Both kinds go through Open, which fills _running, and leave through End, which hands over the
 * outcome and empties it. Poll has to be called regularly, since it is what ends an ad whose time
 * is up. Results reach the game through Outside's Later rather than straight from the call.
 */
#include "platform/desktop/stand_ins/ad_stand_in.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

constexpr double kRewardedSeconds = 5;
constexpr double kInterstitialSeconds = 3;
constexpr double kNetworkRewardAmount = 10;

}  // namespace

class AdStandIn::Ad : public IFullScreenAd {
 public:
  // Remembers the generation it was loaded in. ExpireLoadedAds raises the network's number, after
  // which CanShow is false for the ads loaded before.
  Ad(AdStandIn& network, Format format) : _network(network), _format(format), _generation(network._generation) {}

  bool CanShow() const override { return !_shown && _generation == _network._generation; }

  void Show(Listener listener) override {
    if (!CanShow()) return _network._outside.Later(listener.failed);
    // Set before the ad opens, so an ad gets one try even if Open fails because another is on
    // screen.
    _shown = true;
    _network.Open(_format, [listener, format = _format](Outcome outcome) {
      if (outcome == Outcome::Failed) return listener.failed();
      // The reward comes before the closing. A skipped ad or an interstitial only closes, and a
      // failed one does neither.
      if (outcome == Outcome::Watched && format == Format::Rewarded) listener.rewarded(kNetworkRewardAmount);
      listener.closed();
    });
  }

 private:
  AdStandIn& _network;
  Format _format;
  int _generation;
  bool _shown = false;
};

/// The game shows no banner, so this one has no face.
class AdStandIn::Banner : public IBannerView {
 public:
  explicit Banner(AdStandIn& network) : _network(network) {}

  void Load(std::function<void(bool)> done) override {
    // Whether loading works is settled at the call, not when the answer is delivered.
    _network._outside.Later([done, loaded = _network.CanLoad()] { done(loaded); });
  }
  void Show() override { Log::Info("Test banner shown."); }
  void Hide() override { Log::Info("Test banner hidden."); }

 private:
  AdStandIn& _network;
};

std::optional<AdStandIn::Showing> AdStandIn::OnScreen() const {
  if (!_running) return std::nullopt;
  const double seconds = _running->format == Format::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
  const double elapsed = static_cast<double>(_clock.UnixMilliseconds() - _running->startedAt) / 1000;
  // A rewarded ad begun 2000 ms ago has 5 - 2 = 3 seconds left. The clamp keeps the rest within
  // the ad's length if the clock jumps or Poll comes late.
  return Showing{_running->format, seconds, std::clamp(seconds - elapsed, 0.0, seconds)};
}

void AdStandIn::Open(Format format, std::function<void(Outcome)> ended) {
  if (_running) return _outside.Later([ended] { ended(Outcome::Failed); });
  _running = Running{format, _clock.UnixMilliseconds(), std::move(ended)};
  // An outcome chosen in advance is used up by this ad, which ends as soon as it has opened.
  if (const auto outcome = std::exchange(_nextOutcome, {})) End(*outcome);
}

void AdStandIn::End(Outcome outcome) {
  if (!_running) {
    // Kept for the next Open. A second call before that replaces the first.
    _nextOutcome = outcome;
    return;
  }
  // The callback is moved out before _running is emptied, which frees the screen for the next ad.
  _outside.Later([ended = std::move(_running->ended), outcome] { ended(outcome); });
  _running.reset();
}

void AdStandIn::Poll() {
  if (const auto showing = OnScreen(); showing && showing->secondsLeft <= 0) End(Outcome::Watched);
}

void AdStandIn::Initialize(std::function<void()> ready) { _outside.Later(std::move(ready)); }

void AdStandIn::UpdateConsent(std::function<void(bool)> done) {
  _outside.Later([done, updated = _outside.online] { done(updated); });
}

void AdStandIn::Load(Format format, const std::string& unitId,
                     std::function<void(std::shared_ptr<IFullScreenAd>)> done) {
  // A null ad tells the caller that loading failed, as it does for an empty unit id.
  const auto ad = CanLoad() && !unitId.empty() ? std::make_shared<Ad>(*this, format) : nullptr;
  _outside.Later([done, ad] { done(ad); });
}

std::unique_ptr<IBannerView> AdStandIn::CreateBanner(const std::string&) { return std::make_unique<Banner>(*this); }

void AdStandIn::Initialize(const std::string&, std::function<void(bool)> done) {
  _outside.Later([this, done] {
    // Once ready it stays ready: a later call made offline still reports true.
    _placementsReady = _placementsReady || _outside.online;
    done(_placementsReady);
  });
}

// One flag serves all placements, whatever their names. A load that fails leaves an earlier loaded
// ad in place.
void AdStandIn::Load(const std::string&) { _placementLoaded = _placementLoaded || CanLoad(); }

void AdStandIn::Show(const std::string&, std::function<void(Result)> done) {
  // Showing uses up the loaded ad, even when Open then fails because the screen is taken.
  if (!std::exchange(_placementLoaded, false)) return _outside.Later([done] { done(Result::Failed); });
  Open(Format::Rewarded, [done](Outcome outcome) {
    if (outcome == Outcome::Failed) return done(Result::Failed);
    done(outcome == Outcome::Watched ? Result::Completed : Result::Skipped);
  });
}

}  // namespace platform
