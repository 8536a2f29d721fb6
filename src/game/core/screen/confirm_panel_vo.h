#pragma once

#include "game/core/screen/panel.h"

namespace game {

/// A question for the player. Its texts are shown as they stand; a button without a label keeps its usual caption.
struct ConfirmPanelVo : IPanelVo {
  ConfirmPanelVo() : IPanelVo(BaseGameElement::ConfirmPanel, kPopupLayer) {}

  /// Two buttons, and deaf to the back key: `OpenPanel(ConfirmPanelVo::Question(text, Callback([this] { Buy(); })))`.
  static std::shared_ptr<ConfirmPanelVo> Question(std::string description, PanelCallback onConfirm,
                                                  PanelCallback onCancel = {});
  /// One button, and deaf to the back key.
  static std::shared_ptr<ConfirmPanelVo> Alert(std::string description, PanelCallback onConfirm = {});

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
