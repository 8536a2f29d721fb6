#include "game/ui/level/confirm/confirm_panel.h"

#include "game/core/events/lobby_events.h"

namespace game {

REGISTER_COMPONENT(ConfirmPanelView);

namespace {

void Show(const std::string& text, const Ref<Text>& label, const Ref<Object>& fallback = nullptr) {
  if (label) label->text = text;
  if (fallback) fallback->SetActive(text.empty());
}

}  // namespace

void ConfirmPanelView::Describe(Fields& fields) {
  CoreView::Describe(fields);
  fields("TitleLabel", TitleLabel);
  fields("DescriptionLabel", DescriptionLabel);
  fields("CancelButtonText", CancelButtonText);
  fields("ConfirmButtonText", ConfirmButtonText);
  fields("Icon", Icon);
  fields("DefaultTitle", DefaultTitle);
  fields("DefaultCancelCaption", DefaultCancelCaption);
  fields("DefaultConfirmCaption", DefaultConfirmCaption);
  fields.Operation("OnConfirmClick", &ConfirmPanelView::OnConfirmClick);
  fields.Operation("OnCancelClick", &ConfirmPanelView::OnCancelClick);
}

void ConfirmPanelView::OnBackKey() {
  if (!vo->NotCancellable) OnCancelClick();
}

void ConfirmPanelView::SetTitle(const std::string& text) { Show(text, TitleLabel, DefaultTitle); }

void ConfirmPanelView::SetDescription(const std::string& text) { Show(text, DescriptionLabel); }

void ConfirmPanelView::SetConfirmButtonLabel(const std::string& text) {
  Show(text, ConfirmButtonText, DefaultConfirmCaption);
}

void ConfirmPanelView::SetCancelButtonLabel(const std::string& text) {
  Show(text, CancelButtonText, DefaultCancelCaption);
}

void ConfirmPanelView::SetIconName(const std::string& sprite) {
  if (!Icon) return;
  Icon->sprite = Sprite::Load(sprite);
  Icon->SetEnabled(static_cast<bool>(Icon->sprite));
  if (Icon->sprite) Icon->SetNativeSize();
}

void ConfirmPanelMediator::OnRegister() {
  std::shared_ptr<ConfirmPanelVo> request = view.As<IPanelView>()->VoAs<ConfirmPanelVo>();
  if (!request) request = std::make_shared<ConfirmPanelVo>();

  Dispatch(GamePlayEvent::HidePlayerDetails);
  Listen(view, ConfirmPanelEvent::Confirm, [this, request] { Answer(request->OnConfirm); });
  Listen(view, ConfirmPanelEvent::Cancel, [this, request] { Answer(request->OnCancel); });
  Dispatch(TrooperRotateEvent::DisableTrooper);

  view->SetTitle(request->Title);
  view->SetDescription(request->Description);
  view->SetConfirmButtonLabel(request->ButtonLabel);
  view->SetCancelButtonLabel(request->CancelButtonLabel);
  view->SetIconName(request->Icon);
}

void ConfirmPanelMediator::OnRemove() { Dispatch(GamePlayEvent::ShowPlayerDetails); }

/// Destruction waits for the end of the frame, so the callback still runs before the dialog goes, and the dialog goes
/// even if the callback throws.
void ConfirmPanelMediator::Answer(const PanelCallback& callback) {
  if (object->IsDoomed()) return;
  object->Destroy();
  if (callback) callback();
}

}  // namespace game
