#pragma once

#include "game/core/prelude.h"

namespace game {

class IDailyRewardModel;
class IInventoryModel;
class IItemModel;
class ILocalizationService;
class INotificationService;
class IPlayerModel;
class ITrackingService;
class IWalletModel;
struct DailyRewardVo;

/// One punch of the machine; the payload is true when an ad has paid for it. Any other punch is free when it is due
/// and costs the machine's price when it is not. The prize is announced at once and granted, with all input held back
/// meanwhile, at GamePlayEvent::PunchAnimationDone.
class DailyRewardCommand : public Command {
  void Execute() override;
  bool PayPrice();
  void ScheduleReminder();
  /// Null when the table has no prize for that level of the streak.
  std::shared_ptr<DailyRewardVo> DrawPrize(int streakLevel) const;
  /// The second half: the prize is granted once the machine's punch has been shown.
  void OnPunchAnimationDone();
  void Grant(const DailyRewardVo& prize);

  Inject<IDailyRewardModel> dailyRewardModel;
  Inject<IWalletModel> walletModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<IItemModel> itemModel;
  Inject<ILocalizationService> localizationService;
  Inject<INotificationService> notificationService;
  Inject<ITrackingService> trackingService;
  Inject<IPlayerModel> playerModel;
  std::string _dailyRewardKey;
  /// 0 for a prize that is no item.
  int _dailyRewardInventoryId = 0;
};

}  // namespace game
