/*
 * Drives one banner from network start-up through creation and loading to display. _show remembers
 * a request that came too early, and the end of a successful load then either shows or hides the
 * banner.
 */
#include "game/services/unbound/ad_mob_banner.h"

#include "game/services/ads/ad_mob_initializer.h"
#include "platform/host.h"

namespace game {

void AdMobBanner::Init(Ref<IAdServiceInternal> adservice, const std::string&) {
  if (std::exchange(_isInited, true)) return;
  _adservice = std::move(adservice);
  AdMobInitializer::EnsureInitialized(Callback([this] { CreateAndLoad(); }));
}

void AdMobBanner::CreateAndLoad() {
  // Destroy may have run while the network was still starting; no banner is created then.
  if (!_adservice) return;
  _ad = Host().adNetwork->CreateBanner(ZoneId);
  Load();
}

void AdMobBanner::Load() {
  if (!_isLoaded && _ad) _ad->Load(Callback([this](bool loaded) { OnLoadEnded(loaded); }));
}

void AdMobBanner::OnLoadEnded(bool loaded) {
  _isLoaded = loaded && _ad;
  if (!_isLoaded) return;
  if (_show) {
    Show(false);
  } else {
    _ad->Hide();
  }
}

bool AdMobBanner::Show(bool) {
  _show = !_isLoaded || !_ad;
  if (_show) {
    Load();
    return false;
  }
  _adservice->GetDispatcher().Dispatch(AdEvent::AdOpening);
  _ad->Show();
  return true;
}

void AdMobBanner::Hide() {
  // Withdraws a waiting request too, so a load that ends later leaves the banner hidden.
  _show = false;
  if (_ad) _ad->Hide();
}

void AdMobBanner::Destroy() {
  _ad.reset();
  _adservice = nullptr;
}

}  // namespace game
