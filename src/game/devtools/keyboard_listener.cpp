/*
 * Turns typed text into events that commands can be bound to: the view reports a frame's text, the
 * mediator sends the event for it, and AddKeyboardListener binds "l" to the change of language.
 */
#include "game/devtools/keyboard_listener.h"

#include <map>

#include "engine/input/input.h"
#include "engine/ioc/context.h"
#include "game/core/unbound/language_command.h"

namespace game {

REGISTER_COMPONENT(KeyboardListenerView);

namespace {

/// Its members are handed out as texts turn up.
enum class TypedText : int {};

}  // namespace

EventKey TextKey(std::string_view text) {
  auto& known = PerRun<std::map<std::string, TypedText>>();
  // The number is the map's size before the insertion, so new texts get 0, 1, 2 in turn, and a
  // known text keeps its own.
  return known.try_emplace(std::string(text), static_cast<TypedText>(known.size())).first->second;
}

void KeyboardListenerView::OnUpdate() {
  if (!Input::TypedText().empty()) Dispatch(KeyboardEvent::KeyPressed, Input::TypedText());
}

void KeyboardListenerMediator::OnRegister() {
  Listen(view, KeyboardEvent::KeyPressed, [this](const std::string& text) { Dispatch(TextKey(text)); });
}

void AddKeyboardListener::Execute() {
  Object::Create("KeyboardListener", context->contextView)->Add<KeyboardListenerView>();
  context->On<ChangeLanguageCommand>(TextKey("l"));
}

}  // namespace game
