/*
 * Runs a skill button through its cycle of ready, active and recharging, and carries out the
 * skill. A click empties the fill over ActiveTime, Recharge fills it over PassiveTime, and only
 * then is the button ready again. The mediator supplies the stock when it registers and turns the
 * Skill event into the effect.
 */
#include "game/ui/level/hud/skill_counter.h"

#include "game/core/events/events.h"
#include "game/model/items/collect_data.h"
#include "game/model/team/team_model.h"

namespace game {

namespace {

constexpr float kShownTextSize = 26;
// Small enough to vanish, as hiding switches off only images and the label goes on being written.
constexpr float kHiddenTextSize = 0.1f;
constexpr auto kReadyMark = "<sprite name=ok>";

}  // namespace

REGISTER_COMPONENT(SkillCounter);

void SkillCounter::Describe(Fields& fields) {
  fields.Require("SliderImage", SliderImage);
  fields("ActiveColor", ActiveColor);
  fields("PassiveColor", PassiveColor);
  fields("ActiveTime", ActiveTime);
  fields("PassiveTime", PassiveTime);
  fields.Require("CountText", CountText);
  fields.Require("SkillType", SkillType);
}

void SkillCounter::Activate() {
  _textSize = kShownTextSize;
  CountText->object->SetActive(true);
  ShowImages(true);
}

void SkillCounter::DeActivate() {
  _textSize = kHiddenTextSize;
  ShowImages(false);
}

/// The button's own image and those of its active children.
void SkillCounter::ShowImages(bool shown) {
  for (const Ref<Image>& image : object->GetAllInChildren<Image>()) image->SetEnabled(shown);
  WriteLabel();
}

// A click counts only when the button is ready and, for a skill with stock, when some is left.
// IsReady stays false through both phases.
void SkillCounter::OnClick() {
  if (!IsReady || (HasStock() && Count == 0)) return;
  if (HasStock()) --Count;
  IsReady = false;
  Dispatch(SkillCounterEvent::Skill, SkillType);
  RunPhase(ActiveColor, 0, ActiveTime).OnComplete(Callback([this] { Recharge(); }));
}

void SkillCounter::Recharge() {
  RunPhase(PassiveColor, 1, PassiveTime).OnComplete(Callback([this] { IsReady = true; }));
}

/// The label follows the fill, so that the two agree even after a cinematic has switched the button off.
Tween SkillCounter::RunPhase(Color color, float fill, float seconds) {
  // Derives the seconds from the distance still to go: halfway through a phase of 5 s that is 0.5
  // * 5 = 2.5, shown as 3. The values are captured by copy because the tween calls this after
  // RunPhase has returned.
  const auto count = [=, this] {
    _secondsLeft = static_cast<int>(std::ceil(std::abs(fill - SliderImage->fillAmount) * seconds));
    WriteLabel();
  };
  SliderImage->color = color;
  // Writes the label at once, before the tween's first update.
  count();
  return Tween::Field(SliderImage, &Image::fillAmount, fill, seconds).Ease(Ease::Linear).OnUpdate(Callback(count));
}

void SkillCounter::WriteLabel() {
  // A visible skill with stock shows what is left of it instead of the seconds. The exact
  // comparison works because Activate assigns this very constant.
  if (_textSize == kShownTextSize && HasStock()) {
    CountText->text = std::to_string(Count);
    return;
  }
  CountText->text = fmt::format("<size={}>{}", _textSize, _secondsLeft > 0 ? std::to_string(_secondsLeft) : kReadyMark);
}

void SkillCounterMediator::OnRegister() {
  Listen(view, SkillCounterEvent::Skill, &SkillCounterMediator::OnSkill);
  // Counts the assigned members whose skill is Green, whichever skill this button has; OnClick
  // uses the number only where HasStock() holds.
  view->Count =
      static_cast<int>(std::ranges::count(teamModel->AssignedList(), SkillType::Green, [](const auto& member) {
        return member->PlayerTrooper->Trooper->SkillType;
      }));
  Log::Info("Sniper Count: {}", view->Count);
}

// Red and Blue last as long as the button's active phase, while Green sends a single health item.
// Any other value reaches the throw.
void SkillCounterMediator::OnSkill(SkillType skill) {
  switch (skill) {
    case SkillType::Red:
      return Dispatch(TrooperEvent::SpeedUp, view->ActiveTime);
    case SkillType::Green:
      return Dispatch(GamePlayEvent::SendCollectibleForPachute,
                      CollectItemData{.Type = CollectibleType::Health, .Count = 1, .Time = 1});
    case SkillType::Blue:
      return Dispatch(TrooperEvent::Invincible, view->ActiveTime);
  }
  throw std::out_of_range("unknown skill type");
}

}  // namespace game
