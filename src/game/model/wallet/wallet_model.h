#pragma once

#include "game/model/wallet/currency.h"

namespace game {

class IGameModel;
class IPlayerModel;

/// The player's currencies. Every change raises WalletEvent::BalanceUpdated; saving is up to the caller.
class IWalletModel {
 public:
  virtual ~IWalletModel() = default;

  /// Pays from the earned part first. False, with nothing changed, for a price of 0 or less or one that is not covered.
  /// A lack of coins or bullets outside a level raises WalletEvent::NotEnough.
  virtual bool Withdraw(const CurrencyVo& price) = 0;
  /// The amount may be negative.
  virtual void Add(CurrencyType type, int amount) = 0;
  virtual int GetBalance(CurrencyType currency) const = 0;
  /// False for a currency that was never held, whatever the price.
  virtual bool HasEnough(const CurrencyVo& price) const = 0;
  /// Forgets the balances until the next Load. The saved wallet stays as it is.
  virtual void Reset() = 0;
  virtual void Load() = 0;
};

class WalletModel : public Service, public IWalletModel {
 public:
  bool Withdraw(const CurrencyVo& price) override;
  void Add(CurrencyType type, int amount) override;
  int GetBalance(CurrencyType currency) const override;
  bool HasEnough(const CurrencyVo& price) const override;
  void Reset() override;
  void Load() override;

 private:
  /// The saved wallet, with a spend total for every currency. Null, after an error line, without a player model.
  WalletVo* SavedWallet();
  void ReportShortage(CurrencyType currency);

  Inject<IPlayerModel> playerModel;
  Inject<IGameModel> gameModel;
  OrderedMap<CurrencyType, std::shared_ptr<CurrencyVo>> _map;
};

}  // namespace game
