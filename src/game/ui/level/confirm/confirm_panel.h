#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/screen/confirm_panel_vo.h"

namespace game {

enum class ConfirmPanelEvent { Cancel, Confirm };

class IConfirmPanelView {
 public:
  virtual ~IConfirmPanelView() = default;

  virtual void SetTitle(const std::string& text) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetConfirmButtonLabel(const std::string& text) = 0;
  virtual void SetCancelButtonLabel(const std::string& text) = 0;
  virtual void SetIconName(const std::string& sprite) = 0;
};

/// The game's one modal dialog: "ConfirmPanel" with two buttons, "AlertPanel" with one. Every widget may be left out.
class ConfirmPanelView : public CoreView, public IConfirmPanelView {
 public:
  Ref<Text> TitleLabel;
  Ref<Text> DescriptionLabel;
  Ref<Text> CancelButtonText;
  Ref<Text> ConfirmButtonText;
  Ref<Image> Icon;
  /// What shows in place of a title or a button's label that the request leaves empty.
  Ref<Object> DefaultTitle;
  Ref<Object> DefaultCancelCaption;
  Ref<Object> DefaultConfirmCaption;

  void Describe(Fields& fields) override;
  void OnBackKey() override;
  void OnConfirmClick() { DispatchDelayed(ConfirmPanelEvent::Confirm); }
  void OnCancelClick() { DispatchDelayed(ConfirmPanelEvent::Cancel); }

  void SetTitle(const std::string& text) override;
  void SetDescription(const std::string& text) override;
  void SetConfirmButtonLabel(const std::string& text) override;
  void SetCancelButtonLabel(const std::string& text) override;
  void SetIconName(const std::string& sprite) override;
};

class ConfirmPanelMediator : public Mediator<IConfirmPanelView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

 private:
  void Answer(const PanelCallback& callback);
};

}  // namespace game
