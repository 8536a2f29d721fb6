#pragma once

#include "game/core/prelude.h"

namespace game {

class IGameModel;
class ILocalizationService;
class IPurchaseService;

/// Keeps the coin shop shut while the store cannot sell.
namespace StoreGate {

// Real seconds.
inline constexpr double RetryWindowSeconds = 8;
inline constexpr double ReInitInterval = 3;
inline constexpr double PollInterval = 0.25;

/// Runs `onReady` at once when the store is ready. Otherwise it restarts the store behind the loader, and then runs
/// `onReady` or shows an alert. A request during that wait is dropped. The context and the services must outlast it.
void EnsureAvailable(Ref<Context> dispatcher, IPurchaseService& purchaseService,
                     ILocalizationService& localizationService, std::function<void()> onReady);

/// Opens the coin shop through the gate: the panel of that record, or without one the plain pop-up.
void OpenCoinShop(Ref<Context> dispatcher, IPurchaseService& purchaseService, ILocalizationService& localizationService,
                  Payload panelVo = {});

}  // namespace StoreGate

/// Answers WalletEvent::NotEnough.
class OpenPurchaseCommand : public Command {
  void Execute() override;

  Inject<IGameModel> gameModel;
  Inject<IPurchaseService> purchaseService;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
