/*
 * Adapts two ad networks to the one interface through which the ad service runs its zones. Init
 * links an adapter to the service and starts its network, which leads to the first Load. A show
 * raises AdOpening, has the service wait for the close, and ends in a network callback that calls
 * Close with the zone's name. A reward is handed to the service from a callback too. Destroy cuts
 * the link, so callbacks check it before they use the service.
 */
#include "game/services/ads/ad_adapters.h"

#include "game/core/screen/entry_text.h"
#include "game/services/ads/ad_mob_initializer.h"
#include "game/services/tracking/tracking_service.h"
#include "platform/host.h"

namespace game {

using Format = platform::IAdNetwork::Format;
using PlacementResult = platform::IPlacementAds::Result;

void TimedAdAdapter::Init(Ref<IAdServiceInternal> adservice, const std::string& zone) {
  // The service repeats Init at connection changes, and the repeats must not start the network
  // again. A destroyed adapter also stays inited, so another Init does not revive it.
  if (std::exchange(_isInited, true)) return;
  _adservice = std::move(adservice);
  _zone = zone;
  StartNetwork();
}

void TimedAdAdapter::Hide() { throw std::logic_error("Hiding a full-screen ad is not implemented."); }

// With Duration 60 and a start at 1000, the time is not up at 1060 but is at 1061.
bool TimedAdAdapter::IsTimeUp() const { return _lastTime == 0 || _adservice->GetTime() - _lastTime > Duration; }

int TimedAdAdapter::RemainingTime() const {
  return _adservice ? static_cast<int>(std::max<std::int64_t>(0, _lastTime + Duration - _adservice->GetTime())) : 0;
}

void AdMobAdapter::StartNetwork() {
  AdMobInitializer::EnsureInitialized(Callback([this] { Load(); }));
}

void AdMobAdapter::Destroy() {
  _ad.reset();
  TimedAdAdapter::Destroy();
}

// Several requests can be out at once. No answer may disturb the ad on screen, nor a failure the ad in hand.
void AdMobAdapter::Request(Format format) {
  Host().adNetwork->Load(format, ZoneId, Callback([this](std::shared_ptr<platform::IFullScreenAd> ad) {
                           if (!_adservice || _onScreen) return;
                           if (!ad) return OnAdGone();
                           _ad = std::move(ad);
                         }));
}

bool AdMobAdapter::CanShow() {
  if (!_ad) return false;
  if (_ad->CanShow()) return true;
  // The ad must go first, because Load does nothing while one is held.
  _ad.reset();
  Load();
  return false;
}

void AdMobAdapter::ShowAd(std::function<void(double)> rewarded) {
  // Serves for a close and for a failed show alike. The ad is dropped before Close, so that the
  // Load which the service makes after it requests a new one.
  const auto ended = Callback([this] {
    _onScreen = false;
    _ad.reset();
    if (!_adservice) return;
    OnAdGone();
    _adservice->Close(_zone);
  });
  // Set before Show, so that an end reported inside that call is not overwritten.
  _onScreen = true;
  _ad->Show({.rewarded = std::move(rewarded), .closed = ended, .failed = ended});
}

void AdMobInterstitial::Load() {
  if (IsLoaded() || !_adservice) return;
  // The interval also runs from each request: with Duration 60, a request at 1000 holds timed
  // shows back until 1061.
  RestartTimer();
  Request(Format::Interstitial);
}

bool AdMobInterstitial::Show(bool) {
  if (!IsLoaded()) {
    Load();
    return false;
  }
  if (!CanShow()) return false;
  _adservice->GetDispatcher().Dispatch(AdEvent::AdOpening);
  ShowAd({});
  _adservice->CheckClosedThreadSafely();
  RestartTimer();
  return true;
}

void AdMobRewarded::Load() {
  if (!IsLoaded() && _adservice) Request(Format::Rewarded);
}

bool AdMobRewarded::Show(bool time) {
  if (!CanShow()) return false;
  _adservice->GetDispatcher().Dispatch(AdEvent::AdOpening);
  if (time) RestartTimer();
  // The wait starts before the ad does, because starting it lowers the service's closed flag and
  // would wipe out an earlier Close.
  _adservice->CheckClosedThreadSafely();
  ShowAd(Callback([this](double networkAmount) {
    if (!_adservice) return;
    // The network's amount is only tracked. The player's reward is the zone's own RewardAmount: if
    // the network reports 1 and the zone has 50, the service gets 50.
    _adservice->TrackingService().Event("Ad", "AdRewarded_Success", fmt::to_string(networkAmount));
    _adservice->SetCurrentRewardAmount(RewardAmount);
  }));
  return true;
}

void VendraRewarded::StartNetwork() {
  if (Trimmed(GameId).empty()) {
    return Log::Warning("VendraRewarded skipped: Vendra Ads GameId is empty for zone {}", _zone);
  }
  if (Trimmed(ZoneId).empty()) {
    return Log::Warning("VendraRewarded skipped: Vendra Ads ZoneId is empty for zone {}", _zone);
  }
  Host().placementAds->Initialize(GameId, Callback([this](bool) { Load(); }));
  // Covers a network that is already initialized. If it is not, this call does nothing and the
  // callback loads later; after a failed start that Load does nothing either.
  Load();
}

// Tells whether the network is ready, not whether this placement has an ad.
bool VendraRewarded::IsLoaded() const { return Host().placementAds->IsInitialized(); }

void VendraRewarded::Load() {
  if (IsLoaded()) Host().placementAds->Load(ZoneId);
}

bool VendraRewarded::Show(bool time) {
  if (!IsLoaded()) return false;
  _adservice->GetDispatcher().Dispatch(AdEvent::AdOpening);
  Host().placementAds->Show(ZoneId, Callback([this](PlacementResult result) { OnShowEnded(result); }));
  if (time) RestartTimer();
  _adservice->CheckClosedThreadSafely();
  _adservice->TrackingService().Event("Ad", "Rewarded_Show");
  return true;
}

void VendraRewarded::OnShowEnded(PlacementResult result) {
  if (!_adservice) return;
  ITrackingService& tracking = _adservice->TrackingService();
  switch (result) {
    case PlacementResult::Completed:
      tracking.Event("Ad", "Rewarded_Success");
      _adservice->SetCurrentRewardAmount(RewardAmount);
      break;
    case PlacementResult::Skipped:
      tracking.Event("Ad", "Rewarded_Skipped");
      break;
    case PlacementResult::Unknown:
      tracking.Event("Ad", "Rewarded_Fail");
      break;
    case PlacementResult::Failed:
      break;
  }
  // Every result must get here, or the service would go on waiting and the game would stay muted.
  _adservice->Close(_zone);
}

}  // namespace game
