/*
 * Holds the machine's prizes in order, decides when a free punch is due and counts the ad punches
 * of the day. The streak lives in the player's settings as the time of the last punch, the time
 * the streak began and a level. GetDailyRewardState derives the level from those times, so it has
 * to be called before the level is read. Ad punches are kept apart, in the host's preferences.
 */
#include "game/model/daily_reward/daily_reward_model.h"

#include <chrono>

#include "game/model/player/player_model.h"
#include "game/model/saturated.h"
#include "game/model/table.h"
#include "platform/host.h"

namespace game {

namespace {

constexpr auto kTable = "DailyRewardData";
constexpr auto AdPunchCountKey = "AdPunchCount";
constexpr auto AdPunchDateKey = "AdPunchDate";

struct DailyRewardDataObject {
  DailyRewardListVo DailyRewardList;

  void Describe(Fields& fields) { fields.Require("DailyRewardList", DailyRewardList); }
};

/// The UTC date, as in "20260131".
std::string Today() {
  using namespace std::chrono;
  const year_month_day date(floor<days>(sys_seconds(seconds(Host().clock->UnixSeconds()))));
  return fmt::format("{:04}{:02}{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

int AdPunchesToday() {
  const auto& preferences = *Host().preferences;
  // The count is valid only with its date: 3 punches stored under yesterday's date read as 0
  // today, so nothing has to clear them at midnight.
  return preferences.GetString(AdPunchDateKey) == Today() ? preferences.GetInt(AdPunchCountKey) : 0;
}

/// 0 for an instant that lies ahead, as it does when the clock was set back.
std::int64_t MillisecondsSince(std::int64_t instant, std::int64_t now) {
  // Raising a negative instant to 0 keeps the subtraction from overflowing.
  return instant < now ? now - std::max<std::int64_t>(instant, 0) : 0;
}

}  // namespace

void DailyRewardVo::Describe(Fields& fields) {
  fields.Require("MetaKey", MetaKey);
  fields("RewardType", RewardType);
  fields("CurrencyType", CurrencyType);
  fields("ItemKey", ItemKey);
  fields("RewardAmount", RewardAmount);
  fields("ListOrder", ListOrder);
}

void DailyRewardListVo::Describe(Fields& fields) {
  ReadRows(fields, "GroupList", GroupList);
  fields.Require("Price", Price);
  fields.Require("Duration", Duration);
}

void DailyRewardModel::Load() { Load(RequireTable<DailyRewardDataObject>(kTable).DailyRewardList); }

void DailyRewardModel::Load(const DailyRewardListVo& prizes) {
  Reset();
  for (const auto& prize : prizes.GroupList) {
    // Searches the list filled so far, so the check must precede the push.
    if (GetDailyRewardByKey(prize->MetaKey)) FailListedTwice(kTable, prize->MetaKey);
    _list.push_back(prize);
  }
  // Prizes are drawn from bands cut by position, so this order decides which streak level can win
  // which prize. Equal ListOrder values keep the table's order.
  std::stable_sort(_list.begin(), _list.end(),
                   [](const auto& a, const auto& b) { return a->ListOrder < b->ListOrder; });
  _spinPrice = prizes.Price;
  _spinDuration = prizes.Duration;
}

void DailyRewardModel::Reset() { _list.clear(); }

std::shared_ptr<DailyRewardVo> DailyRewardModel::GetDailyRewardByKey(std::string_view key) const {
  return FindBy(_list, &DailyRewardVo::MetaKey, key);
}

// An unknown key looks for null, which the list never holds, and so gives 0, the same answer as
// for the first prize.
int DailyRewardModel::GetDailyRewardOrder(std::string_view key) const {
  const auto found = std::find(_list.begin(), _list.end(), GetDailyRewardByKey(key));
  return found == _list.end() ? 0 : static_cast<int>(found - _list.begin());
}

bool DailyRewardModel::GetDailyRewardState() {
  if (!playerModel->Settings) return false;
  SettingsVo& settings = *playerModel->Settings;
  const std::int64_t now = Host().clock->UnixMilliseconds();
  // Widened before multiplying: 30 days are 2,592,000 seconds, and their milliseconds no longer
  // fit a 32-bit int.
  const std::int64_t period = std::int64_t{_spinDuration} * 1000;
  const std::int64_t sinceLastPunch = MillisecondsSince(settings.DailyRewardTime, now);

  const bool isDue = sinceLastPunch > period;
  // Two full periods without a punch break the streak, which starts again now. A period of 0 also
  // ends up here, so the division below never sees it.
  if (isDue && sinceLastPunch >= 2 * period) {
    settings.FirstDailyRewardTime = now;
    settings.DailyRewardLevel = 0;
  } else if (isDue) {
    // With a period of 24 hours, a last punch 30 hours ago and a streak begun 75 hours ago, 75 /
    // 24 gives level 3.
    const std::int64_t periods = MillisecondsSince(settings.FirstDailyRewardTime, now) / period;
    settings.DailyRewardLevel = static_cast<int>(std::min<std::int64_t>(periods, kMaxStreakLevel));
  } else {
    settings.DailyRewardLevel = std::clamp(settings.DailyRewardLevel, 0, kMaxStreakLevel);
  }
  return isDue;
}

void DailyRewardModel::SetDailyRewardTime(std::int64_t time) {
  if (playerModel->Settings) playerModel->Settings->DailyRewardTime = time;
}

bool DailyRewardModel::CanAdPunch() const { return AdPunchesToday() < MaxAdPunchPerDay; }

void DailyRewardModel::UseAdPunch() {
  // Read before the new date is written, or yesterday's 3 would count as today's and be stored as
  // 4 instead of 1. The daily limit is not enforced here; CanAdPunch answers that.
  const int count = AdPunchesToday();
  auto& preferences = *Host().preferences;
  preferences.SetString(AdPunchDateKey, Today());
  preferences.SetInt(AdPunchCountKey, SaturatedSum(count, 1));
  preferences.Commit();
}

}  // namespace game
