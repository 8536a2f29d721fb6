#pragma once

#include "game/core/prelude.h"

namespace game {

/// How the level has ended. The first outcome holds, unless it is a failure that a revive calls off.
class LevelOutcome : public Component {
 public:
  enum class State { Open, Won, Lost };

  /// It sits on the context's object, and so starts afresh with each level scene.
  static LevelOutcome& Of(const Context& level);

  /// False, with nothing changed, when the level has an outcome already.
  bool Decide(State outcome);
  void Reopen() { _state = State::Open; }
  bool IsWon() const { return _state == State::Won; }
  bool IsLost() const { return _state == State::Lost; }

 private:
  State _state = State::Open;
};

}  // namespace game
