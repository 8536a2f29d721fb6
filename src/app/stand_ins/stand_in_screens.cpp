#include "app/stand_ins/stand_in_screens.h"

#include "engine/prelude.h"
#include "engine/ui/ui.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"
#include "platform/desktop/stand_ins/identity_stand_in.h"
#include "platform/desktop/stand_ins/store_stand_in.h"

namespace app {
namespace {

using namespace engine;
using platform::AdStandIn;
using platform::DesktopHost;
using platform::SignInStatus;
using platform::StoreStandIn;

constexpr int kAboveEverything = 1000;

/// Shows one stand-in's state and passes the player's answer to it. The back key is its Close button.
class StandInPanel : public Component, public IBackKeyHandler {
 public:
  void Describe(Fields& fields) override {
    // Calls the virtual method, so the button does whatever the derived panel's back key does. A
    // derived Describe must call this one to keep the button working.
    fields.Operation("OnClose", [this] { OnBackKey(); });
  }

  /// Set before its start; outlives the engine.
  DesktopHost* host = nullptr;
};

class TestAdPanel : public StandInPanel {
 public:
  void Describe(Fields& fields) override {
    StandInPanel::Describe(fields);
    fields.Require("Progress", _progress);
    fields.Require("SecondsLeft", _secondsLeft);
    fields.Require("RewardHint", _rewardHint);
  }

  // Fills the panel at once, so the template's own values do not stay until the first update.
  void OnStart() override { OnUpdate(); }

  void OnUpdate() override {
    const auto ad = host->Ads().OnScreen();
    // The ad may be over while the panel still waits for the next poll to remove it.
    if (!ad) return;
    // The bar fills as time runs out: 5 of 20 seconds left gives 1 - 5/20 = 0.75. The number below
    // is rounded up, so 4.2 shows as 5, and 0 appears only when the time is up.
    _progress->SetValue(static_cast<float>(1 - ad->secondsLeft / ad->seconds));
    _secondsLeft->text = fmt::to_string(static_cast<int>(std::ceil(ad->secondsLeft)));
    _rewardHint->SetActive(ad->format == AdStandIn::Format::Rewarded);
  }

  void OnBackKey() override {
    if (host->Ads().OnScreen()) host->Ads().End(AdStandIn::Outcome::Skipped);
  }

 private:
  Ref<Slider> _progress;
  Ref<Text> _secondsLeft;
  Ref<Object> _rewardHint;
};

class TestPurchasePanel : public StandInPanel {
 public:
  void Describe(Fields& fields) override {
    StandInPanel::Describe(fields);
    fields.Require("Product", _product);
    fields.Require("Price", _price);
    fields.Operation("OnPay", [this] { host->Store().End(StoreStandIn::Outcome::Paid); });
    fields.Operation("OnDecline", [this] { host->Store().End(StoreStandIn::Outcome::Declined); });
  }

  void OnStart() override {
    // Read once, as the text stays the same while the panel is open. Null if the purchase has
    // ended before the panel starts.
    const platform::Product* product = host->Store().OnScreen();
    if (!product) return;
    _product->text = product->localizedTitle;
    _price->text = product->localizedPriceString;
  }

  void OnBackKey() override { host->Store().End(StoreStandIn::Outcome::Cancelled); }

 private:
  Ref<Text> _product;
  Ref<Text> _price;
};

class TestSignInPanel : public StandInPanel {
 public:
  void Describe(Fields& fields) override {
    StandInPanel::Describe(fields);
    fields.Operation("OnSignIn", [this] { host->Identity().End(SignInStatus::Success); });
  }

  void OnBackKey() override { host->Identity().End(SignInStatus::Canceled); }
};

REGISTER_COMPONENT(TestAdPanel);
REGISTER_COMPONENT(TestPurchasePanel);
REGISTER_COMPONENT(TestSignInPanel);

/// Keeps a panel open for each stand-in that has something on screen.
class StandInScreens : public Component {
 public:
  explicit StandInScreens(DesktopHost& host) : _host(host) {}

  void OnLateUpdate() override {
    Keep(_purchase, "TestPurchase", _host.Store().OnScreen() != nullptr);
    Keep(_signIn, "TestSignIn", _host.Identity().IsOnScreen());
    Keep(_ad, "TestAd", _host.Ads().OnScreen().has_value());
  }

 private:
  // Can be called every frame: it acts only when the panel and the wish differ. The reference is
  // not reset here, so a later request opens a new panel only once the old reference tests false.
  void Keep(Ref<Object>& panel, std::string_view name, bool open) {
    if (panel && !open) panel->Destroy();
    if (panel || !open) return;
    panel = Template::Load(name).InstantiateUnder(object);
    // Must be set before the panel's OnStart, which reads the host.
    panel->Get<StandInPanel>()->host = &_host;
  }

  DesktopHost& _host;
  Ref<Object> _ad;
  Ref<Object> _purchase;
  Ref<Object> _signIn;
};

}  // namespace

// The component keeps a reference to the host, so the host must outlive it; Session declares its
// host before its engine for that order of destruction.
void AddStandInScreens(DesktopHost& host) {
  const Ref<Object> screens = Object::Create("StandIns");
  screens->Add<Canvas>(CanvasSpace::Screen, kAboveEverything);
  screens->Add<PanelLayer>();
  screens->Add<StandInScreens>(host);
}

}  // namespace app
