#include "game/ui/lobby/punch/reward_screen.h"

#include "engine/ui/ui.h"
#include "game/core/events/lobby_events.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/ui/lobby/punch/prize.h"

namespace game {

REGISTER_COMPONENT(RewardScreenView);

namespace {

// When each movement begins, in seconds.
constexpr float kAppearAt = 0.5f;
constexpr float kRiseAt = 1.5f;
constexpr float kBobAt = 3.5f;

constexpr float kPopSeconds = 0.8f;
constexpr float kFloatSeconds = 1.5f;
constexpr float kPrizeScale = 2;
constexpr float kRiseHeight = 40;
constexpr float kNearShadow = 0.8f;
constexpr float kFarShadow = 0.5f;

void PopIn(const Ref<Object>& part, float scale, float at) {
  part->SetLocalScale(kZero);
  Tween::Scale(part, scale, kPopSeconds).Ease(Ease::OutBack).Delay(at).RealTime();
}

void Bob(Tween tween) { tween.Ease(Ease::InOutQuad).Loops(-1, Loop::Yoyo).Delay(kBobAt).RealTime(); }

}  // namespace

void RewardScreenView::Describe(Fields& fields) {
  fields.Require("Reward", Reward);
  fields.Require("Shadow", Shadow);
  fields.Require("Confirm", Confirm);
  fields.Require("Texter", Texter);
  fields.Operation("OnConfirmClick", &RewardScreenView::OnConfirmClick);
}

void RewardScreenView::Come() {
  PopIn(Reward->object, kPrizeScale, kAppearAt);
  PopIn(Shadow, kNearShadow, kAppearAt);
  PopIn(Texter->object, kPrizeScale, kAppearAt);
  Reward->MoveToY(0, kPopSeconds).Delay(kAppearAt).RealTime();

  Reward->MoveToY(kRiseHeight, kFloatSeconds).Delay(kRiseAt).RealTime().OnStart([this] {
    Dispatch(RewardScreenEvent::PlayMusic);
  });
  Tween::Scale(Shadow, kFarShadow, kFloatSeconds).Delay(kRiseAt).RealTime();
  PopIn(Confirm, 1, kRiseAt);

  Bob(Reward->MoveToY(0, kFloatSeconds));
  Bob(Tween::Scale(Shadow, kNearShadow, kFloatSeconds));
}

void RewardScreenMediator::OnRegister() {
  Listen(view, RewardScreenEvent::Confirm, [this] { object->Destroy(); });
  Listen(view, RewardScreenEvent::PlayMusic, [this] { Dispatch(AudioEvent::Play, AudioClipKey::Chest); });
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>());

  const auto request = view->VoAs<RewardPanelVo>();
  if (const auto prize = request ? dailyRewardModel->GetDailyRewardByKey(request->RewardKey) : nullptr) {
    view->Texter->text = PrizeText(*prize);
    view->Reward->object->Get<Image>()->sprite = PrizePicture(*prize);
  }
  view->Come();
}

void RewardScreenMediator::OnRemove() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin, TopBarElements::Medal});
}

}  // namespace game
