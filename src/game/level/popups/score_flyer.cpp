/*
 * Shows a score or a text that rises from a place, fades and goes back to its pool. Both ways in
 * take a flyer, switch it on and lead through Wake to SetUp, which starts the tweens; the end of
 * the rise calls Remove.
 */
#include "game/level/popups/score_flyer.h"

#include "engine/ui/text.h"
#include "game/level/cameras/level_camera.h"

namespace game {

namespace {

constexpr Color kGain{0, 1, 0};
constexpr Color kLoss{1, 0, 0};
constexpr float kStartHeight = 4;
constexpr float kRise = 4;
constexpr float kRiseSeconds = 2;
constexpr float kFadeSeconds = 1;

}  // namespace

REGISTER_COMPONENT(ScoreFlyer);

Ref<ScoreFlyer> ScoreFlyer::Get(const Ref<Object>& origin, int score) {
  const Ref<ScoreFlyer> flyer = Take();
  if (flyer) {
    flyer->SetEnabled(true);
    flyer->Wake(origin, score);
  }
  return flyer;
}

Ref<ScoreFlyer> ScoreFlyer::Get(const Ref<Object>& origin, const std::string& text, bool addPlus) {
  const Ref<ScoreFlyer> flyer = Take();
  if (flyer) {
    flyer->SetEnabled(true);
    flyer->Wake(origin, text, addPlus);
  }
  return flyer;
}

void ScoreFlyer::Prepare(Object& copy) { copy.Get<ScoreFlyer>()->SetEnabled(false); }

void ScoreFlyer::Wake(const Ref<Object>& origin, int score) {
  // A score of 0 gets no sign and the colour of a loss; a negative number brings its own minus.
  Text->text = score >= 1 ? "+" + std::to_string(score) : std::to_string(score);
  Text->color = score >= 1 ? kGain : kLoss;
  SetUp(origin);
}

void ScoreFlyer::Wake(const Ref<Object>& origin, const std::string& text, bool addPlus) {
  Text->text = addPlus ? "+" + text : text;
  Text->color = kGain;
  SetUp(origin);
}

void ScoreFlyer::SetUp(const Ref<Object>& origin) {
  object->SetPosition(origin->Position() + kUp * kStartHeight);
  // Without a parent it stays where the score was made instead of following the origin.
  object->SetParent(nullptr);
  _active = true;
  // The fade waits 1 second and fills the last of the 2, so it ends with the rise.
  Text->FadeTo(0, kFadeSeconds).Delay(kRiseSeconds - kFadeSeconds);
  const Ref<ScoreFlyer> self(this);
  Tween::MoveAxis(object, 1, object->Position().y + kRise, kRiseSeconds).OnComplete([self] { self->Remove(); });
}

void ScoreFlyer::Describe(Fields& fields) { fields.Require("Text", Text); }

void ScoreFlyer::OnUpdate() {
  if (_active) LevelCamera::Face(*object);
}

void ScoreFlyer::Remove() {
  _active = false;
  Tween::KillAll(object);
  // The fade runs on the text, so ending the object's tweens does not reach it.
  Tween::KillAll(Text);
  SetEnabled(false);
  Return();
}

}  // namespace game
