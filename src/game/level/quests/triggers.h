#pragma once

#include <string>

#include "game/core/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Timer;

enum class ArrivedAtLocationTriggerEvent { EnteredTrooper };

/// A place that reports the first trooper to enter its sphere. Quests switch it on and off by its id.
class ArrivedAtLocationTriggerView : public View {
 public:
  void Describe(Fields& fields) override { fields.Require("Id", Id); }
  void OnTriggerEnter(Collider& other) override;

  /// Switches the sphere, and shows or hides every child.
  void ActiveCallider(bool on);

  std::string Id;
};

class ArrivedAtLocationTriggerMediator : public Mediator<ArrivedAtLocationTriggerView> {
  void OnRegister() override;
};

enum class InteractionTriggerEvent { EnteredTrooper, InteractionCompleted };

/// A task that a squad member does by staying inside the sphere. Leaving, or touching the screen, starts it afresh.
/// The first child is the marker, which goes when the task is done.
class InteractionTriggerView : public View {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Switches the sphere alone.
  void SetListening(bool on);

  std::string Id;
  /// Seconds of game time.
  float InteractionTime = 0;
  /// Spins, for show.
  Ref<Object> Fill;
  /// "!" while idle, else the seconds left.
  Ref<Text> TimeText;
  Color ColorIdle;
  Color ColorProcess;
  Ref<Image> TimeBarFg;
  Ref<Image> TimeBarBg;

 private:
  void BeginTiming();
  void CancelTiming();
  void OnTick();
  void OnEnd();
  void Show(std::string text, Color color);

  Ref<Timer> _timer;
  Ref<Object> _icon;
  /// The trooper whose entry began the timing.
  Ref<Object> _target;
  bool _isInteracting = false;
};

class InteractionTriggerMediator : public Mediator<InteractionTriggerView> {
  void OnRegister() override;
};

}  // namespace game
