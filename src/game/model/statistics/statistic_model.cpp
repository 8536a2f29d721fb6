/*
 * Keeps the counters in the player's stats map, under the enum's name as text. The writers all go
 * through Store, which creates the stats on first use and raises the update event, while GetStat
 * answers 0 when there are no stats and creates none.
 */
#include "game/model/statistics/statistic_model.h"

#include "game/model/player/player_model.h"
#include "game/model/saturated.h"

namespace game {

void StatisticModel::RecordStat(StatType type, int value) {
  Log::Info("Record added {} {}", EnumName(type), value);
  // A plain + could overflow the int, which is undefined behaviour in C++.
  Store(type, SaturatedSum(GetStat(type), value));
}

void StatisticModel::SetStat(StatType type, int value) {
  Log::Info("Record setted {} {}", EnumName(type), value);
  Store(type, value);
}

void StatisticModel::RecordStat(StatType type) {
  Log::Info("1 more record added {}", EnumName(type));
  Store(type, SaturatedSum(GetStat(type), 1));
}

int StatisticModel::GetStat(StatType type) const {
  return playerModel->Stats ? playerModel->Stats->Map.Get(std::string(EnumName(type))) : 0;
}

void StatisticModel::Store(StatType type, int value) {
  if (!playerModel->Stats) playerModel->Stats = std::make_shared<StatsVo>();
  // Written before the event goes out, so that a listener calling GetStat reads the new value.
  playerModel->Stats->Map[std::string(EnumName(type))] = value;
  Dispatch(StatisticsEvent::RecordUpdated, type);
}

}  // namespace game
