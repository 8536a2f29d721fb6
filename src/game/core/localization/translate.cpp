/*
 * Fills a label with the wording of its key: the view announces a start or a new key, and the
 * mediator fetches the text and hands it back, as it does after a change of language.
 */
#include "game/core/localization/translate.h"

#include "engine/ui/text.h"
#include "game/core/events/events.h"

namespace game {

REGISTER_COMPONENT(Translate);
REGISTER_COMPONENT(TranslateMesh);

void LocalizedLabel::Init() {
  const Ref<Text> label = object->Get<Text>();
  if (!label) return;
  // A key set in the content wins, then the object's name, then the text the label already shows.
  if (Key.empty()) Key = object->name.empty() ? label->text : object->name;
  Dispatch(TranslateEvent::Start);
}

void LocalizedLabel::SetKey(std::string key) {
  Key = std::move(key);
  Dispatch(TranslateEvent::KeyChanged);
}

void LocalizedLabel::SetText(std::string value) {
  if (const Ref<Text> label = object->Get<Text>()) label->text = std::move(value);
}

void TranslateMediator::OnRegister() {
  Listen(view, TranslateEvent::KeyChanged, &TranslateMediator::Refresh);
  Listen(view, TranslateEvent::Start, &TranslateMediator::Refresh);
  Listen(LocalizationEvent::LanguageChanged, &TranslateMediator::Refresh);
  // Comes after the listeners, because Init sends the Start event that fills the label for the
  // first time.
  view->Init();
}

void TranslateMediator::Refresh() { view->SetText(localizationService->GetText(view->Key)); }

}  // namespace game
