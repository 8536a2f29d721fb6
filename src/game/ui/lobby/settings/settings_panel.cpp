/*
 * Links the settings buttons to events and panels, and saves on the way out when a setting
 * differs. The view turns clicks into SettingsPanelEvent values, and the mediator acts on them. At
 * registration the mediator copies the player's settings, and on Back it compares the live
 * settings with that copy. OnBack also works out where the player returns to, and OnRemove reads
 * that answer to set the camera moving again.
 */
#include "game/ui/lobby/settings/settings_panel.h"

#include "engine/ioc/context.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/screen/screen_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/services/cloud/firebase_sync_service.h"
#include "game/ui/lobby/settings/badge_panel.h"
#include "game/ui/lobby/top_bar/top_bar.h"
#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(SettingsPanelView);

// The callbacks capture nothing, so the question may outlive both the caller and the texts passed
// in. The reset is sent from the confirm callback alone, and a refusal changes nothing.
void OfferReset(const ILocalizationService& texts) {
  const auto question = std::make_shared<ConfirmPanelVo>();
  question->Description = texts.GetText("ResetDataDescription");
  question->NotCancellable = true;
  question->OnConfirm = [] { Context::Root()->Dispatch(SystemEvent::ResetUser); };
  question->OnCancel = [] {};
  OpenPanel(question);
}

void SettingsPanelView::Describe(Fields& fields) {
  fields("DebugButton", DebugButton);
  fields.Require("BadgeButton", BadgeButton);
  fields("GameCenterButton", GameCenterButton);
  fields.Require("QualityBars", QualityBars);
  fields.Require("Version", Version);
  fields.Require("UserId", UserId);
  fields.Operation("OnBackClick", &SettingsPanelView::OnBackKey);
  fields.Operation("OnResetClick", &SettingsPanelView::OnResetClick);
  fields.Operation("OnSendMailClick", &SettingsPanelView::OnSendMailClick);
  fields.Operation("OnBadgeClick", &SettingsPanelView::OnBadgeClick);
  fields.Operation("OnDebugClick", &SettingsPanelView::OnDebugClick);
}

// A locked badge button stays visible but turns grey and takes no clicks.
void SettingsPanelView::SetBadgeUnlocked(bool unlocked) {
  constexpr Color kUnlocked{0.55f, 1, 0.6f, 1};
  constexpr Color kLocked{0.6f, 0.6f, 0.6f, 1};
  BadgeButton->SetActive(true);
  BadgeButton->Get<Image>()->color = unlocked ? kUnlocked : kLocked;
  BadgeButton->Get<Button>()->interactable = unlocked;
}

void SettingsPanelMediator::OnRegister() {
  Listen(view, SettingsPanelEvent::Back, &SettingsPanelMediator::OnBack);
  Listen(view, SettingsPanelEvent::Reset, [this] { OfferReset(*localizationService); });
  Listen(view, SettingsPanelEvent::SendMail, [this] { Dispatch(SystemEvent::SendMail); });
  Listen(view, SettingsPanelEvent::Badge, [] { OpenPanel(std::make_shared<BadgePanelVo>()); });
  // An empty state tells the top bar to slide its groups away while the panel is up.
  Dispatch(GamePlayEvent::UpdatePlayerDetail, TopBarState());
  Dispatch(TrooperRotateEvent::DisableTrooper);

  view->UserId->text = fmt::format("User: {}", playerModel->Settings->UserId);
  view->Version->text = "Version: " + Host().application->Facts().version;
  if (view->DebugButton) view->DebugButton->SetActive(false);
  view->SetBadgeUnlocked(BadgeUnlocked(*playerModel));
  view->QualityBars->SetActive(!gameModel->LevelRunning);
  // This has to be a copy: a pointer to the live settings would follow the widgets' changes, and
  // HasChanges would find no difference.
  _firstSettings = *playerModel->Settings;
}

void SettingsPanelMediator::OnRemove() {
  if (_returnsToRoom) Dispatch(GamePlayEvent::ChangeCameraState, CameraState::Moving);
}

bool SettingsPanelMediator::HasChanges() const {
  // std::tie compares the fields by value and in order. A preference left out of this list does
  // not cause a save when the panel closes.
  const auto preferences = [](const SettingsVo& s) {
    return std::tie(s.Music, s.Effects, s.Quality, s.Language, s.RemoveAds, s.KeyboardOn);
  };
  return preferences(*playerModel->Settings) != preferences(_firstSettings);
}

void SettingsPanelMediator::OnBack() {
  // Ignores Back once the panel is being removed, which would otherwise save and go back a second
  // time.
  if (object->IsDoomed()) return;
  if (HasChanges()) Dispatch(BaseGameEvent::SaveGame);
  const auto& history = screenModel->History;
  // The last entry is the current one, so the one before it is at size - 2: with two entries that
  // is index 0. The size check comes first because the subtraction is unsigned and would wrap with
  // a single entry.
  _returnsToRoom = history.size() > 1 && history[history.size() - 2]->Name == GameElement::LobbyScreen;
  GoBackFrom(*object);
}

}  // namespace game
