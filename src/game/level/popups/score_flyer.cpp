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
  return score > 0 ? Get(origin, std::to_string(score), true) : Launch(origin, std::to_string(score), kLoss);
}

Ref<ScoreFlyer> ScoreFlyer::Get(const Ref<Object>& origin, const std::string& text, bool addPlus) {
  return Launch(origin, addPlus ? "+" + text : text, kGain);
}

Ref<ScoreFlyer> ScoreFlyer::Launch(const Ref<Object>& origin, const std::string& text, Color color) {
  const Ref<ScoreFlyer> flyer = Take();
  if (!flyer) return nullptr;
  const Vec3 start = origin->Position() + kUp * kStartHeight;
  flyer->object->SetParent(nullptr);
  flyer->object->SetPosition(start);
  flyer->_active = true;
  flyer->Text->text = text;
  flyer->Text->color = color;
  flyer->Text->FadeTo(0, kFadeSeconds).Delay(kRiseSeconds - kFadeSeconds);
  Tween::MoveAxis(flyer->object, 1, start.y + kRise, kRiseSeconds).OnComplete([flyer] { flyer->Remove(); });
  return flyer;
}

void ScoreFlyer::Describe(Fields& fields) { fields.Require("Text", Text); }

void ScoreFlyer::OnUpdate() {
  if (_active) LevelCamera::Face(*object);
}

void ScoreFlyer::Remove() {
  _active = false;
  Tween::KillAll(object);
  Tween::KillAll(Text);
  Return();
}

}  // namespace game
