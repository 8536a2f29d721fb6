/*
 * Plays the level-up celebration as a fixed timeline and fills the reward cards it reveals. The
 * mediator first blocks the lobby, loads the photo, level and rewards into the view, and then
 * starts the timeline. Nearly all of it is scheduled in one go as delayed tweens; only the switch
 * to the new level number waits in a routine. Removing the screen gives the lobby and its top bar
 * back.
 */
#include "game/ui/lobby/level_up/level_up_screen.h"

#include "engine/render/effects.h"
#include "game/core/audio/play_sound.h"
#include "game/model/items/item_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/trooper_model.h"
#include "game/ui/flourish.h"
#include "game/ui/lobby/top_bar/top_bar.h"

namespace game {

REGISTER_COMPONENT(LevelUpScreenView);

namespace {

// Seconds into the celebration.
constexpr float kBadgeAt = 1.5f;
// The ring starts to fill at 1.5 and takes 2 seconds, so the new number appears just as it is
// full. Keep the three in step.
constexpr float kNewLevelAt = 3.5f;
constexpr float kRewardsAt = 4.5f;
constexpr float kFloatAt = 5.5f;

constexpr float kRewardPopSeconds = 0.7f;
constexpr float kBadgeScale = 2;
constexpr float kFloatHeight = 40;
constexpr float kRingStart = 7;
constexpr float kRingFull = 27;

/// A shake that keeps its strength to the end.
Tween Tremble(const Ref<Widget>& widget, float seconds) {
  constexpr float kStrength = 5;
  constexpr float kJolts = 20;
  constexpr float kJoltTurn = 2.4f;  // Radians: each jolt lands well across from the one before.
  // Each jolt is an offset of length 5 from the same resting place, so jolts never add up, and
  // progress 1 puts the widget back exactly there. Between jolts the offset holds: progress 0.5 to
  // just under 0.55 is all jolt 10.
  return Tween::Custom(widget->object, seconds, [widget] {
    return [widget, rest = widget->AnchoredPosition()](float progress) {
      const float angle = std::floor(progress * kJolts) * kJoltTurn;
      widget->SetAnchoredPosition(progress == 1 ? rest : rest + kStrength * Vec2(std::cos(angle), std::sin(angle)));
    };
  });
}

}  // namespace

void LevelUpScreenView::Describe(Fields& fields) {
  fields.Require("Profile", Profile);
  fields.Require("Shadow", Shadow);
  fields.Require("Rewards", Rewards);
  fields.Require("Confirm", Confirm);
  fields.Require("LevelLabel", LevelLabel);
  fields.Require("Title", Title);
  fields.Require("ProfileImage", ProfileImage);
  fields.Require("Effect", Effect);
  fields.Operation("OnConfirmClick", &LevelUpScreenView::OnConfirmClick);
}

void LevelUpScreenView::ShowReward(int slot, std::string_view thumbnail, std::string caption) {
  const Ref<Object> card = Rewards->Child(slot);
  card->SetActive(true);
  // Relies on the card's layout: the picture has to be its second child.
  card->Child(1)->Get<Image>()->sprite = Sprite::Load(thumbnail);
  card->GetInChildren<Text>()->text = std::move(caption);
}

void LevelUpScreenView::Come() {
  // Must come first, as it sets the starting state that the later steps animate away from.
  ResetAll();
  SetWings(kBadgeAt);
  ExpBarFX(kBadgeAt);
  Start(ExpBarFXcomplete(kNewLevelAt));
  OpenRewards(kRewardsAt);
  FlyWings(kFloatAt);
  SetConfirmEnable(kRewardsAt);
}

void LevelUpScreenView::ResetAll() {
  // Shows the level just left, so reaching 8 starts at 7. CurrentLevel has to be set before Come
  // runs.
  LevelLabel->text = std::to_string(CurrentLevel - 1);
  Ring()->SetValue(kRingStart);
  Title->object->SetLocalScale(kZero);
}

void LevelUpScreenView::SetWings(float time) {
  Flourish::PopIn(Profile->object, time, kBadgeScale);
  Profile->MoveToY(0, Flourish::kPopSeconds).Delay(time).RealTime();
  Flourish::PopIn(Shadow, time, Flourish::kNearShadow);
}

void LevelUpScreenView::ExpBarFX(float time) {
  constexpr float kFillSeconds = 2;
  constexpr float kTrembleSeconds = 1;
  Ring()->SlideTo(kRingFull, kFillSeconds).Ease(Ease::InQuint).Delay(time).RealTime();
  // The shaking fills the last second of the ring's run, from 2.5 to 3.5. The steep ease packs the
  // jolts towards the end: halfway through, progress is about 0.03 and the first of the 20 jolts
  // still holds.
  Tremble(Profile, kTrembleSeconds).Ease(Ease::InQuint).Delay(time + kFillSeconds - kTrembleSeconds).RealTime();
}

Routine LevelUpScreenView::ExpBarFXcomplete(float time) {
  co_await Seconds(time);
  LevelLabel->text = std::to_string(CurrentLevel);
  Flourish::PopIn(Title->object, 0);
  Effect->Play();
}

void LevelUpScreenView::OpenRewards(float time) {
  constexpr float kGapSeconds = 0.5f;
  for (const Ref<Object>& slot : Rewards->Children()) {
    Flourish::PopIn(slot, time, 1, kRewardPopSeconds);
    // The time moves on for each child, filled or not. Four slots are due at 4.5, 5, 5.5 and 6
    // seconds.
    time += kGapSeconds;
  }
}

void LevelUpScreenView::FlyWings(float time) { Flourish::Float(Profile, Shadow, time, kFloatHeight, 0); }

void LevelUpScreenView::SetConfirmEnable(float time) {
  constexpr float kSecondsPerSlot = 0.2f;
  constexpr float kPauseSeconds = 0.5f;
  const float slots = static_cast<float>(Rewards->ChildCount());
  // With four slots this comes to 4.5 + 0.8 + 0.7 + 0.5, so the button appears at 6.5 seconds.
  Flourish::PopIn(Confirm, time + kSecondsPerSlot * slots + kRewardPopSeconds + kPauseSeconds);
}

void LevelUpScreenMediator::OnRegister() {
  Listen(view, LevelUpScreenEvent::Confirm, [this] { GoBackFrom(*object); });
  Listen(view, LevelUpScreenEvent::PlayMusic, [] { PlaySound(AudioClipKey::LevelUp); });
  Dispatch(GamePlayEvent::BlockLobby, true);
  Dispatch(GamePlayEvent::UpdatePlayerDetail, TopBarState());

  ShowPhoto(*view->ProfileImage, playerModel->Photo);
  // The level and the rewards go in before Come, which writes the old and new numbers from
  // CurrentLevel.
  view->CurrentLevel = playerModel->Player->Level;
  ShowRewards(view->CurrentLevel);
  view->Come();
  PlaySound(AudioClipKey::LevelUp);
}

void LevelUpScreenMediator::OnRemove() {
  using enum TopBarElements;
  // Undoes OnRegister: the top bar gets its four elements back, and then the lobby is unblocked.
  Dispatch(GamePlayEvent::UpdatePlayerDetail, TopBarState{Profile, Coin, Settings, Medal});
  Dispatch(GamePlayEvent::BlockLobby, false);
}

void LevelUpScreenMediator::ShowRewards(int level) {
  // Every card is switched off first, so the trooper's slot stays off when the level unlocks no
  // trooper.
  for (const Ref<Object>& slot : view->Rewards->Children()) slot->SetActive(false);
  if (const auto trooper = trooperModel->GetUnlockedTrooper(level)) {
    view->ShowReward(0, trooper->Asset->Thumbnail, localizationService->GetText(trooper->MetaKey));
  }
  for (int slot = 1; const auto& item : itemModel->GetUnlockedItem(level)) {
    // Slot 0 is kept for the trooper. With four slots at most three items show, and the rest are
    // dropped.
    if (slot == view->Rewards->ChildCount()) break;
    view->ShowReward(slot++, item->Asset->Thumbnail, item->MetaKey);
  }
}

}  // namespace game
