#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/names/names.h"
#include "game/core/prelude.h"

namespace game {

struct QuestVo;

/// Stays inside the level's context. Only Completed is in use; its payload is the QuestType.
enum class QuestEvent {
  Completed,
  ObjectDestroyed,
  ItemCollected,
  TrooperDead,
  EnemyDead,
  HostageDead,
  ArrivedAtLocation,
  Timeout,
  Revived,
  Fired,
};

/// One line of a dialog.
struct QuestDialog {
  /// What the camera flies to, and what the bubble hangs over.
  Ref<Object> FocusTarget;
  /// The text's key; empty for no bubble.
  std::string DialogKey;
  /// The camera jumps instead of flying.
  bool CutTransition = false;
  /// Any but None replaces FocusTarget with that squad member, or with the captain when it is absent or dead.
  CharEnum Char = CharEnum::None;
  /// The camera stays where it is.
  bool FreezeCam = false;
  /// Seconds. A negative value makes this the closing shot, from which the camera does not return.
  float FocusDuration = 1;

  void Describe(Fields& fields);
};

/// A dialog: the payload of GamePlayEvent::Dialog. It travels shared, and whoever plays it writes into its lines: the
/// texts for their keys, the speakers, the closing shot's length.
struct QuestDialogList {
  std::vector<QuestDialog> Dialog;

  void Describe(Fields& fields) { fields("Dialog", Dialog); }
};

/// What the scene holds for one quest.
struct QuestObjects {
  /// Where the guide arrow points.
  std::vector<Ref<Object>> Targets;
  /// Shared with every copy of the quest's data, so a dialog played once has its texts in place of its keys.
  std::vector<std::shared_ptr<QuestDialogList>> Dialogs;
  /// A label for the level's author.
  std::string MetaKey;
  /// Shown when a CheckCaptive quest completes.
  Ref<Object> NpcChar;
  /// Switched on, and off, as the quest begins: how a level keeps what counts only once from being spent too early.
  std::vector<Ref<Object>> Appear;
  std::vector<Ref<Object>> Vanish;

  void SetStage() const;
  void Describe(Fields& fields);
};

struct QuestData {
  std::shared_ptr<QuestVo> Vo;
  /// None when the scene holds nothing for the quest.
  std::optional<QuestObjects> Objetcs;
};

/// A text for the HUD's quest line: the payload, by value, of GamePlayEvent::ShowQuestMessage.
struct QuestMessage {
  /// Seconds that the line stays once it is written; 0 keeps it.
  float Duration = 0;
  /// The line ends with the done mark instead of the open mark.
  bool IsCompleted = false;
  /// The line ends with no mark.
  bool HideStatusIcon = false;
  /// A text's key, or a count such as "2 / 5".
  std::string Message;

  QuestMessage() = default;
  QuestMessage(std::string message, bool isCompleted, float duration)
      : Duration(duration), IsCompleted(isCompleted), Message(std::move(message)) {}
};

}  // namespace game
