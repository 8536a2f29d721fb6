/*
 * Props of a level that react to play: a road block that reports when it is moved, a helicopter
 * whose loss fails the level, a part that turns once repaired, and an arrow that faces a target.
 * The views change their own objects and raise events. The mediators pass those events on to the
 * rest of the game, or turn the game's events into changes on their view.
 */
#include "game/enemies/props/level_props.h"

#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"

namespace game {

namespace {

constexpr float kRadarDegreesPerSecond = 180;

}  // namespace

REGISTER_COMPONENT(TireView);
REGISTER_COMPONENT(EscortHelicopter);
REGISTER_COMPONENT(Radar);
REGISTER_COMPONENT(Arrow);

void TireMediator::OnRegister() {
  Listen(view, TireEvent::Completed, [this] {
    // It lives to the end of the frame, and may leave more than one thing in that time.
    Unlisten(view, TireEvent::Completed);
    Dispatch(GamePlayEvent::RoadClear);
    object->Destroy();
  });
}

void EscortHelicopter::Describe(Fields& fields) {
  fields.Require("Model", Model);
  fields.Require("DestroyMesh", DestroyMesh);
  fields.Require("SmokeEffect", SmokeEffect);
  fields("Effect", Effect);
}

void EscortHelicopter::Dead(bool) {
  // The exchange sets the flag and gives back its old value, so a second call does nothing and the
  // failure is reported once.
  if (std::exchange(_isWreck, true)) return;
  Dispatch(EscortHelicopterEvent::Dead);
  Model->mesh = DestroyMesh;
  PlayEffects(Effect);
  After(kSmokeDelay, [this] { SmokeEffect->Play(); });
}

void EscortHelicopterMediator::OnRegister() {
  Listen(view, EscortHelicopterEvent::Dead, [this] {
    Dispatch(AudioEvent::Play, AudioClipKey::Explosion);
    Dispatch(GamePlayEvent::Failed);
    Dispatch(GamePlayEvent::TutorialFinished);
  });
}

void Radar::Describe(Fields& fields) {
  fields.Require("UpperRadar", UpperRadar);
  fields("IsRepaired", IsRepaired);
}

void Radar::OnUpdate() {
  if (!IsRepaired) return;
  // Scaled by the frame time: a frame of 0.02 s turns it by 180 * 0.02 = 3.6 degrees, whatever the
  // frame rate a full turn takes two seconds.
  const Quat turn = AngleAxis(kRadarDegreesPerSecond * Time::Delta(), kUp);
  // Normalizing keeps rounding errors from piling up, since each frame builds on the last
  // rotation.
  UpperRadar->SetLocalRotation(glm::normalize(UpperRadar->LocalRotation() * turn));
}

void RadarMediator::OnRegister() {
  Listen(GamePlayEvent::InteractionCompleted, [this](const std::string& id) {
    if (id == "Repair") view->IsRepaired = true;
  });
}

void Arrow::Describe(Fields& fields) {
  fields("Target", Target);
  fields("Model", Model);
}

void Arrow::ActiveArrow(bool active) {
  _told = true;
  object->SetActive(active);
  // A target set later does not bring the model back by itself, as OnFixedUpdate only hides it;
  // that takes another call here.
  if (Model) Model->SetActive(active && Target);
}

void Arrow::OnFixedUpdate() {
  if (Target) {
    object->LookAt(Target->Position());
  } else if (_told && Model) {
    Model->SetActive(false);
  }
}

void ArrowMediator::OnRegister() {
  Listen(GamePlayEvent::ShowArrow, &ArrowMediator::ShowArrow);
  Listen(GamePlayEvent::HideArrow, &ArrowMediator::HideArrow);
}

/// Without a target of its own, the arrow keeps the one it had.
void ArrowMediator::ShowArrow(const Event& event) {
  // The target has to be set before ActiveArrow, which reads it to decide whether the model shows.
  if (const Ref<Object> target = event.TryAs<Ref<Object>>().value_or(nullptr)) view->Target = target;
  view->ActiveArrow(true);
}

void ArrowMediator::HideArrow() { view->ActiveArrow(false); }

}  // namespace game
