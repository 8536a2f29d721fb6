/*
 * Presents one prize and closes on confirmation. The mediator finds the prize by the key in the
 * panel's data, fills the view, and only then starts the movements, so text and picture are in
 * place before they appear. The top bar is given an empty list of elements on opening and gets
 * coins and medals back on removal.
 */
#include "game/ui/lobby/punch/reward_screen.h"

#include "engine/ui/ui.h"
#include "game/core/events/lobby_events.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/ui/flourish.h"
#include "game/ui/lobby/punch/prize.h"

namespace game {

REGISTER_COMPONENT(RewardScreenView);

namespace {

// When each movement begins, in seconds.
constexpr float kAppearAt = 0.5f;
constexpr float kRiseAt = 1.5f;

constexpr float kPrizeScale = 2;
constexpr float kRiseHeight = 40;

}  // namespace

void RewardScreenView::Describe(Fields& fields) {
  fields.Require("Reward", Reward);
  fields.Require("Shadow", Shadow);
  fields.Require("Confirm", Confirm);
  fields("Title", Title);
  fields.Require("Texter", Texter);
  fields.Operation("OnConfirmClick", &RewardScreenView::OnConfirmClick);
}

void RewardScreenView::SetImage(Sprite picture) { Reward->object->Get<Image>()->sprite = std::move(picture); }

void RewardScreenView::Come() {
  // Prize, shadow and text pop in together at half a second, while the prize moves to height 0.
  // The floating and the Confirm button follow at 1.5 seconds.
  Flourish::PopIn(Reward->object, kAppearAt, kPrizeScale);
  Flourish::PopIn(Shadow, kAppearAt, Flourish::kNearShadow);
  Flourish::PopIn(Texter->object, kAppearAt, kPrizeScale);
  Reward->MoveToY(0, Flourish::kPopSeconds).Delay(kAppearAt).RealTime();

  const auto playMusic = [this] { Dispatch(RewardScreenEvent::PlayMusic); };
  // The sound hangs on the start of this movement, so it keeps in step if kRiseAt changes.
  Flourish::Float(Reward, Shadow, kRiseAt, kRiseHeight, 0).OnStart(Callback(playMusic));
  Flourish::PopIn(Confirm, kRiseAt);
}

void RewardScreenMediator::OnRegister() {
  Listen(view, RewardScreenEvent::Confirm, &RewardScreenMediator::OnConfirm);
  Listen(view, RewardScreenEvent::PlayMusic, &RewardScreenMediator::OnPlayMusic);
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>());

  const auto request = view->VoAs<RewardPanelVo>();
  // Without panel data or a known key the texts stay as they are, but the panel still comes in, so
  // that the player can confirm and leave.
  if (const auto prize = request ? dailyRewardModel->GetDailyRewardByKey(request->RewardKey) : nullptr) {
    SetReward(*prize);
  }
  view->Come();
}

void RewardScreenMediator::SetReward(const DailyRewardVo& prize) {
  view->Texter->text = PrizeText(prize);
  view->SetImage(PrizePicture(prize));
}

void RewardScreenMediator::OnConfirm() { object->Destroy(); }

void RewardScreenMediator::OnPlayMusic() { Dispatch(AudioEvent::Play, AudioClipKey::Chest); }

void RewardScreenMediator::OnRemove() {
  // Runs however the panel is removed, not just after Confirm.
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin, TopBarElements::Medal});
}

}  // namespace game
