#pragma once

#include "game/core/prelude.h"
#include "game/model/collections.h"
#include "game/model/enums.h"

namespace game {

class IPlayerModel;

/// A prize of the punch machine.
struct DailyRewardVo {
  std::string MetaKey;
  DailyRewardType RewardType = DailyRewardType::Currency;
  game::CurrencyType CurrencyType = game::CurrencyType::Coin;
  std::string ItemKey;  ///< Empty for a currency.
  int RewardAmount = 0;
  int ListOrder = 0;  ///< Its place in the machine, lowest first.

  void Describe(Fields& fields);
};

struct DailyRewardListVo {
  SharedList<DailyRewardVo> GroupList;
  int Price = 0;     ///< Coins, for a punch that is not due.
  int Duration = 0;  ///< Seconds between free punches.

  void Describe(Fields& fields);
};

/// The punch machine's prizes, from the table "DailyRewardData", and the player's streak.
class IDailyRewardModel {
 public:
  static constexpr int MaxAdPunchPerDay = 3;
  static constexpr int kMaxStreakLevel = 4;
  /// Each level of the streak draws from a band of its own.
  static constexpr int kPrizesPerBand = 3;

  virtual ~IDailyRewardModel() = default;

  virtual void Load(const DailyRewardListVo& prizes) = 0;
  /// By ListOrder.
  virtual SharedList<DailyRewardVo> GetDailyRewards() const = 0;
  /// Null when there is none.
  virtual std::shared_ptr<DailyRewardVo> GetDailyRewardByKey(std::string_view key) const = 0;
  /// Whether a free punch is due. It also brings the streak in the settings up to date.
  virtual bool GetDailyRewardState() = 0;
  /// In milliseconds since 1970 UTC.
  virtual void SetDailyRewardTime(std::int64_t time) = 0;
  /// Whether any of this UTC day's ad punches is left.
  virtual bool CanAdPunch() const = 0;
  virtual void UseAdPunch() = 0;
  virtual int GetSpinPrice() const = 0;
  /// In seconds.
  virtual int GetSpinDuration() const = 0;
  /// The prize's place in GetDailyRewards; 0 for an unknown key.
  virtual int GetDailyRewardOrder(std::string_view key) const = 0;
  virtual void Reset() = 0;
  /// Throws ContentError for a mistake in the table.
  virtual void Load() = 0;
};

class DailyRewardModel : public Service, public IDailyRewardModel {
 public:
  void Load(const DailyRewardListVo& prizes) override;
  SharedList<DailyRewardVo> GetDailyRewards() const override { return _list; }
  std::shared_ptr<DailyRewardVo> GetDailyRewardByKey(std::string_view key) const override;
  bool GetDailyRewardState() override;
  void SetDailyRewardTime(std::int64_t time) override;
  bool CanAdPunch() const override;
  void UseAdPunch() override;
  int GetSpinPrice() const override { return _spinPrice; }
  int GetSpinDuration() const override { return _spinDuration; }
  int GetDailyRewardOrder(std::string_view key) const override;
  void Reset() override;
  void Load() override;

 private:
  Inject<IPlayerModel> playerModel;
  SharedList<DailyRewardVo> _list;
  int _spinPrice = 0;
  int _spinDuration = 0;
};

}  // namespace game
