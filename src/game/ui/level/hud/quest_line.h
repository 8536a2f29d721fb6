#pragma once

#include "engine/ui/text.h"
#include "game/level/quests/quest_data.h"

namespace game {

/// The line that types out the current objective.
class QuestListItem : public Component {
 public:
  Ref<Text> MessageLabel;

  void Describe(Fields& fields) override { fields.Require("MessageLabel", MessageLabel); }

  /// Takes the place of the message before. `target` is hidden once the message's duration has passed.
  void SetMessage(const QuestMessage& message, const Ref<Object>& target);

 private:
  Routine Writer(std::string text, Ref<Object> target);

  // Of the message being shown.
  bool _isCompleted = false;
  bool _hideStatusIcon = false;
  /// Seconds; 0 keeps the line.
  float _duration = 0;
  RoutineHandle _writer;
};

}  // namespace game
