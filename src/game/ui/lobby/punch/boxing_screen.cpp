/*
 * Shows the prizes of the streak, asks the backend for a punch and plays the roulette that ends on
 * the prize it answered with. The view only raises events, and the mediator decides what they may
 * do. A punch goes from OnPunch or OnAdPunchClosed to the backend, back through
 * OnDailyRewardResponse to ShowPunch, and ends in OnPunchDone, which opens the reward panel. Two
 * fields carry the state between these steps: _isBusy holds back input, and _rewardKey marks a
 * punch that has not finished.
 */
#include "game/ui/lobby/punch/boxing_screen.h"

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/core/events/lobby_events.h"
#include "game/core/records/records.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/player/player_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/ads/ad_service.h"
#include "game/ui/lobby/punch/prize.h"
#include "game/ui/lobby/punch/reward_screen.h"

namespace game {

REGISTER_COMPONENT(BoxingScreenView);

namespace {

// Streak levels count from zero, so there is one more day than the highest level.
constexpr int kStreakDays = IDailyRewardModel::kMaxStreakLevel + 1;
constexpr Color kTodayColor{0, 1, 0, 1};
constexpr Color kTomorrowColor{1, 235 / 255.f, 4 / 255.f, 1};
constexpr float kMarkedDayScale = 1.2f;
constexpr float kWaitingOpacity = 120 / 255.f;
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

constexpr float kRouletteStep = 0.05f;
constexpr float kWinnerSeconds = 1;
constexpr float kLeaveSeconds = 0.5f;

Image& PictureOf(const Object& slot) { return *slot.Child(1)->Get<Image>(); }

}  // namespace

void BoxingScreenView::Describe(Fields& fields) {
  fields.Require("Prizes", Prizes);
  fields.Require("ScreenPrize", ScreenPrize);
  fields.Require("DaysContainer", DaysContainer);
  fields.Require("PrizeColor", PrizeColor);
  fields.Require("SelectedColor", SelectedColor);
  fields.Require("PunchButton", PunchButton);
  fields.Require("AdPunchButton", AdPunchButton);
  fields.Require("FreePunchTimer", FreePunchTimer);
  fields.Operation("Punch", &BoxingScreenView::Punch);
  fields.Operation("AdPunch", &BoxingScreenView::AdPunch);
  fields.Operation("OnAbortClick", &BoxingScreenView::OnAbortClick);
}

void BoxingScreenView::OnUpdate() {
  // The key counts only while this screen is the last of the open panels, so Space does nothing
  // here under a reward panel.
  if (Input::WasPressed(Key::Space) && OpenPanels().back() == object) Punch();
}

void BoxingScreenView::AdPunch() {
  Dispatch(BoxingScreenEvent::EffectSound, AudioClipKey::Button);
  Dispatch(BoxingScreenEvent::AdPunch);
}

void BoxingScreenView::OnAbortClick() {
  Dispatch(BoxingScreenEvent::EffectSound, AudioClipKey::Button);
  Dispatch(BoxingScreenEvent::Abort);
}

void BoxingScreenView::Setup(const SharedList<DailyRewardVo>& rewards, int order, bool state) {
  Log::Info("Daily reward day: {}", order);
  // A due punch marks the current day in green, otherwise the next day is marked in yellow. The
  // remainder wraps the streak: with five days, order 4 and no punch due give (4 + 1) % 5 = 0, the
  // first day.
  const auto day = DaysContainer->Child(state ? order : (order + 1) % kStreakDays)->GetInChildren<Text>();
  day->color = state ? kTodayColor : kTomorrowColor;
  // This multiplies the present size, so Setup should run once for a view; a second call would
  // enlarge the day again.
  day->fontSize *= kMarkedDayScale;

  // A reward's position in the list is also the index of its slot, which the roulette relies on.
  // Prizes needs at least as many children as there are rewards.
  for (int index = 0; const auto& reward : rewards) {
    const Ref<Object> slot = Prizes->Child(index++);
    slot->SetActive(true);
    slot->GetInChildren<Text>()->text = PrizeText(*reward);
    PictureOf(*slot).sprite = PrizePicture(*reward);
  }
}

void BoxingScreenView::EnablePunchButton(bool enabled) {
  PunchButton->touchable = enabled;
  PunchButton->color.a = enabled ? 1 : kWaitingOpacity;
}

void BoxingScreenView::SetPunchCounter(std::int64_t time, int duration) {
  // The running countdown has to stop first, or two routines would write to the same label and the
  // older one could enable the button too early.
  _countdown.Stop();
  FreePunchTimer->text.clear();
  const std::int64_t seconds = PunchWait(time, duration) / kMillisecondsPerSecond;
  // Under one whole second the punch is due and needs no countdown. A wait of a day or more leaves
  // the label blank as well, because the hours are meant to stay below 24.
  if (seconds >= 1 && seconds < kSecondsPerDay) _countdown = Start(Count(seconds));
}

Routine BoxingScreenView::Count(std::int64_t seconds) {
  for (; seconds >= 1; --seconds) {
    // For example, 3725 seconds read 01:02:05.
    FreePunchTimer->text =
        fmt::format("<size=+6> {:02}:{:02}:{:02}</size>", seconds / 3600, seconds / 60 % 60, seconds % 60);
    co_await Seconds(1);
  }
  FreePunchTimer->text.clear();
  EnablePunchButton(true);
}

// The flicker is for show, since the winner is known before it starts. Four seconds in steps of
// 0.05 make about 80 random highlights, all within the band that begins at startPoint. Then the
// prize at order stays lit for a second before PunchDone is raised.
Routine BoxingScreenView::PrizeSelector(float totalTime, int order, int startPoint) {
  for (; totalTime > 0; totalTime -= kRouletteStep) {
    Highlight(Random().Range(startPoint, startPoint + IDailyRewardModel::kPrizesPerBand));
    co_await Seconds(kRouletteStep);
  }
  Highlight(order);
  co_await Seconds(kWinnerSeconds);
  Dispatch(BoxingScreenEvent::PunchDone);
}

void BoxingScreenView::Highlight(int index) {
  for (const Ref<Object>& slot : Prizes->Children()) slot->Get<Image>()->color = PrizeColor;
  const Ref<Object> lit = Prizes->Child(index);
  lit->Get<Image>()->color = SelectedColor;
  // Borrows the picture that Setup put in the slot, so Setup must have run before the roulette.
  ScreenPrize->Child(0)->Get<Image>()->sprite = PictureOf(*lit).sprite;
}

void BoxingScreenMediator::OnRegister() {
  Listen(view, BoxingScreenEvent::Abort, &BoxingScreenMediator::OnAbort);
  Listen(view, BoxingScreenEvent::EffectSound, &BoxingScreenMediator::OnEffectSound);
  Listen(view, BoxingScreenEvent::Punch, &BoxingScreenMediator::OnPunch);
  Listen(view, BoxingScreenEvent::AdPunch, &BoxingScreenMediator::OnAdPunch);
  Listen(view, BoxingScreenEvent::PunchDone, &BoxingScreenMediator::OnPunchDone);
  Listen(ServerResponseEvent::DailyRewardResponse, &BoxingScreenMediator::OnDailyRewardResponse);
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin, TopBarElements::Medal});

  const int day = playerModel->Settings->DailyRewardLevel;
  view->Setup(dailyRewardModel->GetDailyRewards(), day, dailyRewardModel->GetDailyRewardState());
  SetPunchCounter();
  SetPunchButton();
  // The lobby room answers this by placing a trooper at the machine.
  Dispatch(GamePlayEvent::BoxingState);
}

void BoxingScreenMediator::OnRemove() {
  // OnPunchDone empties the key, so one that is still set means the roulette was cut off before it
  // could raise this event itself.
  if (!_rewardKey.empty()) Dispatch(GamePlayEvent::PunchAnimationDone);
}

void BoxingScreenMediator::OnEffectSound(std::string clip) { Dispatch(AudioEvent::Play, clip); }

void BoxingScreenMediator::SetPunchButton() {
  const bool isDue = dailyRewardModel->GetDailyRewardState();
  view->EnablePunchButton(isDue);
  // The ad is offered only as a substitute, while no free punch is due.
  view->AdPunchButton->SetActive(!isDue && dailyRewardModel->CanAdPunch());
}

void BoxingScreenMediator::SetPunchCounter() {
  view->SetPunchCounter(playerModel->Settings->DailyRewardTime, dailyRewardModel->GetSpinDuration());
}

void BoxingScreenMediator::OnAbort() {
  // Tests and sets the flag in one step, so neither a second click nor a running punch lets this
  // go on. It stays set, which also blocks punches during the half second before the lobby opens.
  if (std::exchange(_isBusy, true)) return;
  After(kLeaveSeconds, [this] {
    OpenScreen(GameElement::LobbyScreen);
    Dispatch(GamePlayEvent::GoBackLobbyScreen);
  });
}

void BoxingScreenMediator::OnPunch() {
  if (_isBusy) return;
  // A free punch needs no coins; the wallet is asked only when none is due.
  if (dailyRewardModel->GetDailyRewardState() ||
      walletModel->HasEnough({CurrencyType::Coin, dailyRewardModel->GetSpinPrice()})) {
    Dispatch(BackendEvent::DailyReward);
  } else {
    Dispatch(WalletEvent::NotEnough, PurchaseType::Coin);
  }
}

void BoxingScreenMediator::OnAdPunch() {
  // Show comes last because it starts the ad, so the other conditions must hold first. If it
  // fails, nothing has changed and the player can try again.
  if (_isBusy || !dailyRewardModel->CanAdPunch() || !adService->Show(AdZone::Rewarded, AdShowType::Now)) return;
  _isBusy = true;
  Listen(AdEvent::AdClosed, &BoxingScreenMediator::OnAdPunchClosed);
}

void BoxingScreenMediator::OnAdPunchClosed(std::string zone) {
  // Closing an ad of another zone must not end the wait, so the listener is kept until the
  // rewarded one closes.
  if (zone != AdZone::Rewarded) return;
  Unlisten(AdEvent::AdClosed);
  _isBusy = false;
  // An ad that closes without a reward gives no punch and does not use up the allowance.
  if (adService->CurrentRewardAmount() <= 0) return;
  dailyRewardModel->UseAdPunch();
  // Remembered until the answer arrives, where ShowPunch picks the band by it.
  _adPunchPending = true;
  Dispatch(BackendEvent::DailyReward, true);
}

void BoxingScreenMediator::OnDailyRewardResponse(const Event& event) {
  if (!event.HasValue()) return;
  try {
    ShowPunch(event.As<DailyRewardResponseVo>());
  } catch (const std::exception&) {
    // An answer that can't be read is reported as a server error instead of letting the exception
    // leave the handler.
    Dispatch(SystemEvent::ServerError, ErrorCode::ResponseParsing);
  }
}

void BoxingScreenMediator::ShowPunch(const DailyRewardResponseVo& answer) {
  Dispatch(GamePlayEvent::BoxingPunch, answer.Score);
  // An ad punch plays over the first day's prizes, any other over those of the current level. With
  // three prizes a day, level 2 starts at 6 and flickers over slots 6 to 8. The exchange also
  // clears the flag, so the next ordinary punch uses the level again.
  const int day = std::exchange(_adPunchPending, false) ? 0 : playerModel->Settings->DailyRewardLevel;
  view->StartAnimation(dailyRewardModel->GetDailyRewardOrder(answer.RewardKey),
                       day * IDailyRewardModel::kPrizesPerBand);
  _isBusy = true;
  SetPunchButton();
  SetPunchCounter();
  _rewardKey = answer.RewardKey;
}

void BoxingScreenMediator::OnPunchDone() {
  _isBusy = false;
  Dispatch(GamePlayEvent::PunchAnimationDone);
  // Moves the key into the panel's data and leaves the field empty, so OnRemove won't announce the
  // same punch a second time.
  OpenPanel(std::make_shared<RewardPanelVo>(std::exchange(_rewardKey, {})));
  SetPunchCounter();
  SetPunchButton();
}

}  // namespace game
