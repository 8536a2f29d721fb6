/*
 * Lets an action run only when the store is initialised, and otherwise restarts and polls the
 * store for a limited time. EnsureAvailable either calls back at once or shows the loader and
 * starts a coroutine on a shared runner. The coroutine hides the loader, clears the busy flag, and
 * then calls back or opens an alert. OpenCoinShop passes the opening of its panel through this
 * path, and OpenPurchaseCommand uses it when coins are lacking.
 */
#include "game/model/shop/store_gate.h"

#include "engine/ioc/context.h"
#include "game/core/events/lobby_events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/services/purchase_service.h"
#include "game/model/session/game_model.h"

namespace game {

namespace StoreGate {

namespace {

/// Hosts the wait, which outlives whoever asked for it.
class StoreGateRunner : public Component {
 public:
  Routine WaitForStore(Ref<Context> dispatcher, IPurchaseService& store, ILocalizationService& texts,
                       std::function<void()> onReady) {
    const double deadline = Time::RealNow() + RetryWindowSeconds;
    // Zero makes the first pass restart the store at once. With the constants as they are,
    // restarts fall at about 0, 3 and 6 seconds, and the wait ends at about 8.
    double nextRestart = 0;
    while (!store.IsInitialized() && Time::RealNow() < deadline) {
      if (Time::RealNow() >= nextRestart) {
        store.Init();
        nextRestart = Time::RealNow() + ReInitInterval;
      }
      co_await RealSeconds(PollInterval);
    }

    dispatcher->Dispatch(ScreenEvent::HideLoader);
    // Cleared before the callback or the alert, so that a new request made from there is not
    // dropped.
    busy = false;
    // Asked again because the loop also ends at the deadline, and the store may have come up
    // during the last poll.
    if (!store.IsInitialized()) {
      const auto alert = std::make_shared<ConfirmPanelVo>();
      alert->Name = "AlertPanel";
      alert->Description = texts.GetText("StoreUnavailable");
      alert->NotCancellable = true;
      alert->OnConfirm = [] {};
      dispatcher->Dispatch(ScreenEvent::OpenPanel, alert);
    } else if (onReady) {
      onReady();
    }
  }

  bool busy = false;
};

StoreGateRunner& Runner() {
  auto& runner = PerRun<Ref<StoreGateRunner>>();
  // Created on first use under the root context's view, so that it does not hang on the scene or
  // panel that asked.
  if (!runner) runner = Object::Create("StoreGateRunner", Context::Root()->contextView)->Add<StoreGateRunner>();
  return *runner;
}

}  // namespace

void EnsureAvailable(Ref<Context> dispatcher, IPurchaseService& purchaseService,
                     ILocalizationService& localizationService, std::function<void()> onReady) {
  if (purchaseService.IsInitialized()) {
    if (onReady) onReady();
    return;
  }
  StoreGateRunner& runner = Runner();
  // Sets the flag and reads its old value in one step. A second request leaves before ShowLoader,
  // and its onReady is not kept for later.
  if (std::exchange(runner.busy, true)) return;
  dispatcher->Dispatch(ScreenEvent::ShowLoader);
  runner.Start(runner.WaitForStore(dispatcher, purchaseService, localizationService, std::move(onReady)));
}

void OpenCoinShop(Ref<Context> dispatcher, IPurchaseService& purchaseService, ILocalizationService& localizationService,
                  Payload panelVo) {
  if (!panelVo.HasValue()) panelVo = std::make_shared<PanelVo>(GameElement::CoinShopScreen, kPopupLayer, false);
  // The lambda holds its own copies, because it may run seconds after this function has returned.
  EnsureAvailable(dispatcher, purchaseService, localizationService,
                  [dispatcher, panelVo] { dispatcher->Dispatch(ScreenEvent::OpenPanel, panelVo); });
}

}  // namespace StoreGate

void OpenPurchaseCommand::Execute() {
  Dispatch(TrooperRotateEvent::DisableTrooper);
  const auto lacking = event.As<PurchaseType>();
  // Recorded for whichever currency is lacking, though only a lack of coins opens the shop here.
  gameModel->RecomendedCurrencyType = lacking;
  if (lacking == PurchaseType::Coin) StoreGate::OpenCoinShop(context, *purchaseService, *localizationService);
}

}  // namespace game
