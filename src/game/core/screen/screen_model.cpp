/*
 * Joins the history's names into one string, and names the panels that are left out of the
 * history, by exact name.
 */
#include "game/core/screen/screen_model.h"

namespace game {

std::string IScreenModel::GetHistoryData() const {
  std::string names;
  for (const auto& entry : History) names += entry->Name + ',';
  return names;
}

ScreenModel::ScreenModel() {
  IgnoreHistory = {"LoadingScreen", "ConfirmPanel", "BadgePanel",  "DebugScreen", "DebugStarPanel",
                   "RewardScreen",  "InfoPanel",    "MatchScreen", "AlertPanel"};
}

}  // namespace game
