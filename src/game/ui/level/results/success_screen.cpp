/*
 * Plays the reveal as a group of tweens that are all set up at once, each with its own delay, and
 * leaves for the lobby when confirmed. The mediator stops time and copies the results into the
 * view before it calls Reveal, which reads StarCount and Score. The tweens built here ask for real
 * time, since they would have to run while the time scale is 0. After the confirm comes the
 * loading screen, then the lobby, at once or when an ad has closed.
 */
#include "game/ui/level/results/success_screen.h"

#include "engine/ioc/context.h"
#include "game/model/session/game_model.h"
#include "game/services/ads/ad_service.h"
#include "game/services/tracking/tracking_service.h"
#include "game/ui/flourish.h"

namespace game {

namespace {

// When each part of the reveal begins, in seconds. From the rewards on, each star delays it by one drop.
constexpr float kPlateAt = 0.5f;
constexpr float kScoreAt = 1.3f;
constexpr float kStarsAt = 2.5f;
constexpr float kRewardsAt = 2.5f;
constexpr float kFloatAt = 3;
constexpr float kConfirmAt = 4.5f;

// How long each takes.

constexpr float kShortestCount = 0.5f;
constexpr float kStarDrop = 0.7f;
constexpr float kRewardGrow = 0.7f;
constexpr float kRewardStagger = 0.2f;

// The plate's anchored heights.
constexpr float kRestingHeight = -110;
constexpr float kTopHeight = 5;
constexpr float kDipHeight = -40;

constexpr float kStarStartScale = 5;

/// Waits for the ad in the screen's stead, since the loading screen removes the screen first.
class LobbyAfterAd : public Component {
  void OnAwake() override {
    Listen(*Context::Root(), AdEvent::AdClosed, [this] {
      // Ends its listening and itself first, so one ad opens the lobby once and nothing is left
      // behind on the context's view. The dispatch goes through the root context and needs nothing
      // of this component.
      UnlistenAll();
      Destroy();
      Context::Root()->Dispatch(SystemEvent::OpenLobby);
    });
  }
};

}  // namespace

REGISTER_COMPONENT(SuccessScreenView);

void SuccessScreenView::Describe(Fields& fields) {
  fields.Require("ScoreWings", ScoreWings);
  fields.Require("Shadow", Shadow);
  fields.Require("Rewards", Rewards);
  fields.Require("Confirm", Confirm);
  fields.Require("LevelLabel", LevelLabel);
  fields.Require("ScoreLabel", ScoreLabel);
  fields.Require("CoinLabel", CoinLabel);
  fields.Require("MedalLabel", MedalLabel);
  fields.Require("Stars", Stars);
  fields.Operation("OnConfirmClick", &SuccessScreenView::OnConfirmClick);
}

void SuccessScreenView::Reveal() {
  // With 3 stars this is 2.1 seconds: the stars fall from 2.5 to 4.6, the first reward comes at
  // 4.6, the floating starts at 5.1 and the confirm button follows at 6.6. Without stars nothing
  // is put off.
  const float drops = kStarDrop * static_cast<float>(StarCount);
  RaisePlate();
  Dispatch(SuccessScreenEvent::PlayMusic);
  // With 3 stars the count takes 2.6 seconds and, starting at 1.3, ends at 3.9, while the last
  // star is falling.
  CountScore(kShortestCount + drops);
  DropStars();
  for (const Ref<Object>& reward : Rewards->Children()) {
    // The badges follow each other by their place under Rewards: 0, 0.2, 0.4 seconds and so on.
    const float stagger = kRewardStagger * static_cast<float>(reward->SiblingIndex());
    Flourish::PopIn(reward, kRewardsAt + drops + stagger, 1, kRewardGrow);
  }
  Flourish::Float(ScoreWings, Shadow, kFloatAt + drops, kTopHeight, kDipHeight);
  Flourish::PopIn(Confirm, kConfirmAt + drops);
}

void SuccessScreenView::RaisePlate() {
  Flourish::PopIn(ScoreWings->object, kPlateAt);
  Flourish::PopIn(Shadow, kPlateAt);
  ScoreWings->MoveToY(kRestingHeight, Flourish::kPopSeconds).Delay(kPlateAt).RealTime();
}

void SuccessScreenView::CountScore(float seconds) {
  const auto write = [this](float score) { ScoreLabel->text = std::to_string(std::lround(score)); };
  // The count starts only after its delay, so the label needs its 0 now or it would show its old
  // text until then.
  write(0);
  Tween::To(
      Ref(this), [] { return 0.f; }, write, static_cast<float>(Score), seconds)
      .Ease(Ease::InOutExpo)
      .Delay(kScoreAt)
      .RealTime();
}

void SuccessScreenView::DropStars() {
  for (int i = 0; i < StarCount; ++i) {
    // StarCount must not be above the number of Stars, or at() throws before the later parts of
    // the reveal are set up.
    const Ref<Object> star = Stars.at(i);
    star->SetLocalScale(Vec3(kStarStartScale));
    // Each star starts as the one before it lands, at 2.5, 3.2 and 3.9 seconds. It is shown only
    // as its own tween starts, so the enlarged star is not seen waiting, and its child lights up
    // when it has shrunk to full size.
    Tween::Scale(star, 1.f, kStarDrop)
        .Ease(Ease::InBack)
        .Delay(kStarsAt + kStarDrop * static_cast<float>(i))
        .RealTime()
        .OnStart([star] { star->SetActive(true); })
        .OnComplete([star] { star->Child(0)->SetActive(true); });
  }
}

void SuccessScreenMediator::OnRegister() {
  Listen(view, SuccessScreenEvent::Confirm, &SuccessScreenMediator::OnConfirm);
  Listen(view, SuccessScreenEvent::PlayMusic, [this] { Dispatch(AudioEvent::Play2, AudioClipKey::MissionComplate); });
  Dispatch(GamePlayEvent::Successed);
  Dispatch(GamePlayEvent::SetTimescale, 0);
  Dispatch(GamePlayEvent::ClearLevel);
  trackingService->Event("Level", "Succeed", gameModel->SuccessLevel);

  view->StarCount = gameModel->StarCount;
  view->Score = gameModel->GainedScore;
  view->LevelName(gameModel->SuccessLevel);
  view->SetMedal(gameModel->GainedMedal);
  view->SetCoin(gameModel->GainedCoin);
  view->Reveal();
}

void SuccessScreenMediator::OnRemove() { Dispatch(GamePlayEvent::SetTimescale, 1); }

void SuccessScreenMediator::OnConfirm() {
  // Only the first confirm counts. The button and the back key both send it, and a second one
  // would ask for another ad.
  Unlisten(view, SuccessScreenEvent::Confirm);
  OpenScreen(BaseGameElement::LoadingScreen);
  if (adService->Show(AdZone::Intersititial, AdShowType::Now)) {
    context->contextView->Add<LobbyAfterAd>();
  } else {
    Dispatch(SystemEvent::OpenLobby);
  }
}

}  // namespace game
