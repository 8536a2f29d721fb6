#pragma once

#include "game/core/prelude.h"
#include "game/model/enums.h"

namespace game {

class IPlayerModel;

/// The player's lifetime counters. Every change raises StatisticsEvent::RecordUpdated; saving is up to the caller.
class IStatisticModel {
 public:
  virtual ~IStatisticModel() = default;

  /// Adds the value.
  virtual void RecordStat(StatType type, int value) = 0;
  virtual void SetStat(StatType type, int value) = 0;
  /// Adds 1.
  virtual void RecordStat(StatType type) = 0;
  virtual int GetStat(StatType type) const = 0;
};

class StatisticModel : public Service, public IStatisticModel {
 public:
  void RecordStat(StatType type, int value) override;
  void SetStat(StatType type, int value) override;
  void RecordStat(StatType type) override;
  int GetStat(StatType type) const override;

 private:
  void Store(StatType type, int value);

  Inject<IPlayerModel> playerModel;
};

}  // namespace game
