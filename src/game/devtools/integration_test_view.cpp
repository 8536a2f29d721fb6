/*
 * Applies one offered interaction a second, and keeps waiting while none is on offer, so that they
 * can also come after the start.
 */
#include "game/devtools/integration_test_view.h"

namespace game {

REGISTER_COMPONENT(IntegrationTestView);

namespace {

Payload RandomArgument(const std::optional<TestParameter>& parameter) {
  if (!parameter || parameter->ParamType != TypeOf<bool>()) return {};
  return Random().Range(0, 2) == 1;
}

}  // namespace

void IntegrationTestView::GetSelectedInteractions() const {
  for (const std::string& key : _selectedInteractions) Log::Info("{}", key);
}

Routine IntegrationTestView::Loop() {
  while (true) {
    co_await Seconds(1);
    if (!_availableInteractions.empty()) Apply(Random().Pick(_availableInteractions));
  }
}

void IntegrationTestView::Apply(Interaction interaction) {
  // Recorded before the event is looked up, so the log also lists an interaction that sent
  // nothing.
  _selectedInteractions.push_back(interaction.Key);
  const std::optional<EventKey> event = interaction.EventType(interaction.EventName);
  if (event && interaction.Dispatcher) interaction.Dispatcher->Dispatch(*event, RandomArgument(interaction.Parameter));
  GetSelectedInteractions();
}

}  // namespace game
