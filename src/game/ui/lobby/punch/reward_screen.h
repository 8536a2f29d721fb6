#pragma once

#include "engine/ui/image.h"
#include "game/core/screen/panel.h"
#include "game/core/screen/test_markers.h"

namespace engine {
class Text;
}

namespace game {

class IDailyRewardModel;
struct DailyRewardVo;

struct RewardPanelVo : IPanelVo {
  explicit RewardPanelVo(std::string rewardKey)
      : IPanelVo("RewardScreen", kPopupLayer), RewardKey(std::move(rewardKey)) {}

  /// The prize's MetaKey.
  std::string RewardKey;
};

enum class RewardScreenEvent { Confirm, PlayMusic };

/// Presents the prize of a punch, which has been granted already.
class RewardScreenView : public PanelView, public IntegrationTestable<RewardScreenEvent> {
 public:
  /// Carries the Image of the prize.
  Ref<Widget> Reward;
  Ref<Object> Shadow;
  Ref<Object> Confirm;
  Ref<Text> Title;
  Ref<Text> Texter;

  void Describe(Fields& fields) override;

  void SetImage(Sprite picture);
  /// The prize rises and then bobs over its shadow, on real time.
  void Come();
  void OnConfirmClick() { Dispatch(RewardScreenEvent::Confirm); }
};

class RewardScreenMediator : public Mediator<RewardScreenView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

 private:
  void SetReward(const DailyRewardVo& prize);
  void OnConfirm();
  void OnPlayMusic();

  Inject<IDailyRewardModel> dailyRewardModel;
};

}  // namespace game
