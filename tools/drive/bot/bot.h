#pragma once

#include <string>

#include "drive/driver.h"

// A player for tests and measurements. It reads the world to decide where to touch, and does nothing but touch.

namespace drive::bot {

/// What the captain may use. The rest of the squad fights on its own regardless.
enum class Arms {
  All,
  Grenades,
  None,  ///< It only walks to the goals.
};

struct Options {
  /// Of real time.
  double seconds = 900;
  Arms arms = Arms::All;
  /// Prints a line whenever its intention changes.
  bool trace = false;
};

struct Result {
  /// Stuck: nothing that it did had any effect for a long while. Unfinished: the time allowed ran out.
  enum class Outcome { Won, Lost, Stuck, Unfinished };

  Outcome outcome = Outcome::Unfinished;
  /// Of game time, until the level was decided.
  double seconds = 0;
  int troopersLost = 0;
  int stars = 0;
  int medals = 0;
  int kills = 0;
  int civiliansLost = 0;
  /// Taps that ordered the captain to fire.
  int shots = 0;
  int grenades = 0;
  int airStrikes = 0;
  int skills = 0;
  /// What it was last trying to do.
  std::string intention;

  /// "won time=84.2 lost=0 stars=3 ...", and unless it won, its last intention.
  std::string Line() const;
};

/// Plays the running level until its result screen opens. Throws StepError when no level runs.
Result Play(Driver& driver, const Options& options = {});

}  // namespace drive::bot
