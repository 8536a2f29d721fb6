#pragma once

namespace game {

class IResultModel;

/// Times the level being played, in real time: it runs on while the game is paused.
class LevelSessionClock {
 public:
  /// Replaces a running clock.
  static void Start(int levelId);
  /// Gives back the level of the clock that was started last, running or not (0 before the first). Returns 0 when no
  /// clock was running, else its whole seconds, at least 1.
  static int Stop(int& levelId);

 private:
  int _levelId = 0;
  /// Real seconds since start-up.
  float _startRealtime = 0;
  bool _active = false;
};

/// Stops the clock and adds its seconds to the play time of its level, if that level has a result.
void CreditPlayTime(IResultModel& resultModel);

}  // namespace game
