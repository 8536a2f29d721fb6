#pragma once

#include "engine/ui/text.h"
#include "game/core/screen/panel.h"
#include "game/model/player/player_record.h"
#include "game/model/view/view_model.h"

namespace game {

class IGameModel;
class IPlayerModel;
class IScreenModel;

enum class SettingsPanelEvent { Back, Debug, Reset, SendMail, Badge };

/// Holds the settings widgets, which apply their changes themselves.
class SettingsPanelView : public ModelView, public IPanelView {
 public:
  /// Never shown. May be empty.
  Ref<Object> DebugButton;
  /// Has an Image and a Button.
  Ref<Object> BadgeButton;
  /// May be empty.
  Ref<Object> GameCenterButton;
  Ref<Object> QualityBars;
  Ref<Text> Version;
  Ref<Text> UserId;

  void Describe(Fields& fields) override;
  void OnBackKey() override { Dispatch(SettingsPanelEvent::Back); }
  void OnResetClick() { Dispatch(SettingsPanelEvent::Reset); }
  void OnSendMailClick() { Dispatch(SettingsPanelEvent::SendMail); }
  void OnBadgeClick() { Dispatch(SettingsPanelEvent::Badge); }
  /// Nobody listens.
  void OnDebugClick() { Dispatch(SettingsPanelEvent::Debug); }
  void SetBadgeUnlocked(bool unlocked);
};

/// Saves when the player leaves the panel with something changed.
class SettingsPanelMediator : public Mediator<SettingsPanelView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

 private:
  bool HasChanges() const;
  void OnBack();

  Inject<IPlayerModel> playerModel;
  Inject<IGameModel> gameModel;
  Inject<IScreenModel> screenModel;
  Inject<ILocalizationService> localizationService;
  SettingsVo _firstSettings;
  bool _returnsToRoom = false;
};

/// Asks whether to wipe all of the player's data, and does so on a yes.
void OfferReset(const ILocalizationService& texts);

}  // namespace game
