/*
 * Keeps a streak of daily rewards against a web clock. Init starts a read of that clock; its
 * answer sets the current time, which a routine then advances by one each second, checking the
 * streak every time. The user data is shared with the caller and changed in place.
 */
#include "game/services/unbound/daily_reward_service.h"

#include "engine/assets/fetch.h"
#include "game/services/web_answers.h"
#include "platform/host.h"

namespace game::login_rewards {
namespace {

constexpr std::int64_t kDay = 86'400;

}  // namespace

std::int64_t DailyRewardService::DeviceTime() { return Host().clock->UnixSeconds(); }

std::string DailyRewardService::Url() {
  return Host().settings.network.clockHost + "/time/seconds-since-unix-epoch.php";
}

RewardUserData& DailyRewardService::Streak() const {
  if (!_userData) throw std::logic_error("The daily reward service has no user data.");
  return *_userData;
}

// A full day is left to collect after the wait is over. A reward taken at 100000 can be followed
// from 186400, and the next is missed from 272800 on.
bool DailyRewardService::IsRewardMissed() const { return Streak().LastSessionTime + 2 * kDay <= _currentTime; }

int DailyRewardService::RemainingTime() const {
  if (!_userData || _userData->SuccessiveSessionCount == 0) return 0;
  // With a reward taken at 1000 and the clock at 50000, this leaves 37400 seconds.
  const std::int64_t remaining = _userData->LastSessionTime + kDay - _currentTime;
  return static_cast<int>(std::clamp<std::int64_t>(remaining, 0, std::numeric_limits<int>::max()));
}

DailyRewardVo DailyRewardService::GetReward() {
  RewardUserData& streak = Streak();
  if (streak.SuccessiveSessionCount >= std::ssize(List)) throw std::logic_error("All rewards collected.");
  DailyRewardVo reward = List.at(streak.SuccessiveSessionCount);
  ++streak.SuccessiveSessionCount;
  streak.LastSessionTime = static_cast<int>(_currentTime);
  Dispatch(DailyRewardEvent::DataUpdated);
  return reward;
}

void DailyRewardService::Init(std::shared_ptr<RewardUserData> userData) {
  if (_inited) return;
  _userData = std::move(userData);
  // _inited is set only after a usable answer, so a failed read can be tried again by another
  // Init; _reading keeps two reads from overlapping.
  if (!_reading) Start(ReadClock());
}

Routine DailyRewardService::ReadClock() {
  _reading = true;
  const platform::HttpResponse answer = co_await Fetch({.url = Url()});
  _reading = false;
  if (!Succeeded(answer)) co_return Dispatch(DailyRewardEvent::Disabled);

  const std::optional<int> time = ParseInt(answer.body);
  if (!time) co_return;
  _currentTime = *time;
  _inited = true;
  Start(Tick());
  CheckStatus();
}

// Each wait ends on a frame, a little late, so the next is measured from when this one was due.
Routine DailyRewardService::Tick() {
  for (double due = Time::RealNow() + 1;; due += 1) {
    co_await RealSeconds(due - Time::RealNow());
    ++_currentTime;
    CheckStatus();
  }
}

void DailyRewardService::CheckStatus() {
  const bool broken = IsRewardMissed();
  if (broken) Streak() = {};
  // After the last reward the count stays at the list's size until the day is over, then goes back
  // to the first. With seven rewards it holds 7 for 86400 seconds.
  const bool finished = IsRewardReady() && Streak().SuccessiveSessionCount == std::ssize(List);
  if (finished) Streak().SuccessiveSessionCount = 0;
  if (broken || finished) Dispatch(DailyRewardEvent::DataUpdated);
}

}  // namespace game::login_rewards
