/*
 * Stops time and shows the map camera's picture, the level's name and its quests while the pop-up
 * is open. The mediator fills the view once, as it registers. Going back sends Resume and destroys
 * the screen, while a restart goes through the loading screen. On removal the map camera is
 * switched off and the top bar's elements are cleared.
 */
#include "game/ui/level/popups/map_screen.h"

#include "engine/ioc/context.h"
#include "game/core/events/lobby_events.h"
#include "game/core/screen/popup_records.h"
#include "game/level/cameras/map_camera.h"
#include "game/model/missions/mission_model.h"

namespace game {

namespace {
constexpr float kRestartDelay = 0.3f;
}

REGISTER_COMPONENT(MapScreenView);

void MapScreenView::Describe(Fields& fields) {
  fields.Require("ObjectiveListParent", ObjectiveListParent);
  fields.Require("MapImage", MapImage);
  fields.Require("LevelInfo", LevelInfo);
  fields.Operation("OnBackClick", &MapScreenView::OnBackClick);
  fields.Operation("OnSettingClick", &MapScreenView::OnSettingClick);
}

void MapScreenView::FillObjectives(SharedList<QuestVo> quests) {
  std::ranges::stable_sort(quests, {}, &QuestVo::MetaOrder);
  const std::vector<Ref<Object>> lines = ObjectiveListParent->Children();
  for (const Ref<Object>& line : lines) line->SetActive(false);
  // Ends with the shorter of the two: of 5 quests and 3 lines, the first 3 by MetaOrder are shown;
  // with 2 quests the third line stays hidden.
  for (std::size_t i = 0; i < quests.size() && i < lines.size(); ++i) {
    const std::string text = model->GetText(quests[i]->MetaKey);
    // The line is still hidden at this point, so the search for its text has to include inactive
    // objects.
    lines[i]->GetInChildren<Text>(Inactive::Include)->text =
        quests[i]->IsCompleted ? " - <s>" + text + "</s><sprite name=ok>" : " - " + text;
    lines[i]->SetActive(true);
  }
}

void MapScreenMediator::OnRegister() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Settings});
  Listen(view, MapScreenEvent::Back, &MapScreenMediator::OnBack);
  Listen(view, MapScreenEvent::Restart, &MapScreenMediator::OnRestart);
  Listen(view, MapScreenEvent::Setting, [] { OpenPanel(std::make_shared<SettingsPanelVo>()); });
  Dispatch(GamePlayEvent::SetTimescale, 0);
  view->FillObjectives(missionModel->CurrentLevel->QuestList);
  Dispatch(GamePlayEvent::SetMapCamera, true);
  view->MapImage->sprite = Sprite(MapCamera::RTexture());
  view->SetLevelInfo(missionModel->Current->MetaIndex, missionModel->CurrentLevel->Id);
}

void MapScreenMediator::OnRemove() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>{});
  Dispatch(GamePlayEvent::SetMapCamera, false);
}

void MapScreenMediator::OnBack() {
  Dispatch(GamePlayEvent::Resume);
  object->Destroy();
}

void MapScreenMediator::OnRestart() {
  // This path sends no Resume, so the time scale that OnRegister set to 0 is put back here.
  Dispatch(GamePlayEvent::SetTimescale, 1);
  OpenScreen(BaseGameElement::LoadingScreen);
  // The call is tied to the context's view and goes out through the root context. It uses nothing
  // of this screen, which may be gone before the delay is over.
  Tween::Call(context->contextView, kRestartDelay, [] { Context::Root()->Dispatch(GamePlayEvent::TryAgain); });
}

}  // namespace game
