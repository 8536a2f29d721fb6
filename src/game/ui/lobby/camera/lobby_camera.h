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
/// table and the punch machine. A panel keeps the room still through the state, and a press that begins or ends on the
/// interface is no tap and no drag of the room.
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
  /// The share of the remaining way that the glide covers in a second.
  float MovementSpeed = 8;
  Vec3 HoverPosition = kZero;

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  CameraState CurrentState() const { return _currentState; }
  void SetCurrentState(CameraState state);

  // Each flight ends the one under way. It arrives through its handler below.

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

  void MapArrived();
  void MissionArrived();
  void LobbyArrived();
  void BoxArrived();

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
  void Fly(Vec3 to, Vec3 lookAt, void (LobbyCameraView::*arrive)());
  void Zoom(float fieldOfView, float seconds);

  /// Metres for a drag across the whole screen.
  float dragSpeed = 8;
  /// The seconds of every flight, and of narrowing the view again.
  float transitionTime = 1;
  CameraState _currentState = CameraState::Movable;
  Ref<Camera> _currentCamera;
  /// The viewport x of the pointer's last sample.
  float _mouseOrigin = 0;
  /// Of the last press, in real seconds.
  double _touchTime = 0;
  bool _pressOnInterface = false;
  /// From the start of a flight until one lands back in the room.
  bool _isAway = false;
  float _interpolation = 0;
  /// Where the last glide left the camera.
  Vec3 _pos = kZero;
  Vec3 _lookPos = kZero;
  /// Sway steps are metres a frame. After a release the sway waits, while its step is negative.
  float _swingWait = 0.05f;
  float _swingFactor = -0.05f;
  float _swingLimit = 0.02f;
  float _swingSide = -1;
  float _swingInterval = 0.001f;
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
