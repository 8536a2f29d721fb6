/*
 * Lets the player enter an avatar number, confirm it and send it to the sync service. The panel
 * has two faces, an entry form and a saved number, and ShowState chooses between them. Save leads
 * through validation and a confirmation panel to Submit, whose answer either shows the saved face
 * or an error beside the form. While an answer is pending, SetBusy blocks the form.
 */
#include "game/ui/lobby/settings/badge_panel.h"

#include "game/core/events/lobby_events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/screen/entry_text.h"
#include "game/services/cloud/firebase_sync_service.h"

namespace game {

REGISTER_COMPONENT(BadgePanelView);

namespace {

std::string_view FailureKey(std::string_view code) {
  if (code == "locked") return "BadgeLocked";
  if (code == "denied") return "BadgeAlreadySet";
  // Every other code, including an unknown one, is presented as a network problem.
  return "BadgeNetworkError";
}

}  // namespace

void BadgePanelView::Describe(Fields& fields) {
  CoreView::Describe(fields);
  fields.Require("AvatarIdInput", AvatarIdInput);
  fields.Require("StatusLabel", StatusLabel);
  fields.Require("SavedIdLabel", SavedIdLabel);
  fields.Require("EntryGroup", EntryGroup);
  fields.Require("SavedGroup", SavedGroup);
  fields.Require("SaveButton", SaveButton);
  fields.Operation("OnSaveClick", &BadgePanelView::OnSaveClick);
  fields.Operation("OnCloseClick", &BadgePanelView::OnBackKey);
}

void BadgePanelView::OnSaveClick() { Dispatch(BadgePanelEvent::Save, AvatarIdInput->Value()); }

void BadgePanelView::ShowEntry() {
  EntryGroup->SetActive(true);
  SavedGroup->SetActive(false);
  ShowStatus("", false);
}

void BadgePanelView::ShowSaved(std::string_view info, std::int64_t id) {
  EntryGroup->SetActive(false);
  SavedGroup->SetActive(true);
  SavedIdLabel->text = fmt::format("{} {}", info, id);
}

void BadgePanelView::ShowStatus(std::string_view message, bool isError) {
  // StatusLine takes a success flag, the opposite of isError.
  StatusLabel->text = message.empty() ? "" : StatusLine(message, !isError);
}

void BadgePanelView::SetBusy(bool busy) {
  SaveButton->object->SetActive(!busy);
  AvatarIdInput->interactable = !busy;
}

void BadgePanelMediator::OnRegister() {
  Listen(view, BadgePanelEvent::Save, &BadgePanelMediator::OnSave);
  Listen(view, BadgePanelEvent::Close, [this] { object->Destroy(); });
  Listen(view->AvatarIdInput, ControlEvent::Changed, &BadgePanelMediator::OnInputChanged);
  Dispatch(TrooperRotateEvent::DisableTrooper);

  // The number known so far is shown at once, and the refreshed one replaces it when the service
  // answers.
  ShowState(firebaseSyncService->HasAvatarId(), firebaseSyncService->AvatarId());
  firebaseSyncService->RefreshAvatarId(Callback([this](bool has, std::int64_t id) { ShowState(has, id); }));
}

void BadgePanelMediator::ShowState(bool hasAvatarId, std::int64_t id) {
  if (hasAvatarId) return view->ShowSaved(localizationService->GetText("BadgeSavedInfo"), id);
  view->ShowEntry();
  // Runs the handler by hand because text may already be in the field, and the Save button has to
  // match it from the start.
  OnInputChanged(view->AvatarIdInput->Value());
}

void BadgePanelMediator::ShowError(std::string_view key) { view->ShowStatus(localizationService->GetText(key), true); }

void BadgePanelMediator::OnInputChanged(const std::string& text) {
  // Any edit clears the last error, which spoke of the old text. Only emptiness is checked here;
  // the range waits for Save.
  view->ShowStatus("", false);
  view->SetSaveInteractable(!text.empty());
}

void BadgePanelMediator::OnSave(const std::string& text) {
  if (!IsValidAvatarId(text)) return ShowError("BadgeInvalid");
  // The check above has already parsed the text, so the result is known to hold a value.
  const std::int64_t id = *ParseWholeNumber(text);
  const auto question = std::make_shared<ConfirmPanelVo>();
  question->Description = localizationService->GetText("BadgeConfirm", id);
  question->NotCancellable = true;
  // The number is captured by value, so the player confirms and sends exactly what the question
  // showed, whatever the field holds by then.
  question->OnConfirm = Callback([this, id] { Submit(id); });
  question->OnCancel = [] {};
  OpenPanel(question);
}

bool BadgePanelMediator::IsValidAvatarId(std::string_view text) {
  const auto id = ParseWholeNumber(text);
  // Both limits are allowed, and text that is not a whole number fails before they are compared.
  return id && *id >= AvatarIdMin && *id <= AvatarIdMax;
}

void BadgePanelMediator::Submit(std::int64_t id) {
  const auto onAnswer = [this, id](bool success, const std::string& code) {
    view->SetBusy(false);
    success ? ShowState(true, id) : ShowError(FailureKey(code));
  };
  // Comes before the request, so that even an immediate answer would find the form blocked and
  // release it, rather than leave it blocked afterwards.
  view->SetBusy(true);
  firebaseSyncService->SubmitAvatarId(id, Callback(onAnswer));
}

}  // namespace game
