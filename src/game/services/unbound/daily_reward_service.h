#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/prelude.h"

/// A reward for each day in a row, timed by a clock on the web. The game's punch machine does not use it; the namespace
/// keeps their records apart.
namespace game::login_rewards {

struct DailyRewardVo {
  std::string Type;
  int Amount = 0;
};

struct RewardUserData {
  int LastSessionTime = 0;  ///< When the last reward was taken, in Unix seconds; 0 for never.
  int SuccessiveSessionCount = 0;
};

enum class DailyRewardEvent {
  Disabled,  ///< The clock could not be reached.
  DataUpdated,
};

class IDailyRewardService {
 public:
  virtual ~IDailyRewardService() = default;

  /// Null before Init.
  virtual std::shared_ptr<RewardUserData> UserData() const = 0;
  virtual bool IsRewardReady() const = 0;
  /// Throws std::logic_error before Init.
  virtual bool IsRewardMissed() const = 0;
  /// Unix seconds; 0 until the clock has been read.
  virtual std::int64_t CurrentTime() const = 0;
  virtual int RemainingTime() const = 0;
  /// The streak's next reward, ready or not. Throws std::logic_error before Init and when none is left.
  virtual DailyRewardVo GetReward() = 0;
  /// Reads the clock, unless that has been done.
  virtual void Init(std::shared_ptr<RewardUserData> userData) = 0;
  virtual void AddReward(DailyRewardVo dailyRewardVo) = 0;
};

class DailyRewardService : public Service, public IDailyRewardService {
 public:
  std::shared_ptr<RewardUserData> UserData() const override { return _userData; }
  bool IsRewardReady() const override { return _userData && RemainingTime() == 0; }
  bool IsRewardMissed() const override;
  std::int64_t CurrentTime() const override { return _currentTime; }
  int RemainingTime() const override;
  DailyRewardVo GetReward() override;
  void Init(std::shared_ptr<RewardUserData> userData) override;
  void AddReward(DailyRewardVo dailyRewardVo) override { List.push_back(std::move(dailyRewardVo)); }

  /// The device's own clock, in Unix seconds. The rewards never trust it.
  static std::int64_t DeviceTime();
  /// The web clock, which answers with the Unix seconds as plain text.
  static std::string Url();

  /// In the order of the streak.
  std::vector<DailyRewardVo> List;

 private:
  RewardUserData& Streak() const;
  Routine ReadClock();
  Routine Tick();
  void CheckStatus();

  std::shared_ptr<RewardUserData> _userData;
  std::int64_t _currentTime = 0;
  bool _inited = false;
  bool _reading = false;
};

}  // namespace game::login_rewards
