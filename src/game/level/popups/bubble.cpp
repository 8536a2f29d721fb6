/*
 * Lends out a pooled bubble, hangs it over a speaker, pops it up and hands it back when its time
 * is over. Wake starts both the growth and the timed call to Remove, and _active keeps it facing
 * the camera in between.
 */
#include "game/level/popups/bubble.h"

#include "engine/ui/text.h"
#include "game/level/cameras/level_camera.h"

namespace game {

namespace {

constexpr float kHeight = 4;
constexpr float kGrowSeconds = 1;

}  // namespace

REGISTER_COMPONENT(Bubble);

Ref<Bubble> Bubble::Get(const Ref<Object>& origin, const std::string& text, float time, float scale) {
  const Ref<Bubble> bubble = Take();
  if (bubble) bubble->Wake(origin, text, time, scale);
  return bubble;
}

void Bubble::Describe(Fields& fields) { fields.Require("Text", Text); }

void Bubble::OnUpdate() {
  if (_active) LevelCamera::Face(*object);
}

void Bubble::Wake(const Ref<Object>& origin, const std::string& text, float time, float scale) {
  Text->text = text;
  object->SetParent(origin);
  object->SetPosition(origin->Position() + kUp * kHeight);
  object->SetLocalScale(kZero);
  _active = true;
  Tween::Scale(object, scale, kGrowSeconds).Ease(Ease::OutBack);
  // Not a routine: the speaker may be switched off meanwhile, and the pool would lose its bubble.
  Tween::Call(object, time, [this] { Remove(); });
}

void Bubble::Remove() {
  _active = false;
  // The growth and the timed call were both started on this object; they end here, before the pool
  // can lend it again.
  Tween::KillAll(object);
  Return();
}

}  // namespace game
