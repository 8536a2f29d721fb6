#pragma once

#include <optional>
#include <string>

#include "drive/bot/survey.h"
#include "game/model/missions/mission.h"

namespace drive::bot {

/// What has to be done next for a quest.
struct Goal {
  enum class Kind {
    Wait,    ///< There is nothing to do, or no way to do it.
    Reach,   ///< Get within `radius` of the place, and keep still there.
    Guard,   ///< The same, for as long as it takes.
    Attack,  ///< The target.
  };

  Kind kind = Kind::Wait;
  /// For people: "destroy Mast".
  std::string text;
  Vec3 place = kZero;
  float radius = 0;
  std::optional<Target> target;
};

Goal AttackGoal(const Target& target);

/// `post` is where the squad stood when the quest began.
Goal GoalFor(const QuestVo& quest, const Survey& survey, Vec3 post);

/// Whether some quest waits for a pickup of this id, so that it must not be taken before its time.
bool IsQuestItem(const Collectible& pickup, const LevelVo& level);

}  // namespace drive::bot
