/*
 * Reads dialog lines and quest objects from a level's content, and sets the scene as a quest
 * begins.
 */
#include "game/level/quests/quest_data.h"

namespace game {

void QuestDialog::Describe(Fields& fields) {
  fields("FocusTarget", FocusTarget);
  fields("DialogKey", DialogKey);
  fields("CutTransition", CutTransition);
  fields("Char", Char);
  fields("FreezeCam", FreezeCam);
  fields("FocusDuration", FocusDuration);
  // A text needs something for its bubble to hang over; a line without one may name neither.
  if (!DialogKey.empty() && !FocusTarget && Char == CharEnum::None) {
    fields.Source().Fail("expected a speaker or a target for the line");
  }
}

void QuestObjects::Describe(Fields& fields) {
  fields("Targets", Targets);
  fields("Dialogs", Dialogs);
  fields("MetaKey", MetaKey);
  fields("NpcChar", NpcChar);
  fields("Appear", Appear);
  fields("Vanish", Vanish);
}

void QuestObjects::SetStage() const {
  for (const Ref<Object>& object : Appear) {
    if (object) object->SetActive(true);
  }
  // Runs last, so an object in both lists ends up off.
  for (const Ref<Object>& object : Vanish) {
    if (object) object->SetActive(false);
  }
}

}  // namespace game
