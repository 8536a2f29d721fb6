#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prelude.h"
#include "game/model/enums.h"

namespace game {

class ITeamModel;

enum class SkillCounterEvent { Skill };  ///< SkillType

/// The button of one skill: ready, then active, then recharging. The cycle goes on while the button is hidden.
class SkillCounter : public View {
 public:
  /// Empties while the skill is active, and fills as it recharges.
  Ref<Image> SliderImage;
  Color ActiveColor = kWhite;
  Color PassiveColor = kWhite;
  /// Game seconds. The first is also how long the effect lasts.
  float ActiveTime = 5;
  float PassiveTime = 30;
  Ref<Text> CountText;
  /// The health packs left, which the Green button shows in place of a countdown.
  int Count = 0;
  bool IsReady = true;
  game::SkillType SkillType = game::SkillType::Red;

  void Describe(Fields& fields) override;
  void OnStart() override { CountText->object->SetActive(false); }

  void Activate();
  void DeActivate();
  void OnClick();

 private:
  bool HasStock() const { return SkillType == game::SkillType::Green; }
  void ShowImages(bool shown);
  Tween RunPhase(Color color, float fill, float seconds);
  void Recharge();
  void WriteLabel();

  /// Of the label's rich text: large while this is the captain's button, too small to see while it is not.
  float _textSize = 0.1f;
  int _secondsLeft = 0;
};

class SkillCounterMediator : public Mediator<SkillCounter> {
  void OnRegister() override;

  void OnSkill(SkillType skill);

  Inject<ITeamModel> teamModel;
};

}  // namespace game
