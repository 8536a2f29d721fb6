#pragma once

#include "game/core/prelude.h"

namespace game {

/// The event that stands for a typed text, to bind a command to: `On<ChangeLanguageCommand>(TextKey("l"))`.
EventKey TextKey(std::string_view text);

enum class KeyboardEvent {
  KeyPressed,  ///< All that was typed in the frame, as one text.
};

class KeyboardListenerView : public View {
 public:
  void OnUpdate() override;
};

/// Dispatches the TextKey of whatever is typed.
class KeyboardListenerMediator : public Mediator<KeyboardListenerView> {
 public:
  void OnRegister() override;
};

/// Adds a listener to the context, which must mediate it, and makes "l" switch the language.
class AddKeyboardListener : public Command {
  void Execute() override;
};

}  // namespace game
