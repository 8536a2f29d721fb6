/*
 * Fills one prepared row for each of the player's achievements and collects a reward from its row.
 * The screen's mediator gives each row its id, texts and state. The row keeps the id as its Key,
 * which the row's own mediator hands to the achievement service on a collect. The lobby is blocked
 * once the rows are filled, and released as the screen is removed.
 */
#include "game/ui/lobby/achievements/achievement_screen.h"

#include "game/core/events/lobby_events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/panel.h"
#include "game/model/achievements/achievement_service.h"
#include "game/model/player/player_model.h"

namespace game {

REGISTER_COMPONENT(AchievementListItemView);
REGISTER_COMPONENT(AchievementScreenView);

void AchievementListItemView::Describe(Fields& fields) {
  fields.Require("StarActive", StarActive);
  fields.Require("StarPassive", StarPassive);
  fields.Require("Header", Header);
  fields.Require("Definition", Definition);
  fields.Require("CollectActive", CollectActive);
  fields.Require("CollectPassive", CollectPassive);
  fields.Require("Reward", Reward);
  fields("CompletedColor", CompletedColor);
  fields.Operation("OnCollect", &AchievementListItemView::OnCollect);
}

void AchievementListItemView::OnCollect() { Dispatch(AchievementListItemEvent::Collect); }

void AchievementListItemView::SetCollectView(AchievementState state) {
  // An uncompleted row keeps the look it was set up with. Nothing is turned back here, so a row
  // already shown as completed would stay so.
  if (state == AchievementState::UnCompleted) return;
  StarActive->SetActive(true);
  StarPassive->SetActive(false);
  if (state == AchievementState::Completed) {
    CollectActive->SetActive(true);
    CollectPassive->SetActive(false);
    Header->color = Definition->color = CompletedColor;
  } else {
    // Hides the object two levels above the button, so the layout must keep that depth or
    // something else disappears.
    CollectActive->Parent()->Parent()->SetActive(false);
    Header->color = Definition->color = kWhite;
  }
}

void AchievementListItemMediator::OnRegister() {
  Listen(view, AchievementListItemEvent::Collect, [this] {
    // The row changes right after the call and looks at no result of it.
    achievementService->Collect(view->Key);
    view->SetCollectView(AchievementState::Collected);
  });
}

void AchievementScreenView::Describe(Fields& fields) {
  fields.Require("Content", Content);
  fields.Operation("OnBackClick", &AchievementScreenView::OnBackClick);
}

void AchievementScreenView::OnBackClick() { Dispatch(AchievementScreenEvent::Back); }

void AchievementScreenMediator::OnRegister() {
  Listen(view, AchievementScreenEvent::Back, [this] { GoBackFrom(*object); });
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin, TopBarElements::Medal});

  int row = 0;
  for (const auto& [id, state] : playerModel->Player->Achievements.value()) {
    // Rows are used in the order of the player's collection, and Content needs at least one for
    // each entry. Fill shows the rows it uses and the rest are not touched, so spare ones must
    // start hidden.
    Fill(*view->Content->Child(row++)->Get<AchievementListItemView>(), id, state);
  }
  Dispatch(GamePlayEvent::BlockLobby, true);
}

void AchievementScreenMediator::OnRemove() { Dispatch(GamePlayEvent::BlockLobby, false); }

void AchievementScreenMediator::Fill(AchievementListItemView& item, const std::string& id, AchievementState state) {
  const int reward = achievementService->GetReward(id);
  item.object->SetActive(true);
  item.Reward->text = fmt::format(" {}  <sprite name=achi_medal>", reward);
  item.Key = id;
  item.SetCollectView(state);
  // The id is part of both text keys: an id of "first" reads "Definition_first" and "Title_first",
  // so a new achievement needs both texts.
  item.Definition->text = localizationService->GetText("Definition_" + id);
  item.Header->text = localizationService->GetText("Title_" + id);
}

}  // namespace game
