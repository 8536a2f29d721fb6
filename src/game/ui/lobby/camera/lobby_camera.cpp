/*
 * Moves the lobby's camera and turns taps on the room into events and screens. In each frame the
 * view reads the pointer, shifts a follow point by drag or sway and glides the camera after it, as
 * far as the camera state allows. Flights to the table, the squad and the punch machine use tweens
 * instead, and their arrival handlers set the next state. The mediator turns the view's events
 * into screens and model changes, and sets the state when panels open or the lobby is blocked. A
 * flight out of the room must fix the follow point first, because the way back ends there.
 */
#include "game/ui/lobby/camera/lobby_camera.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer.h"
#include "game/core/screen/panel.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/model/view/view_model.h"
#include "game/ui/lobby/camera/markers.h"
#include "game/ui/lobby/room/lobby_room.h"
#include "game/ui/lobby/team/team_trooper.h"
#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(LobbyCameraView);

namespace {

// The glide covers a share of the remaining way, so it comes close without quite landing; below
// this distance in x it counts as arrived. At 60 frames a second and a speed of 8 the share is
// 0.133, and a gap of 1 falls below 0.01 after about 33 frames.
constexpr float kCaughtUp = 0.01f;
constexpr float kLookLead = 2.5f;  ///< The look target runs ahead, so the view turns as it slides.
// Only time tells a tap from a drag; how far the finger moved is not looked at.
constexpr double kTapSeconds = 0.15;
constexpr float kTapReach = 100;

constexpr float kRoomFov = 30;
constexpr float kBoxingFov = 60;
// Half a second longer than the flight itself, so the view is still widening when the camera
// arrives.
constexpr float kBoxingZoomTime = 1.5f;

/// Where the camera and its look target go, from a flight's anchor.
struct Shot {
  Vec3 eye;
  Vec3 target;
};
// Measured from the table, as is the squad's shot. With the table at (1, 0, 2) the eye goes to (1,
// 3.5, 0) and looks at (1, 0, 1.9).
constexpr Shot kMapShot{{0, 3.5f, -2}, {0, 0, -0.1f}};
constexpr Shot kSquadShot{{0, 1, -11.5f}, {0, 1, 1}};
constexpr Shot kBoxingShot{{6.92f, 2.83f, -4.63f}, {1.87f, 1.71f, 7.65f}};

// Opening one of these settles the camera on Blocked. The lobby and team screens have states of
// their own in OnOpenPanel, and other panels leave the state as it is.
constexpr std::array kBlockingPanels{BaseGameElement::LoadingScreen, BaseGameElement::SettingsScreen,
                                     GameElement::CoinShopScreen, GameElement::ProfileScreen,
                                     GameElement::TrooperScreen};

void OpenPoster() {
  const std::string& page = Host().settings.posterUrl;
  if (!page.empty()) Host().application->OpenUrl(page);
}

}  // namespace

// Without a follow point or a look target OnUpdate does nothing, and without the table the flights
// to it do not start.
void LobbyCameraView::Describe(Fields& fields) {
  fields("LeftBorderLimit", LeftBorderLimit);
  fields("RightBorderLimit", RightBorderLimit);
  fields("ObjectToFollow", ObjectToFollow);
  fields("ObjectToLook", ObjectToLook);
  fields("MissionTable", MissionTable);
  fields.Require("BoxingMachine", BoxingMachine);
  fields.Require("MapMarker", MapMarker);
  fields.Require("BoxingMarker", BoxingMarker);
  fields("MovementSpeed", MovementSpeed);
  fields("HoverPosition", HoverPosition);
}

// Beginning as Moving holds the sway back until the camera has caught up with the follow point.
// The look target's height and depth are kept for the way home, since flights move the target.
void LobbyCameraView::OnStart() {
  // A block that came before the start (an alert raised while the lobby loaded) holds until it is lifted.
  if (_currentState != CameraState::Blocked) _currentState = CameraState::Moving;
  _currentCamera = object->Get<Camera>();
  if (ObjectToLook) _lookPos = ObjectToLook->Position();
  if (ObjectToFollow && ObjectToLook) Glide();
}

// The order matters: a press sets the origin from which the drag measures, and the glide comes
// last so that it follows the point where drag or sway has just put it.
void LobbyCameraView::OnUpdate() {
  if (!ObjectToFollow || !ObjectToLook) return;
  const float lag = std::abs(object->Position().x - ObjectToFollow->Position().x);
  if (_currentState == CameraState::Moving && lag < kCaughtUp) _currentState = CameraState::Movable;

  if (Input::WasPressed()) Press();
  if (Input::IsHeld() && IsInRoom() && !_pressOnInterface) Drag();
  // Release is asked only in a frame with a release. When that was no tap, the sway is left out
  // for this frame.
  if (!Input::WasReleased() || Release()) Sway();
  Glide();
}

void LobbyCameraView::SetCurrentState(CameraState state) { _currentState = state; }

bool LobbyCameraView::IsInRoom() const {
  return _currentState == CameraState::Movable || _currentState == CameraState::Moving;
}

// Puts the follow point where the camera is, which leaves the glide no way to go.
void LobbyCameraView::StopGliding() {
  // Away from the room the camera's place is no place for the room's view to come back to.
  if (!_isAway) ObjectToFollow->SetPosition(object->Position());
}

void LobbyCameraView::Press() {
  // The panels lie over the room: what a finger does on them is theirs alone, also when a button frees the room before
  // the camera hears its release, and after the panel has gone.
  _pressOnInterface = IsPointerTakenByInterface();
  if (_pressOnInterface) return;
  if (_currentState == CameraState::Moving) StopGliding();
  _mouseOrigin = _currentCamera->ScreenToViewport(Input::PointerPosition()).x;
  _touchTime = Time::RealNow();
}

void LobbyCameraView::Drag() {
  // Set in every held frame, even for a finger that rests: Sway needs Movable, so the room does
  // not drift under the finger.
  _currentState = CameraState::Moving;
  const float x = _currentCamera->ScreenToViewport(Input::PointerPosition()).x;
  // The exchange makes this sample the next origin, so each frame adds only its own part. A finger
  // going from 0.5 to 0.6 gives 0.1 * 8 = 0.8, and the follow point moves that far left, so the
  // room goes along with the finger.
  const float travel = (x - std::exchange(_mouseOrigin, x)) * dragSpeed;
  ObjectToFollow->SetPosition(ObjectToFollow->Position() - kRight * travel);

  Vec3 local = ObjectToFollow->LocalPosition();
  // The limits are in the parent's space, while the step above was made in world space.
  local.x = std::max(LeftBorderLimit, std::min(local.x, RightBorderLimit));
  ObjectToFollow->SetLocalPosition(local);
}

bool LobbyCameraView::Release() {
  // Each release starts the wait again, tap or not. From -0.05 the factor rises by 0.001 for each
  // frame in Movable, so the room rests for about fifty frames.
  _swingFactor = -_swingWait;
  if (Time::RealNow() - _touchTime > kTapSeconds || _currentState == CameraState::Blocked || _pressOnInterface ||
      IsPointerTakenByInterface()) {
    return false;
  }

  if (const auto hit = Physics::Raycast(_currentCamera->ScreenToRay(Input::PointerPosition()), kTapReach)) {
    // In the states for the map and the punch machine a hit has no effect.
    if (IsInRoom()) {
      TapInRoom(*hit->collider->object);
    } else if (_currentState == CameraState::LookingMission) {
      TapAtTable(*hit->collider->object);
    }
  }
  return true;
}

void LobbyCameraView::TapInRoom(Object& tapped) {
  if (tapped.tag == GameTag::Trooper) {
    const auto figure = tapped.Get<LobbyTrooperView>();
    if (!figure) return;
    Dispatch(LobbyCameraEvent::ClickedTrooperInfo, figure->Vo());
    SetCurrentState(CameraState::Blocked);
    StopGliding();
  } else if (tapped.tag == GameTag::Boxing) {
    GoToBoxing();
    BoxingMarker->Close();
  } else if (tapped.tag == GameTag::MissionTable) {
    SetsBeforeGoToMap();
  } else if (tapped.tag == GameTag::TopList) {
    Dispatch(LobbyCameraEvent::TopList);
  } else if (tapped.tag == GameTag::MultiplayerPoster) {
    OpenPoster();
  }
}

void LobbyCameraView::TapAtTable(Object& tapped) {
  if (tapped.tag == GameTag::MissionTable) {
    GoToMap();
    Dispatch(LobbyCameraEvent::CloseSelectTeamScreenElements);
  } else if (tapped.tag == GameTag::MissionTrooper) {
    const auto slot = tapped.Get<TeamTrooperView>();
    const Vec2 onScreen = _currentCamera->WorldToScreen(tapped.Position());
    Dispatch(LobbyCameraEvent::ClickedTrooper, TeamTrooperVo{slot->Vo(), slot, onScreen});
  }
}

void LobbyCameraView::Sway() {
  if (_currentState != CameraState::Movable || !SwayStep()) return;
  const float x = ObjectToFollow->LocalPosition().x;
  if (x >= LeftBorderLimit && x <= RightBorderLimit) return;
  // The step over the border is already made. Turning round and stepping again, at least as far,
  // undoes it in the same frame.
  _swingSide = -_swingSide;
  SwayStep();
}

bool LobbyCameraView::SwayStep() {
  // Past zero the step keeps growing up to the limit, so the sway sets in gently over about twenty
  // frames.
  if (_swingFactor < _swingLimit) _swingFactor += _swingInterval;
  if (_swingFactor <= 0) return false;
  ObjectToFollow->SetPosition(ObjectToFollow->Position() + kRight * _swingFactor * _swingSide);
  Glide();
  return true;
}

void LobbyCameraView::Glide() {
  if (IsInRoom()) {
    _interpolation = MovementSpeed * Time::Delta();
    const Vec3 from = object->Position();
    // The depth stays as it is. The clamp keeps a long frame from overshooting: at a speed of 8,
    // anything above 0.125 seconds lands right on the follow point.
    _pos = {Lerp(Vec2(from), Vec2(ObjectToFollow->Position()), Clamp01(_interpolation)), from.z};
    object->SetPosition(_pos);
    const Vec3 target = ObjectToLook->Position();
    ObjectToLook->SetPosition({_pos.x * kLookLead, target.y, target.z});
  }
  // Outside the room only the turning is left to this method, because the flight's tween moves the
  // camera and a glide would pull it back.
  object->LookAt(ObjectToLook->Position());
}

bool LobbyCameraView::HasTable() const {
  if (MissionTable && ObjectToLook) return true;
  Log::Warning("LobbyCameraView: MissionTable or ObjectToLook not assigned. Assign in Inspector.");
  return false;
}

void LobbyCameraView::SetsBeforeGoToMap() {
  // Checked before anything changes, or GoToMap would give up with the marker closed and the state
  // already LookingMap. StopGliding in turn must precede the flight, since it does nothing once
  // Fly has set _isAway.
  if (!HasTable()) return;
  SetCurrentState(CameraState::LookingMap);
  StopGliding();
  if (MapMarker) MapMarker->Close();
  GoToMap();
}

void LobbyCameraView::GoToMap() {
  if (!HasTable()) return;
  Dispatch(LobbyCameraEvent::ClearTopBar);
  const Vec3 table = MissionTable->Position();
  Fly(table + kMapShot.eye, table + kMapShot.target, &LobbyCameraView::MapArrived);
}

void LobbyCameraView::MapToMission() {
  if (!MissionTable || !ObjectToLook) return;
  const Vec3 table = MissionTable->Position();
  Fly(table + kSquadShot.eye, table + kSquadShot.target, &LobbyCameraView::MissionArrived);
}

void LobbyCameraView::MapToLobby() {
  SetCurrentState(CameraState::Blocked);
  MapMarker->Open();
  BoxingMarker->Open();
  // The look target ends at the x that Glide gives it for the last gliding place, such as 5 for a
  // camera at 2, so the view does not jump when gliding resumes.
  Fly(ObjectToFollow->Position(), {_pos.x * kLookLead, _lookPos.y, _lookPos.z}, &LobbyCameraView::LobbyArrived);
}

void LobbyCameraView::GoToBoxing() {
  SetCurrentState(CameraState::Blocked);
  StopGliding();
  Zoom(kBoxingFov, kBoxingZoomTime);
  const Vec3 machine = BoxingMachine->Position();
  Fly(machine + kBoxingShot.eye, machine + kBoxingShot.target, &LobbyCameraView::BoxArrived);
}

void LobbyCameraView::FixFOV() {
  // The camera is only known after OnStart, and a panel may ask for this earlier.
  if (_currentCamera && _currentCamera->fieldOfView != kRoomFov) Zoom(kRoomFov, transitionTime);
}

void LobbyCameraView::MapArrived() {
  SetCurrentState(CameraState::LookingMap);
  Dispatch(LobbyCameraEvent::MapScreen);
}

void LobbyCameraView::MissionArrived() {
  SetCurrentState(CameraState::LookingMission);
  Dispatch(LobbyCameraEvent::MissionScreen);
}

void LobbyCameraView::LobbyArrived() {
  // Cleared on landing, not on departure, so a return that is broken off halfway still leaves the
  // follow point alone.
  _isAway = false;
  SetCurrentState(CameraState::Movable);
}

void LobbyCameraView::BoxArrived() {
  SetCurrentState(CameraState::Boxing);
  Dispatch(LobbyCameraEvent::BoxingScreen);
}

void LobbyCameraView::Fly(Vec3 to, Vec3 lookAt, void (LobbyCameraView::*arrive)()) {
  // A flight that is still under way would arrive later and open the screen of the place it was heading for. Away
  // from the machine, its wide view goes with it.
  if (arrive != &LobbyCameraView::BoxArrived) FixFOV();
  _isAway = true;
  Tween::KillAll(object);
  Tween::KillAll(ObjectToLook);
  Tween::Move(ObjectToLook, lookAt, transitionTime).Ease(Ease::InOutQuad);
  Tween::Move(object, to, transitionTime)
      .Ease(Ease::InOutQuad)
      .OnUpdate([this] { object->LookAt(ObjectToLook->Position()); })
      .OnComplete([this, arrive] { (this->*arrive)(); });
}

void LobbyCameraView::Zoom(float fieldOfView, float seconds) {
  Tween::Field(_currentCamera, &Camera::fieldOfView, fieldOfView, seconds).Ease(Ease::InOutQuad);
}

void LobbyCameraMediator::OnRegister() {
  ListenToView();
  ListenToPanels();
  viewModel->LobbyCamera = view;
  CheckDailyReward();
}

void LobbyCameraMediator::ListenToView() {
  Listen(view, LobbyCameraEvent::ClickedTrooper, [this](TeamTrooperVo tapped) {
    // Set before the event goes out, so that its listeners already find the tapped trooper
    // selected.
    teamModel->Selected = tapped.TrooperVo;
    Dispatch(GamePlayEvent::MissionHover, tapped);
  });
  Listen(view, LobbyCameraEvent::ClickedTrooperInfo, [this](std::shared_ptr<PlayerTrooperVo> tapped) {
    teamModel->Selected = teamModel->GetByKey(tapped->TrooperKey);
    gameModel->ShowActiveSelectTrooper = false;
    OpenScreen(GameElement::TrooperScreen);
  });
  Listen(view, LobbyCameraEvent::ClearTopBar,
         [this] { Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>()); });
  Listen(view, LobbyCameraEvent::MapScreen, [this] {
    OpenScreen(GameElement::LevelScreen);
    Dispatch(LobbyCameraEvent::MapScreen);
  });
  Listen(view, LobbyCameraEvent::MissionScreen, [] { OpenScreen(GameElement::TeamScreen); });
  Listen(view, LobbyCameraEvent::CloseSelectTeamScreenElements,
         [this] { Dispatch(GamePlayEvent::CloseSelectTeamScreenElements); });
  Listen(view, LobbyCameraEvent::BoxingScreen, [] { OpenScreen(GameElement::BoxingScreen); });
  Listen(view, LobbyCameraEvent::TopList, [] { OpenScreen(GameElement::AchievementScreen); });
}

void LobbyCameraMediator::ListenToPanels() {
  Listen(GamePlayEvent::GoSelectTeamScreen, [this] { view->MapToMission(); });
  Listen(GamePlayEvent::GoBackLobbyScreen, [this] {
    view->MapToLobby();
    // Asked again, since the answer may have changed while the camera was away.
    CheckDailyReward();
  });
  Listen(GamePlayEvent::GoBackMission, [this] { view->SetCurrentState(CameraState::LookingMission); });
  Listen(GamePlayEvent::BlockLobby, &LobbyCameraMediator::OnBlockLobby);
  Listen(GamePlayEvent::ChangeCameraState, [this](CameraState state) { view->SetCurrentState(state); });
  Listen(GamePlayEvent::GoBoxingScreen, [this] { view->GoToBoxing(); });
  Listen(ScreenEvent::OpenPanel, &LobbyCameraMediator::OnOpenPanel);
}

void LobbyCameraMediator::OnBlockLobby(bool blocked) {
  // A second block must not save Blocked over the state to return to. From LookingMission, two
  // blocks and one release lead back to LookingMission.
  if (blocked && view->CurrentState() != CameraState::Blocked) _saveCameraState = view->CurrentState();
  view->SetCurrentState(blocked ? CameraState::Blocked : _saveCameraState);
}

void LobbyCameraMediator::OnOpenPanel(const Event& event) {
  const auto panel = event.TryAs<std::shared_ptr<IPanelVo>>().value_or(nullptr);
  if (!panel) return;
  if (panel->Name == GameElement::LobbyScreen) {
    Settle(CameraState::Movable);
    view->FixFOV();
  } else if (panel->Name == GameElement::TeamScreen) {
    Settle(CameraState::LookingMission);
  } else if (std::find(kBlockingPanels.begin(), kBlockingPanels.end(), panel->Name) != kBlockingPanels.end()) {
    Settle(CameraState::Blocked);
  }
}

// Writes the saved state too, so lifting a block later returns to what the open panel wants. Under
// the settings screen that is Blocked, and the room stays still.
void LobbyCameraMediator::Settle(CameraState state) {
  view->SetCurrentState(state);
  _saveCameraState = state;
}

void LobbyCameraMediator::CheckDailyReward() {
  // One of the two is enough for the gift to show.
  if (dailyRewardModel->GetDailyRewardState() || dailyRewardModel->CanAdPunch()) {
    view->BoxingMarker->Activate();
  } else {
    view->BoxingMarker->DeActivate();
  }
}

}  // namespace game
