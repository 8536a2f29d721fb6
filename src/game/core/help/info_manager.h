#pragma once

#include "engine/ui/sprite.h"
#include "game/core/screen/panel.h"

namespace game {

/// One spot that the help overlay points out.
struct InfoObjects {
  Ref<Object> SpotTarget;
  Vec2 SpotSize{1, 1};
  /// Of the highlight from the target.
  Vec2 ShiftSpot{0, 0};
  /// The key of the explanation.
  std::string Description;
  Vec2 ShiftText{0, 0};
  Color TextColor = kWhite;
  Sprite ImageData;

  void Describe(Fields& fields);
};

/// A request for the help overlay.
struct InfoPanelVo : IPanelVo {
  InfoPanelVo() : IPanelVo("InfoPanel", kScreenLayer) {}

  std::vector<game::InfoObjects> InfoObjects;
  bool isTrooperScreen = false;
  PanelCallback OnNext;
  PanelCallback OnClose;
};

enum class InfoManagerEvent { ShowInfo };

/// The help that a screen offers. While it shows, time stands still and the lobby is blocked.
class InfoManager : public View {
 public:
  bool isTrooperScreen = false;
  /// In the order they are shown.
  std::vector<game::InfoObjects> InfoObjects;

  void Describe(Fields& fields) override;
  void ShowInfo() { Dispatch(InfoManagerEvent::ShowInfo); }
};

class InfoManagerMediator : public Mediator<InfoManager> {
 public:
  void OnRegister() override;

 private:
  void ShowOverlay();
};

}  // namespace game
