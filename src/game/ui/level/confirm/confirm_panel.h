/*
 * Declares the dialog's view, the interface it is written through, and its mediator. Texts go in
 * through the interface's setters, and the player's choice comes out as a ConfirmPanelEvent, so
 * the mediator needs to know neither the widgets nor which of them a panel has.
 */
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/screen/confirm_panel_vo.h"

namespace game {

enum class ConfirmPanelEvent { Cancel, Confirm };

/// Its setters are named as the texts they write.
class IConfirmPanelView {
 public:
  virtual ~IConfirmPanelView() = default;

  virtual void Title(const std::string& text) = 0;
  virtual void Description(const std::string& text) = 0;
  virtual void ConfirmButtonLabel(const std::string& text) = 0;
  virtual void CancelButtonLabel(const std::string& text) = 0;
  virtual void IconName(const std::string& sprite) = 0;
};

/// The game's one modal dialog: "ConfirmPanel" with two buttons, "AlertPanel" with one. Every widget may be left out.
class ConfirmPanelView : public CoreView, public IConfirmPanelView {
 public:
  Ref<Text> TitleLabel;
  Ref<Text> DescriptionLabel;
  Ref<Text> CancelButtonText;
  Ref<Text> ConfirmButtonText;
  Ref<Image> Icon;

  void Describe(Fields& fields) override;
  void OnBackKey() override;
  // The click handlers only report the choice. Closing the dialog is left to the mediator, which
  // first runs the callback.
  void OnConfirmClick() { DispatchDelayed(ConfirmPanelEvent::Confirm); }
  void OnCancelClick() { DispatchDelayed(ConfirmPanelEvent::Cancel); }

  void Title(const std::string& text) override;
  void Description(const std::string& text) override;
  void ConfirmButtonLabel(const std::string& text) override;
  void CancelButtonLabel(const std::string& text) override;
  void IconName(const std::string& sprite) override;
};

class ConfirmPanelMediator : public Mediator<IConfirmPanelView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

 private:
  // An empty callback is allowed, and then the dialog simply closes. Does nothing once the dialog
  // is being destroyed.
  void Answer(const PanelCallback& callback);
};

}  // namespace game
