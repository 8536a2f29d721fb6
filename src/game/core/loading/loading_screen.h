#pragma once

#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/core/screen/panel.h"

namespace game {

enum class LoadingEvent { Report };

/// Covers the screen while scenes and data load. Its child "Image", if it has one, is kept as wide as the screen.
class LoadingScreenView : public PanelView {
 public:
  Ref<Text> Version;
  Ref<Text> UserId;

  void Describe(Fields& fields) override;
  void OnStart() override { FitSplash(); }
  void OnUpdate() override { FitSplash(); }
  /// The report button's action.
  void OnReport() { Dispatch(LoadingEvent::Report); }

 private:
  void FitSplash();

  Ref<Widget> _splashRectTransform;
  float _lastSplashParentWidth = 0;
};

class LoadingScreenMediator : public Mediator<LoadingScreenView> {
 public:
  void OnRegister() override;

 private:
  void OnReport();
};

}  // namespace game
