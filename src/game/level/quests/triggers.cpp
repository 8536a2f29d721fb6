/*
 * Turns contact with two kinds of sphere into game events that carry the trigger's id. Each view
 * detects the contact and raises an event of its own; its mediator passes that on to the game and,
 * the other way, switches the view when an event names its id. The arrival trigger reports on
 * entry, the interaction trigger when its timer ends.
 */
#include "game/level/quests/triggers.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/core/time/timer.h"
#include "game/level/cameras/level_camera.h"

namespace game {

namespace {

// A full turn takes two seconds. OnUpdate scales this by the frame's duration, so the speed does
// not depend on the frame rate.
constexpr float kSpinDegreesPerSecond = 180;

/// Freed hostages and the trooper who joins share the squad's tag, but not its template.
bool IsSquadMember(const Collider& collider) { return collider.object->name == "Trooper(Clone)"; }

}  // namespace

REGISTER_COMPONENT(ArrivedAtLocationTriggerView);
REGISTER_COMPONENT(InteractionTriggerView);

void ArrivedAtLocationTriggerView::OnTriggerEnter(Collider& other) {
  if (other.object->tag == GameTag::Trooper) Dispatch(ArrivedAtLocationTriggerEvent::EnteredTrooper);
}

void ArrivedAtLocationTriggerView::ActiveCallider(bool on) {
  object->Get<SphereCollider>()->SetEnabled(on);
  for (const Ref<Object>& child : object->Children()) child->SetActive(on);
}

void ArrivedAtLocationTriggerMediator::OnRegister() {
  Listen(view, ArrivedAtLocationTriggerEvent::EnteredTrooper, [this] {
    // Dropping the listener on the first entry makes the report one-off: switching the sphere on
    // again does not bring it back.
    Unlisten(view, ArrivedAtLocationTriggerEvent::EnteredTrooper);
    Dispatch(GamePlayEvent::EnteredTrooper, view->Id);
  });
  Listen(GamePlayEvent::EnebleArrivedLocation, [this](const std::string& id) {
    if (id == view->Id) view->ActiveCallider(true);
  });
  Listen(GamePlayEvent::DisableArrivedLocation, [this](const std::string& id) {
    if (id == view->Id) view->ActiveCallider(false);
  });
}

void InteractionTriggerView::Describe(Fields& fields) {
  fields.Require("Id", Id);
  fields.Require("InteractionTime", InteractionTime);
  fields.Require("Fill", Fill);
  fields.Require("TimeText", TimeText);
  fields("ColorIdle", ColorIdle);
  fields("ColorProcess", ColorProcess);
  fields.Require("TimeBarFg", TimeBarFg);
  fields.Require("TimeBarBg", TimeBarBg);
}

void InteractionTriggerView::OnStart() {
  _timer = object->Add<Timer>();
  _timer->TotalTime = InteractionTime;
  _timer->TickEvent.Subscribe([this] { OnTick(); });
  _timer->EndEvent.Subscribe([this] { OnEnd(); });
  _icon = object->Child(0);
  // The timer must exist by now, since this resets it and puts up the idle label.
  CancelTiming();
}

void InteractionTriggerView::OnUpdate() {
  if (!LevelCamera::main()) return;
  Fill->SetLocalRotation(Fill->LocalRotation() * AngleAxis(kSpinDegreesPerSecond * Time::Delta(), kForward));
  if (_icon->IsActiveSelf()) LevelCamera::Face(*_icon);
  // If the trooper is still inside, the next OnTriggerStay begins the count again from the start.
  if (_isInteracting && Input::WasPressed()) CancelTiming();
}

void InteractionTriggerView::OnTriggerEnter(Collider& other) {
  // While a target is held, a second squad member's entry does not restart the count.
  if (!IsSquadMember(other) || _target) return;
  _target = other.object;
  BeginTiming();
}

void InteractionTriggerView::OnTriggerStay(Collider& other) {
  // Contact is reported repeatedly while it lasts, so without the _isInteracting check the timer
  // would be reset each time and never reach its end.
  if (IsSquadMember(other) && !_isInteracting) BeginTiming();
}

void InteractionTriggerView::OnTriggerExit(Collider& other) {
  if (!IsSquadMember(other)) return;
  CancelTiming();
  _target = nullptr;
}

void InteractionTriggerView::SetListening(bool on) { object->Get<SphereCollider>()->SetEnabled(on); }

void InteractionTriggerView::BeginTiming() {
  _timer->ResetTime();
  _timer->ResumeTime();
  _isInteracting = true;
}

void InteractionTriggerView::CancelTiming() {
  _timer->ResetTime();
  _isInteracting = false;
  Show("!", ColorIdle);
}

void InteractionTriggerView::OnTick() {
  if (!_isInteracting) return;
  // Both times are cut to whole seconds before subtracting: with a total of 5 and 1.9 elapsed, the
  // label reads 4.
  Show(std::to_string(static_cast<int>(_timer->TotalTime) - static_cast<int>(_timer->TimeElapsed)), ColorProcess);
}

void InteractionTriggerView::OnEnd() {
  SetListening(false);
  _icon->SetActive(false);
  Dispatch(InteractionTriggerEvent::InteractionCompleted, Id);
}

void InteractionTriggerView::Show(std::string text, Color color) {
  TimeText->text = std::move(text);
  TimeBarFg->color = TimeBarBg->color = color;
}

void InteractionTriggerMediator::OnRegister() {
  Listen(view, InteractionTriggerEvent::InteractionCompleted,
         [this](const std::string& id) { Dispatch(GamePlayEvent::InteractionCompleted, id); });
  Listen(GamePlayEvent::EnebleInteractionTrigger, [this](const std::string& id) {
    if (id == view->Id) view->SetListening(true);
  });
  Listen(GamePlayEvent::DisableInteractionTrigger, [this](const std::string& id) {
    if (id == view->Id) view->SetListening(false);
  });
}

}  // namespace game
