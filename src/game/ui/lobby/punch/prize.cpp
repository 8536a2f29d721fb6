/*
 * Turns a prize record into the text and picture that the punch machine's screens show, and works
 * out the wait for the next free punch. The models are looked up at each call, so nothing is kept
 * here.
 */
#include "game/ui/lobby/punch/prize.h"

#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/item_model.h"
#include "game/model/shop/purchase_model.h"
#include "platform/host.h"

namespace game {

namespace {

std::string Thumbnail(const DailyRewardVo& prize) {
  // MetaKey names a shop product when there is no ItemKey, and an item otherwise. A failed lookup
  // gives an empty name, which leaves PrizePicture to fall back on the gift.
  if (prize.ItemKey.empty()) {
    const auto product = Inject<IPurchaseModel>()->GetByIdFromDataMap(prize.MetaKey);
    return product ? product->Thumbnail : "";
  }
  const auto item = Inject<IItemModel>()->GetByKey(prize.MetaKey);
  return item && item->Asset ? item->Asset->Thumbnail : "";
}

}  // namespace

std::string PrizeText(const DailyRewardVo& prize) {
  const std::string amount = std::to_string(prize.RewardAmount);
  switch (prize.CurrencyType) {
    case CurrencyType::Coin:
      return amount + "<sprite name=coin_shop>";
    case CurrencyType::Bullet:
      return amount + "<sprite name=bullet>";
    case CurrencyType::Medal:
      return amount + "<sprite name=medal>";
    case CurrencyType::Grenade:
    case CurrencyType::Missile:
      return amount + "X";
    default:
      return prize.ItemKey;
  }
}

Sprite PrizePicture(const DailyRewardVo& prize) {
  const Sprite picture = Sprite::Load(Thumbnail(prize));
  return picture ? picture : Sprite::Load("gift");
}

std::int64_t PunchWait(std::int64_t time, int duration) {
  const std::int64_t elapsed = Host().clock->UnixMilliseconds() - time;
  // The added second keeps a clock in whole seconds from showing zero early. With a duration of
  // 60, exactly 60 seconds after the last punch 1000 ms remain, and one millisecond later the
  // punch is due.
  return (std::int64_t{duration} + 1) * kMillisecondsPerSecond - elapsed;
}

}  // namespace game
