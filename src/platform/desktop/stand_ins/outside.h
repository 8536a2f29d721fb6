#pragma once

#include <functional>
#include <vector>

namespace platform {

/// The world beyond the game, as the stand-ins share it.
class Outside {
 public:
  /// Runs `answer` at the next Deliver, so that it never comes inside the call that asked for it.
  void Later(std::function<void()> answer) { _answers.push_back(std::move(answer)); }
  /// An exception that leaves an answer is logged and ends that answer alone.
  void Deliver();

  bool online = true;

 private:
  std::vector<std::function<void()>> _answers;
};

}  // namespace platform
