/*
 * Fills the modal dialog from a request and carries the player's answer back to whoever asked. The
 * mediator takes the request from the panel, writes its texts and icon through the view, and ties
 * the Confirm and Cancel events to the request's two callbacks. Either answer destroys the dialog.
 */
#include "game/ui/level/confirm/confirm_panel.h"

#include "game/core/events/lobby_events.h"

namespace game {

REGISTER_COMPONENT(ConfirmPanelView);

namespace {

/// Where the icons lie among the sprites.
constexpr auto kIconFolder = "GUI/Sprites/";

void Show(const std::string& text, const Ref<Text>& label) {
  // A panel without this widget is skipped. An empty text is still written, and blanks the label.
  if (label) label->text = text;
}

}  // namespace

void ConfirmPanelView::Describe(Fields& fields) {
  CoreView::Describe(fields);
  fields("TitleLabel", TitleLabel);
  fields("DescriptionLabel", DescriptionLabel);
  fields("CancelButtonText", CancelButtonText);
  fields("ConfirmButtonText", ConfirmButtonText);
  fields("Icon", Icon);
  fields.Operation("OnConfirmClick", &ConfirmPanelView::OnConfirmClick);
  fields.Operation("OnCancelClick", &ConfirmPanelView::OnCancelClick);
}

void ConfirmPanelView::OnBackKey() {
  // The back key counts as a cancel, so the cancel callback runs for it too.
  if (!vo->NotCancellable) OnCancelClick();
}

void ConfirmPanelView::Title(const std::string& text) { Show(text, TitleLabel); }

void ConfirmPanelView::Description(const std::string& text) { Show(text, DescriptionLabel); }

void ConfirmPanelView::ConfirmButtonLabel(const std::string& text) { Show(text, ConfirmButtonText); }

void ConfirmPanelView::CancelButtonLabel(const std::string& text) { Show(text, CancelButtonText); }

void ConfirmPanelView::IconName(const std::string& sprite) {
  if (!Icon) return;
  Icon->sprite = Sprite::Load(kIconFolder + sprite);
  // With no sprite found the image is switched off, and it comes back on with the next name that
  // loads.
  Icon->SetEnabled(static_cast<bool>(Icon->sprite));
  if (Icon->sprite) Icon->SetNativeSize();
}

void ConfirmPanelMediator::OnRegister() {
  const std::shared_ptr<ConfirmPanelVo> request = view.As<IPanelView>()->VoAs<ConfirmPanelVo>();

  Dispatch(GamePlayEvent::HidePlayerDetails);
  // Both handlers hold a share of the request, which keeps its callbacks alive as long as they can
  // be called.
  Listen(view, ConfirmPanelEvent::Confirm, [this, request] { Answer(request->OnConfirm); });
  Listen(view, ConfirmPanelEvent::Cancel, [this, request] { Answer(request->OnCancel); });
  Dispatch(TrooperRotateEvent::DisableTrooper);

  view->Title(request->Title);
  view->Description(request->Description);
  view->ConfirmButtonLabel(request->ButtonLabel);
  view->CancelButtonLabel(request->CancelButtonLabel);
  view->IconName(request->Icon);
}

void ConfirmPanelMediator::OnRemove() { Dispatch(GamePlayEvent::ShowPlayerDetails); }

/// Destruction waits for the end of the frame: a callback may still open a panel over the dialog.
void ConfirmPanelMediator::Answer(const PanelCallback& callback) {
  // Once an answer has doomed the dialog, a second click in the same frame is ignored, so just one
  // callback runs.
  if (object->IsDoomed()) return;
  if (callback) callback();
  object->Destroy();
}

}  // namespace game
