/*
 * Drives one level marker, from its id to its lock, stars and selection. Giving the view an id
 * raises an update, and the mediator answers by reading the result and player models and pushing
 * the state back into the view. Taps on an open marker go the other way, as events that the
 * mediator turns into a level choice or a move to the team screen. The markers share one slot for
 * the selected one, which the level screen empties before it hands out new ids.
 */
#include "game/ui/lobby/level_select/level_button.h"

#include "engine/ui/text.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"

namespace game {

REGISTER_COMPONENT(LevelButtonView);

namespace {

constexpr int kTutorialLevel = 1;
/// The levels up to this one wait for the tutorial.
constexpr int kLastBeginnerLevel = 4;
constexpr float kScaleTolerance = 0.01f;

}  // namespace

void LevelButtonView::Describe(Fields& fields) {
  fields.Require("Stars", Stars);
  fields.Require("LockedIcon", LockedIcon);
  fields.Require("Label", Label);
  fields("SelectedIcon", SelectedIcon);
  fields.Operation("OnClick", &LevelButtonView::OnClick);
  fields.Operation("PlayIntro", &LevelButtonView::PlayIntro);
}

void LevelButtonView::SetId(int id) {
  _id = id;
  Dispatch(LevelButtonEvent::Update);
}

void LevelButtonView::SetSelected(bool selected) {
  _selected = selected;
  if (SelectedIcon) SelectedIcon->SetActive(selected);
}

void LevelButtonView::SetLocked(bool locked) {
  _locked = locked;
  LockedIcon->SetActive(locked);
  Label->object->SetActive(!locked);
  Stars->SetActive(!locked);
}

void LevelButtonView::SetStarCount(int count) {
  // Children count from 1, so a count of 2 lights the first two stars and turns the third off.
  for (int number = 0; const Ref<Object>& star : Stars->Children()) star->SetActive(count >= ++number);
}

void LevelButtonView::OnClick() {
  if (_locked) return;
  Dispatch(LevelButtonEvent::EffectSound, AudioClipKey::Button);
  Dispatch(LevelButtonEvent::Click);
}

Ref<LevelButtonView>& LevelButtonMediator::SelectedButton() { return PerRun<Ref<LevelButtonView>>(); }

void LevelButtonMediator::OnRegister() {
  Listen(view, LevelButtonEvent::Update, &LevelButtonMediator::Refresh);
  Listen(view, LevelButtonEvent::Click, &LevelButtonMediator::OnClick);
  Listen(view, LevelButtonEvent::PlayIntro, [this] { Dispatch(GamePlayEvent::LoadTutorial); });
  Listen(view, LevelButtonEvent::EffectSound, [this](std::string clip) { Dispatch(AudioEvent::Play, clip); });
}

void LevelButtonMediator::Refresh() {
  const int id = view->Id();
  const auto result = resultModel->GetById(id);
  // Level 1 never waits. Levels 2 to 4 stay locked until the tutorial is completed, even with a
  // result; from 5 on only the result decides.
  const bool awaitsTutorial =
      id != kTutorialLevel && id <= kLastBeginnerLevel && !playerModel->Player->TutorialCompleted;
  view->SetSelected(false);
  view->SetLocked(!result || awaitsTutorial);
  // A missing result locks the marker, so the lines below can rely on having one.
  if (view->Locked()) return;

  view->SetStarCount(result->Star);
  view->Label->text = std::to_string(id);
  if (missionModel->CurrentLevel->Id == id) {
    TakeSelection();
    Dispatch(GamePlayEvent::LevelSelected);
  }
}

void LevelButtonMediator::OnClick() {
  if (!view->Selected()) {
    // The level has to be current before the event goes out, because the level screen's listener
    // reads CurrentLevel.
    missionModel->SetCurrentLevelById(view->Id());
    Dispatch(GamePlayEvent::LevelSelected);
    TakeSelection();
  } else if (std::abs(object->LocalScale().x - LevelButtonView::kFullScale) < kScaleTolerance) {
    Dispatch(GamePlayEvent::GoSelectTeamScreen);
  }
}

void LevelButtonMediator::TakeSelection() {
  // The old marker is cleared before the new one is set. If both are the same marker, it still
  // ends up selected.
  if (const auto before = std::exchange(SelectedButton(), view)) before->SetSelected(false);
  view->SetSelected(true);
}

}  // namespace game
