/*
 * Turns screen events into panels on the canvas. An open request is checked, then a coroutine
 * loads the panel's template, builds it, removes namesakes from its layer, records the request in
 * the history and puts the panel in place. Closing goes by name, and Back reopens the entry before
 * the last through the same open event. The mediator's panel list and the model's history are
 * separate records, so destroying a panel does not by itself shorten the history.
 */
#include "game/core/screen/screen_manager.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace game {

REGISTER_COMPONENT(ScreenManager);

namespace {

bool AnswersTo(const Ref<Object>& panel, std::string_view name) {
  return panel && panel->name.find(name) != std::string::npos;
}

}  // namespace

void ScreenManager::Describe(Fields& fields) {
  fields("LoadingLayer", LoadingLayer);
  fields("InputBlocker", InputBlocker);
  fields.Require("Layers", Layers);
}

void ScreenManagerMediator::OnRegister() {
  Listen(ScreenEvent::OpenPanel, &ScreenManagerMediator::OnOpenPanel);
  Listen(ScreenEvent::ClosePanel, &ScreenManagerMediator::OnClosePanel);
  Listen(ScreenEvent::Back, &ScreenManagerMediator::OnBack);
  Listen(ScreenEvent::ShowLoader, [this] { view->ShowLoader(); });
  Listen(ScreenEvent::HideLoader, [this] { view->HideLoader(); });
  Listen(ScreenEvent::DisableInput, [this] { view->DisableInput(); });
  Listen(ScreenEvent::EnableInput, [this] { view->EnableInput(); });

  // Panels already placed in the layers are taken into the list, so that closing and clearing
  // reach them too. They get no history entry.
  for (const Ref<Object>& layer : view->Layers) {
    for (const Ref<Object>& panel : layer->Children()) _panels.push_back(panel);
  }
}

void ScreenManagerMediator::OnOpenPanel(const Event& event) {
  const auto vo = event.TryAs<std::shared_ptr<IPanelVo>>().value_or(nullptr);
  if (!vo) return Log::Error("You have to send IPanelVo!!");
  // The coroutine indexes Layers with this value unchecked, so a bad index has to stop here.
  if (vo->LayerIndex < 0 || vo->LayerIndex >= std::ssize(view->Layers)) {
    return Log::Error("There is no layer {}", vo->LayerIndex);
  }
  Start(OpenPanelInner(vo));
}

void ScreenManagerMediator::OnClosePanel(const Event& event) {
  if (!event.HasValue()) return;
  const auto name = event.As<std::string>();
  // Runs backwards because erasing shifts the later entries down. Entries whose panel is already
  // gone are dropped on the way, whatever the name.
  for (auto i = std::ssize(_panels) - 1; i >= 0; --i) {
    const Ref<Object> panel = _panels[i];
    if (panel && !AnswersTo(panel, name)) continue;
    _panels.erase(_panels.begin() + i);
    if (panel) panel->Destroy();
  }
  // Here the whole name must match, while a live panel need only contain it: "Map" would close an
  // object named "MapScreen" but leave the "MapScreen" entry.
  std::erase_if(screeModel->History, [&](const auto& entry) { return entry->Name == name; });
}

void ScreenManagerMediator::OnBack() {
  auto& history = screeModel->History;
  if (history.size() < 2) return;
  history.pop_back();
  const std::shared_ptr<IPanelVo> previous = history.back();
  // The previous entry comes out as well, because opening it records it again. From Lobby, Map
  // this leaves nothing, and the reopened Lobby becomes the single entry.
  history.pop_back();
  Dispatch(ScreenEvent::OpenPanel, previous);
}

Routine ScreenManagerMediator::OpenPanelInner(std::shared_ptr<IPanelVo> vo) {
  // Held in the coroutine's frame, so it lasts through the load and ends at whichever exit is
  // taken.
  const auto onItsWay = PerRun<PanelsOnTheirWay>().lease;
  const Template resource = co_await Template::LoadAsync(vo->Name);
  if (!resource) {
    Log::Error("Panel not found!! {}", vo->Name);
    co_return;
  }

  // Made first, so that a mistake in its file leaves the screen and the history as they were.
  Ref<Object> panel;
  try {
    panel = resource.Instantiate();
  } catch (const ContentError& error) {
    Log::Error("{}", error.what());
    co_return ReportBrokenPanel(*vo);
  }
  const Ref<Object> layer = view->Layers[vo->LayerIndex];
  // Must come before the new panel is recorded and parented, or it would destroy that panel and
  // remove its entry. Reopening Map over Lobby, Map gives Lobby, Map again, without a duplicate.
  RemoveNamesakes(*layer, vo->Name);
  Remember(vo);

  if (const auto panelView = panel->Get<IPanelView>()) panelView->vo = vo;
  panel->SetParent(layer, Keep::LocalPose);
  panel->SetLocalScale(kOne);

  // Clears before the new panel joins the list, which would otherwise be destroyed with the rest.
  if (vo->RemoveAll) Clean();
  _panels.push_back(panel);
}

// As a broken table or level does at the start. Behind the loader, the player would otherwise wait for good.
void ScreenManagerMediator::ReportBrokenPanel(const IPanelVo& vo) {
  if (vo.Name == "AlertPanel") return;
  Dispatch(ScreenEvent::HideLoader);
  Dispatch(SystemEvent::ServerError, ErrorCode::ResponseParsing);
}

void ScreenManagerMediator::RemoveNamesakes(const Object& layer, const std::string& name) {
  for (const Ref<Object>& panel : layer.Children()) {
    if (!AnswersTo(panel, name)) continue;
    panel->Destroy();
    RemoveLastByName(name);
  }
}

/// The oldest entry always stays.
void ScreenManagerMediator::RemoveLastByName(const std::string& name) {
  auto& history = screeModel->History;
  for (auto i = std::ssize(history) - 1; i > 0; --i) {
    if (history[i]->Name != name) continue;
    history.erase(history.begin() + i);
    return;
  }
}

void ScreenManagerMediator::Remember(const std::shared_ptr<IPanelVo>& vo) {
  const auto& ignored = screeModel->IgnoreHistory;
  if (std::find(ignored.begin(), ignored.end(), vo->Name) == ignored.end()) screeModel->History.push_back(vo);
}

/// An alert waits for its answer, so a screen that clears the others leaves it.
void ScreenManagerMediator::Clean() {
  // The list is emptied first, so alerts can be put back into it while the old entries are walked.
  for (const Ref<Object>& panel : std::exchange(_panels, {})) {
    if (!panel) continue;
    if (AnswersTo(panel, "AlertPanel")) {
      _panels.push_back(panel);
    } else {
      panel->Destroy();
    }
  }
}

bool IsPanelOpen(std::string_view name) {
  const std::vector<Ref<Object>> panels = OpenPanels();
  return std::any_of(panels.begin(), panels.end(),
                     [&](const Ref<Object>& panel) { return AnswersTo(panel, name) && !panel->IsDoomed(); });
}

}  // namespace game
