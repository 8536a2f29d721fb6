#pragma once

#include "game/core/screen/screen_model.h"

namespace game {

/// The places of the first scene's canvas where panels go.
class ScreenManager : public View {
 public:
  /// The overlay for a short wait. May be empty.
  Ref<Object> LoadingLayer;
  /// Swallows every touch while it is active. May be empty.
  Ref<Object> InputBlocker;
  /// By LayerIndex, from the back to the front.
  std::vector<Ref<Object>> Layers;

  void Describe(Fields& fields) override;

  void ShowLoader() { Switch(LoadingLayer, true); }
  void HideLoader() { Switch(LoadingLayer, false); }
  void DisableInput() { Switch(InputBlocker, true); }
  void EnableInput() { Switch(InputBlocker, false); }

 private:
  static void Switch(const Ref<Object>& overlay, bool on) {
    if (overlay) overlay->SetActive(on);
  }
};

/// Opens, replaces and closes panels, and keeps the history. A panel's object answers to every name that its own
/// contains.
class ScreenManagerMediator : public Mediator<ScreenManager> {
 public:
  void OnRegister() override;
  void OnApplicationFocus(bool focused) override { Dispatch(ScreenEvent::FocusChanged, focused); }
  void OnApplicationPause(bool paused) override { Dispatch(ScreenEvent::PauseChanged, paused); }
  void OnApplicationQuit() override { Dispatch(ScreenEvent::AppQuit); }

  /// Opens the panel without checking the request, which must name one of the layers.
  void CreateNewPanel(std::shared_ptr<IPanelVo> vo) { Start(OpenPanelInner(std::move(vo))); }

 private:
  void OnOpenPanel(const Event& event);
  void OnClosePanel(const Event& event);
  void OnBack();

  Routine OpenPanelInner(std::shared_ptr<IPanelVo> vo);
  /// Tells the player that the game cannot go on, unless the panel that failed is the one that would tell it.
  void ReportBrokenPanel(const IPanelVo& vo);
  void RemoveNamesakes(const Object& layer, const std::string& name);
  void RemoveLastByName(const std::string& name);
  void Remember(const std::shared_ptr<IPanelVo>& vo);
  void Clean();

  Inject<IScreenModel> screeModel;
  /// An entry reads as gone once its panel has destroyed itself.
  std::vector<Ref<Object>> _panels;
};

/// Whether a panel that answers to the name is on the screen and staying.
bool IsPanelOpen(std::string_view name);

}  // namespace game
