#pragma once

#include <string>

#include "game/core/prelude.h"

namespace game {

/// Reminders that show outside the game.
class INotificationService {
 public:
  virtual ~INotificationService() = default;

  virtual void Cancel(int id) = 0;
  /// The delay is at least a second.
  virtual void Schedule(int id, int afterSeconds, const std::string& message) = 0;
};

}  // namespace game
