/*
 * Shows the log on top of the game. A receiver component taps the log and hands each entry to the
 * reporter on its object, which queues the newest lines and copies them into text rows once a
 * frame. The command adds the reporter first, because the receiver looks it up on being enabled.
 */
#include "game/devtools/log_viewer.h"

#include "engine/ioc/context.h"

namespace game {

REGISTER_COMPONENT(Reporter);
REGISTER_COMPONENT(ReporterMessageReceiver);

namespace {

Color ColorOf(Log::Level level) {
  constexpr Color kWarning{1, 0.82f, 0.25f, 1};
  constexpr Color kError{1, 0.4f, 0.35f, 1};
  return level == Log::Level::Error ? kError : level == Log::Level::Warning ? kWarning : kWhite;
}

}  // namespace

void Reporter::OnAwake() {
  _console = Template::Load("LogConsole").InstantiateUnder(object);
  _rows = _console->FindDescendant("Lines")->GetAllInChildren<Text>();
}

void Reporter::OnLateUpdate() {
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    _rows[i]->text = _lines[i].text;
    _rows[i]->color = ColorOf(_lines[i].level);
  }
}

void Reporter::OnDestroy() {
  if (_console) _console->Destroy();
}

void Reporter::Add(Log::Level level, std::string_view line) {
  // Without a line break, find returns npos and substr keeps the whole entry.
  _lines.push_back({level, std::string(line.substr(0, line.find('\n')))});
  // With 20 rows, the 21st line drops the oldest, so OnLateUpdate never indexes past _rows.
  if (_lines.size() > _rows.size()) _lines.pop_front();
}

void ReporterMessageReceiver::OnEnable() {
  _tap.emplace([reporter = object->Get<Reporter>()](Log::Level level, std::string_view line) {
    if (reporter) reporter->Add(level, line);
  });
}

void AddReporterCommand::Execute() {
  const Ref<Object> root = context->contextView;
  if (root->Get<Reporter>()) return;
  root->Add<Reporter>();
  root->Add<ReporterMessageReceiver>();
}

}  // namespace game
