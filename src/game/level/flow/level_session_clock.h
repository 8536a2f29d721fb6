#pragma once

namespace game {

class IResultModel;

/// Times the level being played, in real time: it runs on while the game is paused.
class LevelSessionClock {
 public:
  struct Stay {
    /// Of the clock that was started last, running or not; 0 before the first.
    int levelId = 0;
    /// Whole seconds, at least 1; 0 when no clock was running.
    int seconds = 0;
  };

  /// Replaces a running clock.
  static void Start(int levelId);
  static Stay Stop();

 private:
  int _levelId = 0;
  double _startRealtime = 0;
  bool _active = false;
};

/// Stops the clock and adds its seconds to the play time of its level, if that level has a result.
void CreditPlayTime(IResultModel& resultModel);

}  // namespace game
