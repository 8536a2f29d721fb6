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
  _writer = Start(Writer(message, target));
}

/// Paced by the clock, since several characters fall due in each frame.
Routine QuestListItem::Writer(QuestMessage message, Ref<Object> target) {
  double due = Time::Now();
  for (const char byte : message.Message) {
    if (StartsCharacter(byte)) {
      while (Time::Now() < due) co_await NextFrame();
      due += kSecondsPerCharacter;
    }
    MessageLabel->text += byte;
  }
  if (!message.HideStatusIcon) MessageLabel->text += message.IsCompleted ? kDoneMark : kOpenMark;
  if (message.Duration == 0) co_return;
  co_await Seconds(message.Duration);
  target->SetActive(false);
}

}  // namespace game
