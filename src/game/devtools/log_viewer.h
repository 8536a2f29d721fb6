#pragma once

#include <deque>

#include "engine/ui/text.h"
#include "game/core/prelude.h"

namespace game {

/// Shows the latest lines of the log over the game, behind a button in a corner.
class Reporter : public Component {
 public:
  void OnAwake() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

  void Add(Log::Level level, std::string_view line);

 private:
  struct Line {
    Log::Level level;
    std::string text;
  };

  Ref<Object> _console;
  /// From the top down.
  std::vector<Ref<Text>> _rows;
  /// Oldest first; no more than there are rows.
  std::deque<Line> _lines;
};

/// Passes the log to the Reporter on its object.
class ReporterMessageReceiver : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { _tap.reset(); }

 private:
  std::optional<Log::Tap> _tap;
};

/// Gives the context's object a log viewer, unless it has one.
class AddReporterCommand : public Command {
  void Execute() override;
};

}  // namespace game
