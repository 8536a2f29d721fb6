/*
 * Runs one punch of the prize machine in two halves. Execute settles how the punch is paid for,
 * draws the prize, announces it and stores its key and inventory id in the command. Input stays
 * disabled until the animation event arrives; OnPunchAnimationDone then looks the prize up by that
 * key, grants it, enables input and raises SaveGame.
 */
#include "game/model/daily_reward/daily_reward_command.h"

#include "game/core/events/events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/records/records.h"
#include "game/core/services/notification_service.h"
#include "game/core/services/tracking_service.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/player/player_model.h"
#include "game/model/wallet/wallet_model.h"
#include "platform/host.h"

namespace game {

namespace {
constexpr int kGiftReminderId = 1;
}

void DailyRewardCommand::Execute() {
  // Without a bool payload this is an ordinary punch.
  const bool isAdPunch = event.TryAs<bool>().value_or(false);
  // Must come before the streak level is read, because this query also updates it. An ad punch
  // skips it and draws from level 0, leaving the streak alone.
  const bool isDue = !isAdPunch && dailyRewardModel->GetDailyRewardState();
  const int streakLevel = isAdPunch ? 0 : playerModel->Settings->DailyRewardLevel;
  const auto prize = DrawPrize(streakLevel);
  if (!prize) return Log::Error("tables/DailyRewardData: expected three prizes for streak level {}", streakLevel);
  // Payment comes after the draw, so a table with too few prizes costs the player nothing.
  if (!isAdPunch && !isDue && !PayPrice()) return;

  Dispatch(ScreenEvent::DisableInput);
  Listen(GamePlayEvent::PunchAnimationDone, &DailyRewardCommand::OnPunchAnimationDone);
  if (isDue) ScheduleReminder();
  trackingService->Event("Punch", "Started");
  // An ad punch does not restart the wait for the free one.
  if (!isAdPunch) {
    const DailyRewardRequestVo request{Host().clock->UnixMilliseconds()};
    dailyRewardModel->SetDailyRewardTime(request.DailyRewardTime);
  }
  Dispatch(ServerResponseEvent::DailyRewardResponse, DailyRewardResponseVo{.RewardKey = prize->MetaKey});
  _dailyRewardKey = prize->MetaKey;
  _dailyRewardInventoryId = prize->RewardType == DailyRewardType::Item ? DrawInventoryId() : 0;
  trackingService->Event("Punch", "Completed");
}

bool DailyRewardCommand::PayPrice() {
  const int price = dailyRewardModel->GetSpinPrice();
  // A price of 0 or less succeeds without touching the wallet.
  return price <= 0 || walletModel->Withdraw({CurrencyType::Coin, price});
}

void DailyRewardCommand::ScheduleReminder() {
  // Cancelling first leaves a single pending reminder under this id.
  notificationService->Cancel(kGiftReminderId);
  notificationService->Schedule(kGiftReminderId, dailyRewardModel->GetSpinDuration(),
                                localizationService->GetText("GiftReadyMessage"));
}

std::shared_ptr<DailyRewardVo> DailyRewardCommand::DrawPrize(int streakLevel) const {
  const auto prizes = dailyRewardModel->GetDailyRewards();
  // Level 2 covers indexes 6, 7 and 8, so the list needs at least nine prizes; with fewer the
  // result is null.
  const int first = streakLevel * IDailyRewardModel::kPrizesPerBand;
  const int end = first + IDailyRewardModel::kPrizesPerBand;
  return end <= std::ssize(prizes) ? prizes[Random().Range(first, end)] : nullptr;
}

void DailyRewardCommand::OnPunchAnimationDone() {
  Unlisten(GamePlayEvent::PunchAnimationDone);
  if (const auto prize = dailyRewardModel->GetDailyRewardByKey(_dailyRewardKey)) Grant(*prize);
  Dispatch(ScreenEvent::EnableInput);
  Dispatch(BaseGameEvent::SaveGame);
}

// Only an item prize draws an id, so a prize of currency that names an item grants nothing.
void DailyRewardCommand::Grant(const DailyRewardVo& prize) {
  // ItemKey decides here, not RewardType: any prize without an item key pays its amount in
  // currency.
  if (prize.ItemKey.empty()) {
    walletModel->Add(prize.CurrencyType, prize.RewardAmount);
  } else if (_dailyRewardInventoryId != 0) {
    inventoryModel->Add(itemModel->GetByKey(prize.ItemKey), _dailyRewardInventoryId);
  }
}

}  // namespace game
