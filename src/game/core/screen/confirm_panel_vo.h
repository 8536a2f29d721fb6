#pragma once

#include "game/core/screen/panel.h"

namespace game {

/// A question for the player, or with the name "AlertPanel" a notice. Its texts are shown as they stand.
struct ConfirmPanelVo : IPanelVo {
  ConfirmPanelVo() : IPanelVo("ConfirmPanel", kPopupLayer) {}

  std::string Title;
  std::string Description;
  std::string ButtonLabel;
  std::string CancelButtonLabel;
  /// A sprite's name.
  std::string Icon;
  /// One of the two runs, and then the dialog closes. Neither does when another panel removes the dialog.
  PanelCallback OnConfirm;
  PanelCallback OnCancel;
};

}  // namespace game
