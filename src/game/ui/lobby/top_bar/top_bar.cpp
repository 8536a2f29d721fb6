/*
 * Slides the groups of the top bar in and out and counts the balances up or down to their new
 * values. The mediator turns game events into calls on the view and remembers the last set of
 * groups asked for, so that hiding the bar for a while does not lose it. A count starts from the
 * number its label shows, so the label's text is state as well as display. LevelRunning changes
 * two things: where the coin button leads, and whether the bar leaves again after a count.
 */
#include "game/ui/lobby/top_bar/top_bar.h"

#include "game/core/screen/entry_text.h"
#include "game/core/screen/popup_records.h"
#include "game/core/screen/screen_manager.h"
#include "game/model/config/config_model.h"
#include "game/model/player/player_model.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

REGISTER_COMPONENT(TopBarView);

namespace {

constexpr float kHiddenHeight = 200;
constexpr float kSlideSeconds = 0.7f;
constexpr float kStaggerSeconds = 0.1f;

constexpr float kCountSeconds = 2;
constexpr float kCountDelay = 1.5f;
constexpr float kCountingScale = 1.3f;
constexpr float kSwellSeconds = 0.5f;

void SetInteractable(const Widget& group, bool interactable) {
  group.object->GetInChildren<Button>()->interactable = interactable;
}

}  // namespace

// A null photo clears the sprite and hides the image, so the old picture does not linger.
void ShowPhoto(Image& image, const std::shared_ptr<Texture>& photo) {
  image.sprite = photo ? Sprite(photo) : Sprite();
  image.object->SetActive(photo != nullptr);
}

void TopBarView::Describe(Fields& fields) {
  fields.Require("XpBar", XpBar);
  fields.Require("LevelLabel", LevelLabel);
  fields.Require("SoftLabel", SoftLabel);
  fields.Require("MedalLabel", MedalLabel);
  fields.Require("objs", objs);
  fields.Require("ProfileImage", ProfileImage);
  fields("LevelRunning", LevelRunning);
  fields.Operation("OnCoinClick", &TopBarView::OnCoinClick);
  fields.Operation("OnSettingsClicked", &TopBarView::OnSettingsClicked);
  fields.Operation("OnProfileClick", &TopBarView::OnProfileClick);
}

void TopBarView::OnStart() {
  // Only the height changes, so the groups keep their places along the bar. They wait out of view
  // until the first Show.
  for (const Ref<Widget>& group : objs) group->SetAnchoredPosition({group->AnchoredPosition().x, kHiddenHeight});
}

// Sends every group out and then calls back the named ones, so the caller gives the full set
// wanted and not a difference. An empty set hides the whole bar.
void TopBarView::Show(const TopBarState& groups, bool hideAtOnce) {
  for (int i = 0; const Ref<Widget>& group : objs) {
    SetInteractable(*group, false);
    if (hideAtOnce) {
      // A slide still running would move the group away from the height set on the next line.
      Tween::KillAll(group->object);
      group->SetAnchoredPosition({group->AnchoredPosition().x, kHiddenHeight});
    } else {
      // The groups leave one after another: the first at once, and the fourth after 0.3 seconds,
      // arriving at 1.0.
      group->MoveToY(kHiddenHeight, kSlideSeconds).Ease(Ease::InBack).Delay(kStaggerSeconds * i).RealTime();
    }
    ++i;
  }
  for (const TopBarElements element : groups) {
    const auto named = std::find_if(objs.begin(), objs.end(),
                                    [&](const Ref<Widget>& group) { return group->object->name == EnumName(element); });
    if (named == objs.end()) continue;
    const Ref<Widget>& group = *named;
    // Drops the slide out that the first loop has just begun, which would otherwise work against
    // the slide in.
    Tween::KillAll(group->object);
    SetInteractable(*group, true);
    group->MoveToY(0, kSlideSeconds).Ease(Ease::OutBack).RealTime();
  }
}

void TopBarView::SetCurrency(CurrencyType currency, int amount, float seconds, float delay) {
  if (currency != CurrencyType::Coin && currency != CurrencyType::Medal) return;
  const Ref<Text>& label = currency == CurrencyType::Coin ? SoftLabel : MedalLabel;
  // Text that is no whole number counts as 0. The start is read now, before the delay has passed.
  Count(label, static_cast<double>(ParseWholeNumber(label->text).value_or(0)), amount, seconds, delay);
}

void TopBarView::Count(const Ref<Text>& label, double from, double to, float seconds, float delay) {
  // Captures by value, because the tween runs long after this call has returned. From 120 to 200,
  // a progress of 0.5 writes 160, and 1 writes exactly 200.
  const auto write = [=](float progress) { label->text = std::to_string(std::llround(std::lerp(from, to, progress))); };
  // With the mediator's times, the label swells from 1.5 to 2.0 seconds, the number runs from 1.5
  // to 3.5, and the label is back to its size at 4.0.
  Tween::Scale(label->object, kCountingScale, kSwellSeconds).Ease(Ease::OutBack).Delay(delay).RealTime();
  Tween::Custom(Ref(this), seconds, [write] { return write; })
      .Ease(Ease::InOutExpo)
      .Delay(delay)
      .RealTime()
      .OnComplete([this, label] {
        // In a level the bar goes away once the count is done. The flag is read at that moment and
        // not when the count began.
        if (LevelRunning) Show({});
        Tween::Scale(label->object, 1.f, kSwellSeconds).Ease(Ease::InBack).RealTime();
      });
}

void TopBarView::OnCoinClick() {
  model->PlayAudio(AudioClipKey::Button);
  // During a level the shop opens as a panel, and elsewhere it replaces the screen.
  if (LevelRunning) {
    model->OpenCoinShopPanel(std::make_shared<CoinShopPanelVo>());
  } else {
    model->ChangeScreen(GameElement::CoinShopScreen);
  }
}

void TopBarView::OnSettingsClicked() {
  model->PlayAudio(AudioClipKey::Button);
  model->OpenSettingsPanel();
}

void TopBarView::OnProfileClick() { model->ChangeScreen(GameElement::ProfileScreen); }

void TopBarMediator::OnRegister() {
  Listen(GamePlayEvent::UpdatePlayerDetail, &TopBarMediator::OnUpdatePlayerDetail);
  Listen(GamePlayEvent::HidePlayerDetails, [this] { view->Show({}); });
  // HidePlayerDetails leaves _lastState as it was, so this brings back the same groups.
  Listen(GamePlayEvent::ShowPlayerDetails, [this] { view->Show(_lastState); });
  Listen(WalletEvent::BalanceUpdated, &TopBarMediator::OnBalanceUpdated);
  Listen(PlayerEvent::XpChanged, &TopBarMediator::ShowExperience);
  Listen(PlayerEvent::LevelUp, &TopBarMediator::ShowLevel);
  Listen(BackendEvent::ChangeProfileImage, &TopBarMediator::OnChangeProfileImage);
  Listen(GamePlayEvent::RestartApp, &TopBarMediator::OnRestartApp);
}

void TopBarMediator::OnRestartApp() {
  // The game stays running where a phone would start it afresh, so the bar goes back to its template's numbers and
  // counts up from there, as at a start, and not from the balances of the player who has gone.
  Tween::KillAll(view);
  for (const Ref<Text>& label : {view->SoftLabel, view->MedalLabel}) {
    // The count belongs to the view, but the swelling belongs to the label's object and has to be
    // ended separately. It may stop at a scale above 1, hence the reset on the next line.
    Tween::KillAll(label->object);
    label->object->SetLocalScale(kOne);
    // The next count reads its start from this text.
    label->text = "0";
  }
}

void TopBarMediator::OnUpdatePlayerDetail(const Event& event) {
  // An event without a payload means an empty state, which hides the bar and is remembered like
  // the others.
  _lastState = event.HasValue() ? event.As<TopBarState>() : TopBarState();
  // The loading screen takes the whole screen at once, and the level behind it may come in before a slide would end:
  // the bar would stand over the level's HUD.
  view->Show(_lastState, _lastState.empty() && IsPanelOpen(BaseGameElement::LoadingScreen));
  view->LevelRunning = false;
}

void TopBarMediator::OnBalanceUpdated(CurrencyType currency) {
  view->SetCurrency(currency, walletModel->GetBalance(currency), kCountSeconds, kCountDelay);
}

void TopBarMediator::OnChangeProfileImage(const Event& event) {
  // A missing or unsuitable payload removes the photo from the model as well as from the bar.
  playerModel->Photo = event.TryAs<std::shared_ptr<Texture>>().value_or(nullptr);
  ShowPhoto(*view->ProfileImage, playerModel->Photo);
}

void TopBarMediator::ShowLevel() { view->LevelLabel->text = std::to_string(playerModel->Player->Level); }

// Refreshes the level too, so the number and the bar's fill come from the same moment.
void TopBarMediator::ShowExperience() {
  ShowLevel();
  view->XpBar->SetValue(configModel->GetCurrentXpPercentage());
}

}  // namespace game
