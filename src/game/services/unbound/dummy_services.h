/*
 * Satisfies several service interfaces with no backend behind them. Calls to tracking and
 * notifications are accepted and dropped, and achievements do no more than clear their list. The
 * ad service differs: showing an ad answers false, and the calls that deal with ad rows throw, so
 * a caller that needs rows fails at once.
 */
#pragma once

#include <stdexcept>

#include "game/core/services/achievements_service.h"
#include "game/services/ads/ad_service.h"
#include "game/services/notifications/notification_service.h"
#include "game/services/tracking/tracking_service.h"

// Services that do nothing, for a build that leaves the real one out.

namespace game {

class DummyTrackingService : public ITrackingService {
 public:
  void Earn(const std::string&, const std::string&, float) override {}
  void Purchase(const std::string&, const std::string&, float) override {}
  void Transaction(const std::string&, const std::string&, float, const std::string&, const std::string&) override {}
  void Screen(const std::string&) override {}
  void Event(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void Event(const std::string&, const std::string&, const std::string&, int) override {}
  void Event(const std::string&, const std::string&, const std::string&) override {}
  void Event(const std::string&, const std::string&) override {}
  void Error(const std::string&) override {}
  void Heatmap(const std::string&, Vec3) override {}
};

// Scheduling keeps no record, so Cancel has nothing to look up and accepts any number.
class DummyNotificationService : public INotificationService {
 public:
  void Cancel(int) override {}
  void Schedule(int, int, const std::string&) override {}
};

class DummyAchievementsService : public IAchievementsService {
 public:
  void Load() override {}
  void ShowList() override {}
  void Unlock(const std::string&) override {}
  void Reveal(const std::string&) override {}
  void Increment(const std::string&) override {}
  // Load adds nothing, so this only drops what other code has put into List.
  void Clear() override { List.reset(); }
};

/// It has no rows: whatever would read them throws std::logic_error.
class DummyAdService : public IAdService {
 public:
  int CurrentRewardAmount() const override { return rewardAmount; }
  void Init(std::vector<AdEntry>) override {}
  bool Show(std::string_view, AdShowType) override { return false; }
  void Hide(std::string_view) override {}
  void Load(const AdServiceData&) override { NotImplemented(); }
  void Load() override { NotImplemented(); }
  // Needs no return statement, because NotImplemented never returns.
  std::optional<std::vector<AdServiceVo>> GetAdServiceList() const override { NotImplemented(); }
  bool IsShowing() const override { return false; }

  // Public, so code that holds the concrete class can choose what CurrentRewardAmount answers.
  int rewardAmount = 0;

 private:
  [[noreturn]] static void NotImplemented() { throw std::logic_error("DummyAdService has no ad rows"); }
};

}  // namespace game
