/*
 * Drives the in-level HUD through a view and its mediator. The view draws and animates the
 * countdown, the pop-in elements, the cinematic bars and the slots, and raises clicks and the
 * time-out as HudScreenEvents. The mediator passes most of those on as GamePlayEvents; in the
 * other direction it answers level events by changing the stock in the game model and then pushing
 * the new numbers to the view. Portraits are filled by Load, which runs on TeamCreated, or at
 * registration when the level is already running and its camera is ready, so a later TeamCreated
 * fills them again.
 */
#include "game/ui/level/hud/hud_screen.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "game/core/help/info_manager.h"
#include "game/core/localization/localization_service.h"
#include "game/level/cameras/level_camera.h"
#include "game/model/items/collect_data.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/trooper/trooper.h"
#include "game/ui/level/hud/portrait.h"
#include "game/ui/level/hud/quest_line.h"
#include "game/ui/level/hud/skill_counter.h"

namespace game {

namespace {

/// It cannot be paused, and reports no throws.
constexpr int kShowcaseLevel = 1000;
constexpr int kMedalsPerLevel = 3;

// Seconds.
constexpr float kPopOut = 0.3f;
constexpr float kPopIn = 0.7f;
// Added to the delay per element, so the third element starts 0.3 s after the first and ends at
// 1.0 s.
constexpr float kPopInStagger = 0.15f;
constexpr float kBarSlide = 1;
constexpr float kDamageFlash = 1;
constexpr float kHandDelay = 7;
constexpr float kHandSweep = 2;
constexpr double kPortraitDelay = 0.5;
constexpr double kArrowDelay = 2;

// Local height for the bars, used as it is for the top one and negated for the bottom one.
constexpr float kBarsOffScreen = 150;
constexpr Vec2 kHandTarget{-700, 300};
constexpr int kHandSweeps = 3;

// Weighs the channels by perceived brightness, then darkens to 55 percent: white gives 0.55 in
// each channel, pure red about 0.16. Alpha is kept, so see-through graphics stay see-through.
Color Dimmed(Color color) {
  const float grey = 0.55f * (0.299f * color.r + 0.587f * color.g + 0.114f * color.b);
  return {grey, grey, grey, color.a};
}

Ref<SkillCounter> CounterOn(const Ref<Image>& button) { return button->object->Get<SkillCounter>(); }

}  // namespace

REGISTER_COMPONENT(HudScreenView);

// Rounds down and wraps at an hour: 125.7 gives "02:05", and 3600 gives "00:00".
std::string HudScreenView::SecondsToMmSs(float seconds) {
  const auto minutes = static_cast<int>(std::floor(std::fmod(seconds / 60, 60.f)));
  return fmt::format("{:02}:{:02}", minutes, static_cast<int>(std::floor(std::fmod(seconds, 60.f))));
}

void HudScreenView::Describe(Fields& fields) {
  CoreView::Describe(fields);
  fields("SlotBomb", SlotBomb);
  fields("ScreenElements", ScreenElements);
  fields.Require("Hand", Hand);
  fields.Require("Compass", Compass);
  fields.Require("PauseButton", PauseButton);
  fields.Require("SkipButton", SkipButton);
  fields.Require("InfoButton", InfoButton);
  fields.Require("SlotBombText", SlotBombText);
  fields.Require("SlotMissileText", SlotMissileText);
  // Not required, unlike its text, which is why SetAirStrikeAvailable tests it for null.
  fields("SlotMissileImage", SlotMissileImage);
  fields.Require("Clock", Clock);
  fields.Require("MedalCount", MedalCount);
  fields.Require("QuestListItem", QuestListItem);
  fields.Require("CharsParent", CharsParent);
  fields.Require("CinamaticTop", CinamaticTop);
  fields.Require("CinamaticBot", CinamaticBot);
  fields.Require("TrooperSkillImages", TrooperSkillImages);
  fields.Require("Vignette", Vignette);
  fields("MessageTime", MessageTime);
  fields("SkillCountDown", SkillCountDown);
  fields("count", count);
  fields.Operation("OnPauseClick", &HudScreenView::OnPauseClick);
  fields.Operation("OnMapClick", &HudScreenView::OnMapClick);
  fields.Operation("OnSkipClick", &HudScreenView::OnSkipClick);
  fields.Operation("OnClickTrooperSkill", &HudScreenView::OnClickTrooperSkill);
}

void HudScreenView::OnStart() {
  Clock->object->Parent()->SetActive(false);
  HideElements(0);
}

void HudScreenView::OnUpdate() {
  if (TimerActive) CountDown();
  if (const Ref<Camera> camera = LevelCamera::main()) {
    // The compass turns about z by the yaw of the camera's parent, not of the camera itself.
    Compass->SetLocalEuler({0, 0, camera->object->Parent()->Euler().y});
  }
}

// Replaces a countdown that is still running. The label is first written by the next CountDown,
// and a start below one second times out there.
void HudScreenView::StartTimer(float seconds) {
  Clock->object->Parent()->SetActive(true);
  Second = seconds;
  TimerActive = true;
}

void HudScreenView::CountDown() {
  Second -= Time::Delta();
  // Ends once less than a second is left, when the label would read 00:00, so the time-out comes
  // up to a second before Second reaches zero.
  if (Second < 1) {
    // Stopped first: the time-out may begin a quest that starts the clock again.
    Clock->object->Parent()->SetActive(false);
    TimerActive = false;
    Dispatch(HudScreenEvent::TimeOut);
  }
  // Reads Second after the dispatch, so a clock restarted by a time-out listener shows its new
  // time and not the old one.
  Clock->text = SecondsToMmSs(Second);
}

// Also called by the mediator when a cinematic ends by itself, so both endings raise Skip.
void HudScreenView::OnSkipClick() {
  DispatchDelayed(HudScreenEvent::Skip);
  SkipButton->SetActive(false);
  QuitCinematicAnim();
}

void HudScreenView::OnClickTrooperSkill() {
  Dispatch(HudScreenEvent::Skill, ActiveTrooperSkillType);
  // The counter decides by itself whether the click counts; one that is still recharging or out of
  // stock ignores it.
  CounterOn(TrooperSkillImages.at(ActiveTrooperSkillType))->OnClick();
}

// Hides the other counters before showing the captain's. Hiding only switches off images and
// shrinks the label, so a recharge goes on behind it. An index outside TrooperSkillImages throws
// from at().
void HudScreenView::UpdataSkillType(int skillType) {
  for (const Ref<Image>& button : TrooperSkillImages) CounterOn(button)->DeActivate();
  ActiveTrooperSkillType = skillType;
  CounterOn(TrooperSkillImages.at(skillType))->Activate();
}

// The argument scales kPopOut and is not in seconds: 1 takes 0.3 s, and 0 hides with no visible
// animation.
void HudScreenView::HideElements(float time) {
  for (const Ref<Object>& element : ScreenElements) {
    element->SetActive(true);
    // An earlier pop-in or pop-out would otherwise keep working on the same scale.
    Tween::KillAll(element);
    // The lambda copies the Ref, as the loop's reference is gone by the time the tween completes.
    Tween::Scale(element, 0.f, kPopOut * time).Ease(Ease::InBack).OnComplete([element] { CloseIt(*element); });
  }
}

void HudScreenView::ShowElements() {
  float delay = 0;
  for (const Ref<Object>& element : ScreenElements) {
    element->SetActive(true);
    // Drops a pending HideElements tween, whose completion would switch the element off again.
    Tween::KillAll(element);
    Tween::Scale(element, 1.f, kPopIn).Ease(Ease::OutBack).Delay(delay).RealTime();
    delay += kPopInStagger;
  }
  // Leaves the skip button hidden, so a caller that wants it must switch it on afterwards, as
  // PlayOpening does.
  SkipButton->SetActive(false);
}

void HudScreenView::QuitCinematicAnim() { MoveBars(kBarsOffScreen); }

// Moves the bars in opposite directions: 0 brings both to their resting height for a cinematic,
// and 150 sends the top one to 150 and the bottom one to -150.
void HudScreenView::MoveBars(float outward) {
  CinamaticTop->object->SetActive(true);
  CinamaticBot->object->SetActive(true);
  CinamaticTop->MoveToY(outward, kBarSlide).Ease(Ease::InOutQuad);
  CinamaticBot->MoveToY(-outward, kBarSlide).Ease(Ease::InOutQuad);
}

void HudScreenView::HandAnim() {
  const Ref<Object> hand = Hand->object;
  hand->SetActive(true);
  // The hand is already visible during the seven seconds of delay. The completion hides it through
  // its own copy of the Ref.
  Hand->MoveTo(kHandTarget, kHandSweep).Ease(Ease::InOutQuad).Loops(kHandSweeps).Delay(kHandDelay).OnComplete([hand] {
    hand->SetActive(false);
  });
}

void HudScreenView::ShowInfo() { InfoButton->Get<InfoManager>()->ShowInfo(); }

void HudScreenView::OnDamage() {
  // A hit during a flash starts again from full red, without the older fade pulling the colour
  // down.
  Tween::KillAll(Vignette);
  Vignette->color = {1, 0, 0, 1};
  Vignette->TintTo(kBlack, kDamageFlash);
}

// Greys out the air strike's slot and blocks its touches, or restores both. The colours and touch
// flags are stored on the first call and serve as the source from then on, so repeated calls with
// false do not darken the slot further.
void HudScreenView::SetAirStrikeAvailable(bool available) {
  const Ref<Object> parent = SlotMissileImage ? SlotMissileImage->object->Parent() : nullptr;
  if (!parent) return;
  if (_airStrikeGraphics.empty()) {
    // Falls back to the image's parent when there is no grandparent.
    const Ref<Object> slot = parent->Parent() ? parent->Parent() : parent;
    _airStrikeGraphics = slot->GetAllInChildren<Graphic>(Inactive::Include);
    for (const Ref<Graphic>& graphic : _airStrikeGraphics) {
      _airStrikeColors.push_back(graphic->color);
      _airStrikeRaycast.push_back(graphic->touchable);
    }
  }
  // The three lists run in parallel by index, so a graphic that has gone is skipped and not
  // erased.
  for (std::size_t i = 0; i < _airStrikeGraphics.size(); ++i) {
    const Ref<Graphic>& graphic = _airStrikeGraphics[i];
    if (!graphic) continue;
    graphic->color = available ? _airStrikeColors[i] : Dimmed(_airStrikeColors[i]);
    // A graphic that took no touches at first takes none when the strike becomes available.
    graphic->touchable = available && _airStrikeRaycast[i];
  }
}

void HudScreenView::SetCurrentMedalCount(int medals) {
  if (medals > kMedalsPerLevel) return;
  _currentMedalCount = medals;
  MedalCount->text = fmt::format("<sprite=6> {}/{}", medals, kMedalsPerLevel);
}

// Subscribes first, then pushes the present stock and medals to the view, since no event repeats
// what happened earlier. A level that is already running skips the opening; if its camera is not
// ready yet, the portraits wait for TeamCreated.
void HudScreenMediator::OnRegister() {
  ListenToView();
  ListenToLevel();
  OnUpdateSlots();
  UpdateMedelCount();
  if (gameModel->LevelRunning) {
    HidePauseInShowcase();
    if (gameModel->LevelCameraReady) Load();
  } else {
    PlayOpening();
  }
}

void HudScreenMediator::ListenToView() {
  Listen(view, HudScreenEvent::Pause, &HudScreenMediator::OnPause);
  Listen(view, HudScreenEvent::TimeOut, &HudScreenMediator::OnTimeOut);
  Listen(view, HudScreenEvent::Map, &HudScreenMediator::OnMap);
  Listen(view, HudScreenEvent::Skip, &HudScreenMediator::OnSkip);
  Listen(view, HudScreenEvent::DebugSuccess, &HudScreenMediator::OnDebugSuccess);
}

void HudScreenMediator::ListenToLevel() {
  Listen(TrooperEvent::ThrowGrenade, &HudScreenMediator::OnThrowGranade);
  Listen(GamePlayEvent::AirStrike, &HudScreenMediator::OnThrowMissile);
  Listen(GamePlayEvent::ItemCollected, &HudScreenMediator::OnItemCollected);
  Listen(GamePlayEvent::MissileBought, &HudScreenMediator::OnMissileBought);
  Listen(GamePlayEvent::StopTimer, &HudScreenMediator::OnStopTimer);
  Listen(GamePlayEvent::StartTimer, &HudScreenMediator::OnStartTimer);
  Listen(GamePlayEvent::ShowQuestMessage, &HudScreenMediator::OnShowQuestMessage);
  Listen(TrooperEvent::TeamCreated, &HudScreenMediator::Load);
  Listen(GamePlayEvent::ShowIntroHand, &HudScreenMediator::OnShowIntroHand);
  Listen(GamePlayEvent::EnebleCinematic, &HudScreenMediator::OnEnebleCinematic);
  Listen(GamePlayEvent::DisableCinematic, &HudScreenMediator::OnDisableCinematic);
  // A second handler for ItemCollected, apart from OnItemCollected: the label shows the size of
  // MedalIndexList, not the MedalCount raised there.
  Listen(GamePlayEvent::ItemCollected, &HudScreenMediator::UpdateMedelCount);
  Listen(GamePlayEvent::CaptainUpdated, &HudScreenMediator::OnUpdateTrooperSkill);
  Listen(GamePlayEvent::ShowTutorial, &HudScreenMediator::OnShowTutorial);
  Listen(TrooperEvent::Damaged, &HudScreenMediator::OnTrooperDamage);
}

/// The view hides the elements again as it starts; they appear with the squad.
void HudScreenMediator::PlayOpening() {
  view->CinamaticTop->object->SetActive(true);
  view->CinamaticBot->object->SetActive(true);
  view->HideElements(0);
  view->ShowElements();
  // From here on a new registration takes the running branch, and OnEnebleCinematic no longer
  // offers the skip button.
  gameModel->LevelRunning = true;
  // Must follow ShowElements, which hides this button.
  view->SkipButton->SetActive(true);
  Dispatch(GamePlayEvent::ActiveArrow, false);
  HidePauseInShowcase();
}

void HudScreenMediator::Load() {
  view->QuitCinematicAnim();
  Start(LoadTroopers());
}

Routine HudScreenMediator::LoadTroopers() {
  co_await RealSeconds(kPortraitDelay);
  // Before the portraits are filled, since each gets its mediator only when it first wakes.
  view->ShowElements();
  int index = 0;
  for (const auto& member : teamModel->AssignedList()) {
    // Portraits are matched by position, so CharsParent needs at least as many children as there
    // are assigned members.
    const Ref<Object> portrait = view->CharsParent->Child(index++);
    portrait->SetActive(true);
    portrait->Get<HudCharMediator>()->SetHudCharVo(member->PlayerTrooper->TrooperKey);
  }
  // Picks the skill button of the present captain; with no captain the buttons stay as they are.
  OnUpdateTrooperSkill(teamModel->Captain());
  // ShowElements switches on whatever ScreenElements holds, so the showcase level hides its pause
  // button once more.
  HidePauseInShowcase();
  // Rebuilds the column.
  if (const auto column = view->CharsParent->Get<StackLayout>()) {
    column->SetEnabled(false);
    column->SetEnabled(true);
  }
}

Routine HudScreenMediator::ShowArrow(bool shown) {
  co_await RealSeconds(kArrowDelay);
  Dispatch(GamePlayEvent::ActiveArrow, !shown);
}

bool HudScreenMediator::IsShowcase() const { return missionModel->CurrentLevel->Id == kShowcaseLevel; }

void HudScreenMediator::HidePauseInShowcase() {
  if (IsShowcase()) view->PauseButton->SetActive(false);
}

// The view asks for a pause on the back key and on focus changes in either direction, so repeats
// are expected. They are dropped while an ad is active, in the showcase level and when the game is
// already paused.
void HudScreenMediator::OnPause() {
  if (gameModel->AdActive || IsShowcase() || gameModel->IsPaused) return;
  Dispatch(GamePlayEvent::Pause);
}

void HudScreenMediator::OnMap() { Dispatch(GamePlayEvent::Map); }

void HudScreenMediator::OnSkip() { Dispatch(GamePlayEvent::Skip); }

void HudScreenMediator::OnTimeOut() {
  // Set before the event, so that its listeners find the reason in the model.
  gameModel->SetFailType(FailType::TimeOut);
  Dispatch(GamePlayEvent::TimeOut);
}

void HudScreenMediator::OnDebugSuccess() {
  if (playerModel->Player) playerModel->Player->TutorialCompleted = true;
  // Makes sure that the level ends with at least one medal.
  if (gameModel->MedalIndexList.empty()) {
    gameModel->MedalIndexList.push_back(0);
    UpdateMedelCount();
  }
  Dispatch(GamePlayEvent::SetTimescale, 1);
  Dispatch(GamePlayEvent::StopTimer);
  Dispatch(GamePlayEvent::TutorialFinished);
  Dispatch(GamePlayEvent::LevelCompleted);
}

void HudScreenMediator::OnThrowGranade() { Spend(gameModel->GrenadeCount, BackendEvent::ThrowGrenade); }

void HudScreenMediator::OnThrowMissile() { Spend(gameModel->MissileCount, BackendEvent::ThrowMissile); }

// Takes the count by reference, so the game model itself is changed. In the showcase level the
// stock still falls, but no notice goes to the backend.
void HudScreenMediator::Spend(int& stock, BackendEvent notice) {
  --stock;
  if (!IsShowcase()) Dispatch(notice);
  OnUpdateSlots();
}

void HudScreenMediator::OnItemCollected(const CollectData& item) {
  if (item.Type == CollectibleType::Bullet) ++gameModel->BulletCount;
  if (item.Type == CollectibleType::Medal) ++gameModel->MedalCount;
  if (item.Type == CollectibleType::Grenade) {
    ++gameModel->GrenadeCount;
    OnUpdateSlots();
  }
}

void HudScreenMediator::OnMissileBought(int count) {
  gameModel->MissileCount += count;
  OnUpdateSlots();
}

// Only stops the counting: the clock stays on screen with its last text, and Second is kept.
void HudScreenMediator::OnStopTimer() { view->TimerActive = false; }

void HudScreenMediator::OnStartTimer(float seconds) { view->StartTimer(seconds); }

// Common end of each change of stock: writes both counts, applies the level's ban on air strikes
// and tells the dragger to refresh.
void HudScreenMediator::OnUpdateSlots() {
  view->UpdateBombSlot(gameModel->GrenadeCount);
  view->UpdateMissileSlot(gameModel->MissileCount);
  view->SetAirStrikeAvailable(!missionModel->CurrentLevel->DisableAirStrike);
  Dispatch(GamePlayEvent::UpdateUiDragger);
}

void HudScreenMediator::UpdateMedelCount() {
  view->SetCurrentMedalCount(static_cast<int>(gameModel->MedalIndexList.size()));
}

void HudScreenMediator::OnShowQuestMessage(const QuestMessage& message) { AddQuestMessage(message); }

// Takes the message by value because its text is replaced by the translation. When the translation
// is empty, the text that came in is shown.
void HudScreenMediator::AddQuestMessage(QuestMessage message) {
  const Ref<Object> line = view->QuestListItem->object;
  // The previous message may have hidden the line after its duration, so it is woken before
  // SetMessage starts the typing routine on it.
  line->SetActive(true);
  if (std::string text = localizationService->GetText(message.Message); !text.empty())
    message.Message = std::move(text);
  view->QuestListItem->SetMessage(message, line);
  line->SetLocalScale(kOne);
  line->SetLocalPosition({line->LocalPosition().x, line->LocalPosition().y, 0});
}

void HudScreenMediator::OnShowIntroHand() { view->HandAnim(); }

void HudScreenMediator::OnShowTutorial() { view->ShowInfo(); }

void HudScreenMediator::OnTrooperDamage() { view->OnDamage(); }

// Without a captain the last skill button stays active.
void HudScreenMediator::OnUpdateTrooperSkill(const Ref<Object>& captain) {
  if (captain) view->UpdataSkillType(static_cast<int>(captain->Get<Trooper>()->GetSkillType()));
}

void HudScreenMediator::OnEnebleCinematic() {
  view->HideElements(0);
  // The button is offered only if the level was not yet running when the cinematic began.
  view->SkipButton->SetActive(!gameModel->LevelRunning);
  view->EnterCinematicAnim();
  Dispatch(GamePlayEvent::DeactivateInput);
}

void HudScreenMediator::OnDisableCinematic() {
  // Takes the same path as a click on the button, so GamePlayEvent::Skip goes out here too.
  // ShowElements follows and brings back what OnEnebleCinematic hid.
  view->OnSkipClick();
  view->ShowElements();
  view->QuitCinematicAnim();
  Dispatch(GamePlayEvent::ActivateInput);
}

}  // namespace game
