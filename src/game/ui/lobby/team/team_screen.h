#pragma once

#include "game/core/screen/panel.h"
#include "game/model/view/view_model.h"
#include "game/ui/lobby/camera/markers.h"

namespace engine {
class Image;
}

namespace game {

class IGameModel;
class IMissionModel;
class ITeamModel;
struct PlayerTrooperVo;
struct TeamTrooperVo;

enum class TeamScreenEvent { StartMission, Change, Info, GoBackMap, Disband, SelectTrooper, Upgrade };

/// A hint that pulses for as long as it is open.
class SpeechBubble : public Marker {
 public:
  /// Sooner and quicker than a marker in the room.
  void Open();
};

/// The last stop before a level. It lies over the squad, which stands at the mission table.
class TeamScreenView : public ModelView, public IPanelView {
 public:
  Ref<SpeechBubble> Bubble;
  /// Its three children are the buttons of a menu for one trooper.
  Ref<Object> Hover;
  /// They scale in one after another, in this order.
  std::vector<Ref<Object>> ScreenElements;
  /// The seconds of every scale animation.
  float animTime = 0.3f;

  void Describe(Fields& fields) override;
  void OnBackKey() override;

  void OnStartGameClick() { Dispatch(TeamScreenEvent::StartMission); }
  void OnTrooperClick() { Dispatch(TeamScreenEvent::Upgrade); }
  void OnSellectTrooperClick() { Dispatch(TeamScreenEvent::SelectTrooper); }
  void OnEjectClick() { Dispatch(TeamScreenEvent::Disband); }
  /// Nobody listens.
  void OnInfoClick() { Dispatch(TeamScreenEvent::Info); }

  void OnEnter(float delay);
  /// At once for a time near 0, otherwise in animTime.
  void Hide(float time);

  void OpenHover(Vec3 screenPosition, bool hideButtons, bool showChangeButton);
  void ShowHoverButtons();
  void CloseHover();
  void OnButtonHideComplete(int index);

 private:
  void OnBackClick();
  void ToggleButton(int index, bool show);
  Routine Opening(float delay);

  bool EscapeIsActive = false;
};

class TeamScreenMediator : public Mediator<TeamScreenView> {
 public:
  void OnRegister() override;

 private:
  void OnStartMission();
  void StartLevel();
  void OnDisband();
  void OnMissionHover(const TeamTrooperVo& chosen);
  void OpenTrooperScreen(Payload chosen);

  Inject<ITeamModel> teamModel;
  Inject<IMissionModel> missionModel;
  Inject<IGameModel> gameModel;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
