/*
 * Runs the team screen, from which the player starts the level, removes a trooper or goes on to
 * the trooper screen. The view scales its widgets in and out and turns clicks into events, which
 * the mediator answers. On registration OnEnter hides the widgets, and the Opening routine then
 * grows them and lets the back key through. The team model's Selected links the parts:
 * OpenTrooperScreen counts on the listeners of ChangeTrooperVo to have set it by the time Dispatch
 * returns.
 */
#include "game/ui/lobby/team/team_screen.h"

#include "engine/ui/image.h"
#include "game/core/events/lobby_events.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/ui/lobby/camera/lobby_camera.h"
#include "game/ui/lobby/team/team_trooper.h"

namespace game {

REGISTER_COMPONENT(SpeechBubble);
REGISTER_COMPONENT(TeamScreenView);

namespace {

constexpr float kBubbleSeconds = 0.3f;
constexpr float kInstant = 0.1f;

// The values are child indexes under Hover, so their order must match the order of the children.
// The last one is the number of buttons.
enum HoverButton { kUpgradeButton, kChangeButton, kEjectButton, kHoverButtons };

// Ends the widget's earlier tweens first, so that a shrink still under way does not pull at the
// same scale. Growth starts from the present scale, so a widget has to be at zero to be seen
// growing in from nothing.
Tween GrowIn(const Ref<Object>& widget, float seconds) {
  Tween::KillAll(widget);
  return Tween::Scale(widget, 1.f, seconds).Ease(Ease::OutBack);
}

Tween ShrinkAway(const Ref<Object>& widget, float seconds) {
  Tween::KillAll(widget);
  return Tween::Scale(widget, 0.f, seconds).Ease(Ease::InBack);
}

}  // namespace

void SpeechBubble::Open() {
  // The bubble waits 0.3 seconds and then grows for 0.3, so it reaches full size after 0.6.
  GrowIn(object, kBubbleSeconds).Delay(kBubbleSeconds);
  Animate();
}

void TeamScreenView::Describe(Fields& fields) {
  fields.Require("Bubble", Bubble);
  fields.Require("Hover", Hover);
  fields.Require("ScreenElements", ScreenElements);
  fields("animTime", animTime);
  fields.Operation("OnStartGameClick", &TeamScreenView::OnStartGameClick);
  fields.Operation("OnTrooperClick", &TeamScreenView::OnTrooperClick);
  fields.Operation("OnSellectTrooperClick", &TeamScreenView::OnSellectTrooperClick);
  fields.Operation("OnEjectClick", &TeamScreenView::OnEjectClick);
  fields.Operation("OnInfoClick", &TeamScreenView::OnInfoClick);
  fields.Operation("OnBackClick", &TeamScreenView::OnBackClick);
}

void TeamScreenView::OnBackKey() {
  if (EscapeIsActive) OnBackClick();
}

void TeamScreenView::OnBackClick() {
  // The 1 is no duration. It just lies above kInstant and so picks the animated way out, which
  // lasts animTime.
  Hide(1);
  if (model->LobbyCamera) model->LobbyCamera->GoToMap();
}

// With a delay of 0 the widgets drop to zero scale at once, so that Opening can grow them from
// nothing. CloseHover is still needed, because the instant way leaves the menu buttons active.
void TeamScreenView::OnEnter(float delay) {
  Hide(delay);
  CloseHover();
  Start(Opening(0));
}

Routine TeamScreenView::Opening(float delay) {
  co_await Seconds(delay);
  Bubble->Open();
  for (std::size_t i = 0; i < ScreenElements.size(); ++i) {
    // Spreads the starts over one animTime. With 0.3 seconds and 6 elements they start 0.05 apart,
    // so the last one starts at 0.25 and ends at 0.55.
    GrowIn(ScreenElements[i], animTime).Delay(animTime / ScreenElements.size() * i);
  }
  // Set as soon as the tweens are queued, so the back key works while the elements are still
  // growing.
  EscapeIsActive = true;
}

void TeamScreenView::Hide(float time) {
  if (std::abs(time) < kInstant) {
    Bubble->object->SetLocalScale(kZero);
    for (const Ref<Object>& element : ScreenElements) element->SetLocalScale(kZero);
    for (const Ref<Object>& button : Hover->Children()) button->SetLocalScale(kZero);
    return;
  }
  Bubble->Close();
  CloseHover();
  for (const Ref<Object>& element : ScreenElements) ShrinkAway(element, animTime);
}

void TeamScreenView::OpenHover(Vec3 screenPosition, bool hideButtons, bool showChangeButton) {
  // Moves the origin of x from the left edge to the middle of the screen, then turns pixels into
  // canvas units. With a width of 1920 and a scale factor of 2, x 1200 becomes (1200 - 960) / 2 =
  // 120, while y is only divided by 2.
  Hover->SetLocalPosition((screenPosition - kRight * (Screen::Size().x / 2.f)) / Canvas::ScaleFactor());
  ToggleButton(kUpgradeButton, !hideButtons);
  ToggleButton(kEjectButton, !hideButtons);
  ToggleButton(kChangeButton, showChangeButton);
}

void TeamScreenView::ShowHoverButtons() {
  ToggleButton(kUpgradeButton, true);
  ToggleButton(kEjectButton, true);
}

void TeamScreenView::CloseHover() {
  for (int i = 0; i < Hover->ChildCount(); ++i) ToggleButton(i, false);
}

void TeamScreenView::ToggleButton(int index, bool show) {
  const Ref<Object> button = Hover->Child(index);
  if (show) {
    button->SetActive(true);
    // The buttons follow one another by a third of animTime: at 0.3 seconds, index 0 starts at
    // once, index 1 after 0.1 and index 2 after 0.2.
    GrowIn(button, animTime).Delay(animTime / int{kHoverButtons} * index);
  } else {
    // The button is deactivated only when the shrink has ended, since it would otherwise vanish
    // before the animation is seen.
    ShrinkAway(button, animTime).OnComplete([this, index] { OnButtonHideComplete(index); });
  }
}

void TeamScreenView::OnButtonHideComplete(int index) { Hover->Child(index)->SetActive(false); }

void TeamScreenMediator::OnRegister() {
  using enum TopBarElements;
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{Coin, Medal, Settings});
  Listen(view, TeamScreenEvent::StartMission, &TeamScreenMediator::OnStartMission);
  Listen(view, TeamScreenEvent::Disband, &TeamScreenMediator::OnDisband);
  // The empty payload makes TeamSlotsMediator choose a default trooper.
  Listen(view, TeamScreenEvent::Upgrade, [this] { OpenTrooperScreen({}); });
  Listen(view, TeamScreenEvent::SelectTrooper, [this] { Dispatch(GamePlayEvent::RandomSelectTrooper); });
  Listen(GamePlayEvent::MissionHover, &TeamScreenMediator::OnMissionHover);
  Listen(GamePlayEvent::CloseSelectTeamScreenElements, [this] { view->Hide(1); });
  view->OnEnter(0);
  Dispatch(TrooperRotateEvent::DisableTrooper);
}

void TeamScreenMediator::OnStartMission() {
  const auto size = std::ssize(teamModel->AssignedList());
  const int places = missionModel->CurrentLevel->MaxTrooper;
  if (size == 0) return Log::Warning("At least you have to choose 1 trooper.");
  // A full squad starts without a question. With 4 places, 4 troopers go straight in, 3 bring up
  // the warning below, and 0 have already been turned away above.
  if (size >= places) return StartLevel();

  const auto warning = std::make_shared<ConfirmPanelVo>();
  warning->Title = localizationService->GetText("Warning");
  warning->Description = localizationService->GetText("InsufficientTrooper", places, size);
  warning->NotCancellable = true;
  warning->OnConfirm = Callback([this] { StartLevel(); });
  warning->OnCancel = Callback([this] { Dispatch(GamePlayEvent::ChangeCameraState, CameraState::LookingMission); });
  // The camera is blocked while the question is open. Cancelling puts it back to looking at the
  // mission, and confirming goes on to the loading screen.
  Dispatch(GamePlayEvent::ChangeCameraState, CameraState::Blocked);
  OpenPanel(warning);
}

void TeamScreenMediator::StartLevel() {
  Dispatch(BackendEvent::StartLevel);
  OpenScreen(BaseGameElement::LoadingScreen);
}

void TeamScreenMediator::OnDisband() {
  // This check also covers TeamSlotsMediator, which reads the key of Selected when DisbandTrooper
  // arrives and then clears it. A second click therefore ends here.
  if (!teamModel->Selected) return;
  view->CloseHover();
  teamModel->UnAssign(teamModel->Selected->TrooperKey);
  Dispatch(TrooperEvent::DisbandTrooper);
}

void TeamScreenMediator::OnMissionHover(const TeamTrooperVo& chosen) { OpenTrooperScreen(chosen); }

void TeamScreenMediator::OpenTrooperScreen(Payload chosen) {
  Dispatch(TrooperEvent::ChangeTrooperVo, std::move(chosen));
  // An emptied slot, or a squad and roster with nobody in them, leave no trooper to show.
  if (!teamModel->Selected) return;
  gameModel->ShowActiveSelectTrooper = true;
  OpenScreen(GameElement::TrooperScreen);
}

}  // namespace game
