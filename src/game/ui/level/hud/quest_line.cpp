#include "game/ui/level/hud/quest_line.h"

namespace game {

namespace {

constexpr double kSecondsPerCharacter = 0.01;
constexpr auto kOpenMark = "<sprite=4>";
constexpr auto kDoneMark = "<sprite=5>";

bool StartsCharacter(char utf8) { return (utf8 & 0xC0) != 0x80; }

}  // namespace

REGISTER_COMPONENT(QuestListItem);

void QuestListItem::SetMessage(const QuestMessage& message, const Ref<Object>& target) {
  _writer.Stop();
  MessageLabel->text.clear();
  // Taken before the writer starts, since an empty text reaches its mark at once.
  _isCompleted = message.IsCompleted;
  _hideStatusIcon = message.HideStatusIcon;
  _duration = message.Duration;
  _writer = Start(Writer(message.Message, target));
}

/// Paced by the clock, since several characters fall due in each frame.
Routine QuestListItem::Writer(std::string text, Ref<Object> target) {
  double due = Time::Now();
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = begin + 1;
    while (end < text.size() && !StartsCharacter(text[end])) ++end;
    MessageLabel->text.append(text, begin, end - begin);
    begin = end;
    due += kSecondsPerCharacter;
    while (Time::Now() < due) co_await NextFrame();
  }
  if (!_hideStatusIcon) MessageLabel->text += _isCompleted ? kDoneMark : kOpenMark;
  if (_duration == 0) co_return;
  co_await Seconds(_duration);
  target->SetActive(false);
}

}  // namespace game
