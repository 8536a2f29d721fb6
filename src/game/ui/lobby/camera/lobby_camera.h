#pragma once

#include "game/core/events/lobby_events.h"
#include "game/core/prelude.h"

namespace engine {
class Camera;
}

namespace game {

class GiftBox;
class IDailyRewardModel;
class IGameModel;
class ITeamModel;
class IViewModel;
class Marker;
struct IPanelVo;

/// The eye in the lobby's room. It slides under a finger, sways when left alone, opens what is tapped, and flies to the
/// table and the punch machine. Taps are not filtered by the interface: a panel keeps the room still through the state.
class LobbyCameraView : public View {
 public:
  /// The range of the follow point's local x.
  float LeftBorderLimit = 0;
  float RightBorderLimit = 0;
  /// The camera glides towards its x and y.
  Ref<Object> ObjectToFollow;
  Ref<Object> ObjectToLook;
  /// The anchors from which the flights measure.
  Ref<Object> MissionTable;
  Ref<Object> BoxingMachine;
  Ref<Marker> MapMarker;
  Ref<GiftBox> BoxingMarker;
  Vec3 HoverPosition = kZero;

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  CameraState CurrentState() const { return _currentState; }
  void SetCurrentState(CameraState state);

  // Each flight ends the one under way, and reports its arrival as a LobbyCameraEvent.

  /// From the room to the map.
  void SetsBeforeGoToMap();
  void GoToMap();
  /// From the map to the squad.
  void MapToMission();
  /// Back to the room, from anywhere.
  void MapToLobby();
  void GoToBoxing();
  /// Narrows the view again after the punch machine.
  void FixFOV();

 private:
  bool IsInRoom() const;
  /// Warns when it has not.
  bool HasTable() const;
  void StopGliding();
  void Press();
  void Drag();
  /// False when the press was no tap.
  bool Release();
  void TapInRoom(Object& tapped);
  void TapAtTable(Object& tapped);
  void Sway();
  /// False while the sway still waits.
  bool SwayStep();
  void Glide();
  void Fly(Vec3 to, Vec3 lookAt, std::function<void()> arrive);
  void Arrive(CameraState state, LobbyCameraEvent notice);
  void Zoom(float fieldOfView, float seconds);

  static constexpr float kSwingWait = 0.05f;

  CameraState _currentState = CameraState::Movable;
  Ref<Camera> _currentCamera;
  /// The viewport x of the pointer's last sample.
  float _mouseOrigin = 0;
  /// Nothing for a press that began while the room was blocked, such as the one that closes a dialog.
  std::optional<double> _touchTime;
  /// Where the last glide left the camera.
  Vec3 _pos = kZero;
  Vec3 _lookPos = kZero;
  /// Metres a frame; negative while the sway waits.
  float _swingFactor = -kSwingWait;
  float _swingSide = -1;
  /// From the start of a flight until it is home again. A panel that frees the room meanwhile does not move it.
  bool _isAway = false;
  /// Every sign over the room, the map and gift markers among them.
  std::vector<Ref<Marker>> _roomSigns;
  /// It flies home, and no panel has taken the room since.
  bool _isReturning = false;
};

class LobbyCameraMediator : public Mediator<LobbyCameraView> {
 public:
  void OnRegister() override;

 private:
  void ListenToView();
  void ListenToPanels();
  void OnBlockLobby(bool blocked);
  void OnOpenPanel(const Event& event);
  void Settle(CameraState state);
  void CheckDailyReward();

  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;
  Inject<IViewModel> viewModel;
  Inject<IDailyRewardModel> dailyRewardModel;
  /// What the room goes back to when it is unblocked.
  CameraState _saveCameraState = CameraState::Movable;
};

}  // namespace game
