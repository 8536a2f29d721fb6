#pragma once

// What panels anywhere may say to the lobby's camera, its turning trooper and the top bar.

namespace game {

enum class LobbyCameraEvent {
  ClickedTrooper,
  ClickedTrooperInfo,
  ClearTopBar,
  MapScreen,
  MissionScreen,
  CloseSelectTeamScreenElements,
  BoxingScreen,
  TopList,
};

enum class TrooperRotateEvent {
  ShowTrooper,
  DisableTrooper,
  ResetTrooperRotation,  ///< bool: spin in from the right.
  RotateActive,          ///< bool: the spin has ended.
};

enum class CameraState { Movable, Moving, Blocked, LookingMap, LookingMission, Boxing };

enum class TopBarElements { Profile, Medal, Coin, Settings };

}  // namespace game
