#pragma once

#include "engine/ui/controls.h"
#include "game/core/events/hud_events.h"
#include "game/core/prelude.h"

namespace game {

class IAdService;
class IGameModel;
class ILocalizationService;
class ITeamModel;
class ITrackingService;
struct AssignedTrooperVo;

/// One member of the squad on the HUD. A touch makes it the captain or, once it has fallen, asks to revive it.
class HudCharView : public View {
 public:
  /// By SkillType.
  std::vector<Sprite> TypeImages;
  Ref<Text> NameLabel;
  /// Shown while this portrait is the selected one.
  Ref<Object> NameLayer;
  Ref<Image> Avatar;
  Ref<Object> ReviveButton;
  Ref<Image> Type;
  /// The health ring, of which full health fills a little over half.
  Ref<Image> FullBg;
  Ref<Toggle> OwnToggle;
  /// The revive button never shows.
  bool ReviveUsed = false;

  void Describe(Fields& fields) override;

  /// Null until the HUD has filled the portrait.
  const std::shared_ptr<AssignedTrooperVo>& Vo() const { return _vo; }
  void SetVo(std::shared_ptr<AssignedTrooperVo> vo);
  void UpdateHealth();
  void ChangeState(bool alive);
  /// Follows a choice of captain that was made elsewhere, and so raises no CharSelected.
  void ShowAsCaptain(bool captain);

  void OnToggleChanged();
  void OnRevive() { Dispatch(HudCharEvent::Revive); }

 private:
  std::shared_ptr<AssignedTrooperVo> _vo;
  bool _following = false;
};

class HudCharMediator : public Mediator<HudCharView> {
 public:
  void SetHudCharVo(const std::string& trooperKey);

 private:
  void OnRegister() override;

  const std::string& Key() const;
  void OnHealthChanged(const std::string& trooperKey);
  void OnCaptainUpdated(const Ref<Object>& captain);
  void OnCharSelected();
  void OnRevive();
  void OnAdClosed(const std::string& zone, bool calledOffFailure);
  void Revive();
  /// Pauses stay away for a moment after the ad.
  void AfterAd();
  void GiveUp(bool calledOffFailure);

  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;
  Inject<IAdService> adService;
  Inject<ILocalizationService> localizationService;
  Inject<ITrackingService> trackingService;
  /// The level has failed, and its fail screen is yet to open.
  bool _failing = false;
};

}  // namespace game
