/*
 * Starts the ad network once and holds back the callers' callbacks until it is ready, while the
 * consent flow runs beside it without delaying them.
 */
#include "game/services/ads/ad_mob_initializer.h"

#include "game/core/prelude.h"
#include "platform/ads.h"
#include "platform/host.h"

namespace game::AdMobInitializer {
namespace {

class StartUp : public Actor {
 public:
  void Ensure(std::function<void()> onReady) {
    if (_ready) return onReady();
    _pending.push_back(std::move(onReady));
    if (std::exchange(_started, true)) return;
    Host().adNetwork->Initialize(Callback([this] { OnReady(); }));
    Host().adNetwork->UpdateConsent(Callback([](bool updated) {
      if (updated) Host().adNetwork->ShowConsentFormIfRequired();
    }));
  }

 private:
  void OnReady() {
    _ready = true;
    // The flag is already up and the queue already emptied, so a callback that calls Ensure again
    // runs at once and does not change the list being walked.
    for (const auto& load : std::exchange(_pending, {})) load();
  }

  bool _started = false;
  bool _ready = false;
  std::vector<std::function<void()>> _pending;
};

}  // namespace

void EnsureInitialized(std::function<void()> onReady) {
  if (onReady) PerRun<StartUp>().Ensure(std::move(onReady));
}

}  // namespace game::AdMobInitializer
