/*
 * Keeps the player's balances, with _map as a look-up that shares its CurrencyVo objects with the
 * saved wallet, so a change made through it is a change to the saved record. Load has to come
 * first: before it, Add would append a second balance for a currency that the wallet already
 * holds.
 */
#include "game/model/wallet/wallet_model.h"

#include "game/model/achievements/achievement_module.h"
#include "game/model/player/player_model.h"
#include "game/model/saturated.h"
#include "game/model/session/game_model.h"

namespace game {

namespace {

int Total(const CurrencyVo& balance) { return SaturatedSum(balance.Amount, balance.PurchasedAmount); }

/// False, with nothing taken, when the balance does not cover the price.
bool TakeFrom(CurrencyVo& balance, int price) {
  if (balance.Amount >= price) {
    balance.Amount -= price;
  } else if (Total(balance) >= price) {
    // Earned money goes first. With 30 earned, 50 bought and a price of 60, the bought part
    // becomes 50 - 60 + 30 = 20 and the earned part 0.
    balance.PurchasedAmount = SaturatedSum(balance.PurchasedAmount - price, balance.Amount);
    balance.Amount = 0;
  } else if (balance.PurchasedAmount >= price) {
    // Reached only when Amount is negative, which pulls the total below a price that the bought
    // part covers alone.
    balance.PurchasedAmount -= price;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void CurrencyVo::Describe(Fields& fields) {
  fields.Require("CurrencyType", CurrencyType);
  fields.Require("Amount", Amount);
}

bool WalletModel::Withdraw(const CurrencyVo& price) {
  // A copy, since the price may be one of the balances.
  const auto [currency, amount, purchased] = price;
  // A price of 0 or less gives false, with no shortage reported.
  WalletVo* wallet = amount > 0 ? SavedWallet() : nullptr;
  if (!wallet) return false;

  const auto balance = _map.Get(currency);
  if (!balance || !TakeFrom(*balance, amount)) {
    ReportShortage(currency);
    return false;
  }
  Dispatch(WalletEvent::BalanceUpdated, currency);
  // Raised before the achievement check, so that a total read there includes this purchase.
  wallet->SpendMap[currency] = SaturatedSum(wallet->SpendMap.Get(currency), amount);
  if (const auto achievements = AchievementModule::Instance(); achievements && currency == CurrencyType::Coin) {
    achievements->CheckTotalSpendedCoin();
  }
  return true;
}

void WalletModel::Add(CurrencyType type, int amount) {
  WalletVo* wallet = SavedWallet();
  if (!wallet) return;

  // A reference into the map, so filling an empty slot puts the same new object in the map and the
  // saved list.
  auto& balance = _map[type];
  if (!balance) balance = wallet->GroupList.emplace_back(std::make_shared<CurrencyVo>(CurrencyVo{type}));
  balance->Amount = SaturatedSum(balance->Amount, amount);
  Dispatch(WalletEvent::BalanceUpdated, type);
}

int WalletModel::GetBalance(CurrencyType currency) const {
  const auto balance = _map.Get(currency);
  return balance ? Total(*balance) : 0;
}

bool WalletModel::HasEnough(const CurrencyVo& price) const {
  // A currency that was never held is not enough even for a price of 0.
  return _map.contains(price.CurrencyType) && GetBalance(price.CurrencyType) >= price.Amount;
}

void WalletModel::Reset() { _map = {}; }

void WalletModel::Load() {
  const WalletVo* wallet = SavedWallet();
  if (!wallet) return;

  Reset();
  // Walks a copy, because a listener that calls Add can append to GroupList during the loop.
  for (const auto& balance : SharedList<CurrencyVo>(wallet->GroupList)) {
    // No game makes a part negative; a save that holds one counts it as nothing.
    balance->Amount = std::max(balance->Amount, 0);
    balance->PurchasedAmount = std::max(balance->PurchasedAmount, 0);
    _map[balance->CurrencyType] = balance;
    Dispatch(WalletEvent::BalanceUpdated, balance->CurrencyType);
  }
}

WalletVo* WalletModel::SavedWallet() {
  if (!playerModel) {
    Log::Error("WalletModel: playerModel is null.");
    return nullptr;
  }
  WalletVo& wallet = playerModel->EnsurePlayer().Wallet;
  for (const CurrencyType currency : EnumValues<CurrencyType>()) {
    if (!wallet.SpendMap.contains(currency)) wallet.SpendMap[currency] = 0;
  }
  return &wallet;
}

void WalletModel::ReportShortage(CurrencyType currency) {
  // Shortages during a running level raise no event.
  if (gameModel->LevelRunning) return;
  if (currency == CurrencyType::Coin) Dispatch(WalletEvent::NotEnough, PurchaseType::Coin);
  if (currency == CurrencyType::Bullet) Dispatch(WalletEvent::NotEnough, PurchaseType::Bullet);
}

}  // namespace game
