#pragma once

#include "game/core/names/letter_case.h"
#include "game/core/prelude.h"

namespace game {

/// The argument that an event takes. Only a bool is drawn; any other type is sent as none.
struct TestParameter {
  TypeId ParamType = nullptr;
  float MinValue = 0;
  float MaxValue = 0;
  std::vector<std::string> TextValues;
};

/// An enumeration of events, as the way to find its member of a name.
using EventEnumeration = std::optional<EventKey> (*)(std::string_view name);

template <class Events>
std::optional<EventKey> MemberOf(std::string_view name) {
  return ParseEnum<Events>(name);
}

/// Something that a player could make happen.
struct Interaction {
  std::string Key;  ///< What the log calls it.
  Ref<engine::Dispatcher> Dispatcher;
  std::string EventName;
  EventEnumeration EventType = nullptr;  ///< As in `MemberOf<GamePlayEvent>`.
  std::optional<TestParameter> Parameter;
};

/// Applies one of the interactions on offer, drawn at random, every second of game time.
class IntegrationTestView : public Component {
 public:
  void OnStart() override { Start(Loop()); }

  /// Logs the key of every interaction applied so far, oldest first.
  void GetSelectedInteractions() const;
  /// It never waits for the game to settle, and discovers no interactions by itself.
  bool CheckIfSystemIdle() const { return true; }
  void GetAvailableInteractions() {}

 private:
  /// The game offers none; a test does, through this.
  friend struct IntegrationTestOffer;

  template <class E>
  static std::optional<E> ParseEnum(const std::string& name) {
    return ParseEnumInAnyCase<E>(name);
  }

  void Offer(Interaction interaction) { _availableInteractions.push_back(std::move(interaction)); }
  Routine Loop();
  void Apply(Interaction interaction);

  std::vector<Interaction> _availableInteractions;
  std::vector<std::string> _selectedInteractions;
};

}  // namespace game
