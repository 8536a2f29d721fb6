/*
 * Shows the player's profile and lets the name be edited. The mediator asks for the profile once
 * its listeners are in place, and each successful answer rebuilds the view from hidden to popped
 * in. Sign-in, sign-out and account linking lead back to the same request, so the screen follows
 * the account. An edited name takes a path of its own: the view sends the raw text, and the
 * mediator cleans it, shows it, stores it and syncs it.
 */
#include "game/ui/lobby/profile/profile_screen.h"

#include "game/account/sign_in/authentication.h"
#include "game/core/screen/entry_text.h"
#include "game/model/config/config_model.h"
#include "game/model/player/player_model.h"
#include "game/services/cloud/firebase_sync_service.h"
#include "game/ui/flourish.h"
#include "game/ui/lobby/settings/settings_panel.h"
#include "game/ui/lobby/top_bar/top_bar.h"

namespace game {

REGISTER_COMPONENT(ProfileScreenView);

namespace {

constexpr float kPopSeconds = 0.7f;
constexpr float kPopGapSeconds = 0.15f;

void Hide(const Ref<Object>& element) {
  // GameCenterButton may be left out of the layout, so an empty reference has to be let through.
  if (!element) return;
  Tween::KillAll(element);
  element->SetActive(false);
  // PopIn has to grow the element from nothing when it returns.
  element->SetLocalScale(kZero);
}

void PopIn(const Ref<Object>& element, int turn) {
  element->SetActive(true);
  // Turns are 0.15 seconds apart, so turn 0 starts at once and turn 3 after 0.45 seconds.
  Flourish::PopIn(element, kPopGapSeconds * static_cast<float>(turn), 1, kPopSeconds);
}

}  // namespace

void ProfileCommand::Execute() {
  const PlayerVo& player = *playerModel->Player;
  // The answer is built from the stored player and goes out while Execute is still running, so
  // listeners must already be registered.
  Dispatch(ServerResponseEvent::ProfileSuccess,
           ProfileResponseVo{.ProfileImageUrl = player.PhotoUrl, .UserName = player.Name, .IsEditable = true});
}

void ProfileScreenView::Describe(Fields& fields) {
  fields.Require("Level", Level);
  fields.Require("FakeInputField", FakeInputField);
  fields.Require("ResponseText", ResponseText);
  fields.Require("Xp", Xp);
  fields.Require("UserName", UserName);
  fields("UserIdLabel", UserIdLabel);
  fields("GameCenterButton", GameCenterButton);
  fields.Require("GooglePlayButton", GooglePlayButton);
  fields.Require("EditButton", EditButton);
  fields.Require("ScreenElements", ScreenElements);
  fields.Require("ProfileImage", ProfileImage);
  fields.Operation("OnClickClose", &ProfileScreenView::OnBackKey);
  fields.Operation("OnClickReset", &ProfileScreenView::OnClickReset);
  fields.Operation("OnClickEditButton", &ProfileScreenView::OnClickEditButton);
  // Done only takes the focus away. The name is sent from OnEditEnd.
  fields.Operation("OnClickDone", [this] { FakeInputField->Blur(); });
  fields.Operation("OnEditEnd", &ProfileScreenView::OnEditEnd);
}

void ProfileScreenView::HideElements() {
  for (const Ref<Object>& element : ScreenElements) Hide(element);
  Hide(GameCenterButton);
  Hide(GooglePlayButton);
  ResponseText->object->SetActive(false);
  EditButton->SetActive(false);
}

void ProfileScreenView::ShowElements() {
  int turn = 0;
  for (const Ref<Object>& element : ScreenElements) PopIn(element, turn++);
  // Takes the turn after the last element: with five elements it starts at 0.75 seconds.
  PopIn(GooglePlayButton, turn);
}

void ProfileScreenView::SetProfileData(const std::string& userName, std::string level, float xp) {
  // Hiding first lets the elements pop in afresh on each answer, and also clears a response left
  // from an earlier edit.
  HideElements();
  ShowName(userName);
  Level->text = std::move(level);
  Xp->SetValue(xp);
  EditButton->SetActive(true);
  ShowElements();
}

void ProfileScreenView::SetUserId(const std::string& id) {
  if (!UserIdLabel) return;
  UserIdLabel->text = "ID " + id;
  // An empty id would leave a bare "ID " on the screen, so the label is switched off instead.
  UserIdLabel->object->SetActive(!id.empty());
}

void ProfileScreenView::ShowResponseText(std::string_view text, bool success, const std::string& userName) {
  ShowName(userName);
  ResponseText->object->SetActive(true);
  ResponseText->text = StatusLine(text, success);
}

void ProfileScreenView::ShowName(const std::string& userName) {
  // The placeholder is for display only; the player's stored name stays empty.
  UserName->text = userName.empty() ? model->GetText("NoName") : userName;
}

void ProfileScreenView::OnClickEditButton() {
  FakeInputField->object->SetActive(true);
  FakeInputField->Focus();
}

void ProfileScreenView::OnEditEnd() {
  FakeInputField->object->SetActive(false);
  // The text goes out as typed. Rename does the trimming and cutting.
  Dispatch(ProfileScreenEvent::CheckUserName, FakeInputField->Value());
}

void ProfileScreenMediator::OnRegister() {
  view->HideElements();
  Dispatch(GamePlayEvent::UpdatePlayerDetail, TopBarState());

  Listen(view, ProfileScreenEvent::Close, &ProfileScreenMediator::Close);
  Listen(view, ProfileScreenEvent::Reset, [this] { OfferReset(*localizationService); });
  Listen(view, ProfileScreenEvent::CheckUserName, &ProfileScreenMediator::Rename);
  Listen(ServerResponseEvent::ProfileSuccess, &ProfileScreenMediator::Init);
  Listen(ServerResponseEvent::ProFileFailed, &ProfileScreenMediator::Close);
  ListenToSignIn();

  // Sent only after the listeners above are registered, since an answer given during the dispatch
  // would otherwise be lost.
  Dispatch(BackendEvent::Profile);
  view->SetUserId(firebaseSyncService->Uid());
  SetPhoto();
}

// The loader goes up when a login begins, and AskAgain takes it down however the account change
// ends among the events heard here.
void ProfileScreenMediator::ListenToSignIn() {
  Listen(AuthenticationEvent::LoggingIn, [this] { Dispatch(ScreenEvent::ShowLoader); });
  Listen(AuthenticationEvent::LoggedIn, &ProfileScreenMediator::AskAgain);
  Listen(AuthenticationEvent::Logout, &ProfileScreenMediator::AskAgain);
  Listen(AuthenticationEvent::Linked, [this] {
    // A link also updates the wallet, and that request goes out before the profile is asked for
    // again.
    Dispatch(BackendEvent::UpdateWallet);
    AskAgain();
  });
  Listen(AuthenticationServiceEvent::Linked, &ProfileScreenMediator::AskAgain);
  Listen(AuthenticationServiceEvent::AlreadyLinked, &ProfileScreenMediator::AskAgain);
}

void ProfileScreenMediator::AskAgain() {
  Dispatch(ScreenEvent::HideLoader);
  // A successful answer comes back through Init, which redraws the name, level and progress.
  Dispatch(BackendEvent::Profile);
}

void ProfileScreenMediator::Init(const ProfileResponseVo& profile) {
  const std::string level = std::to_string(playerModel->Player->Level);
  // Only the name comes from the answer. The level and progress are read from the local models.
  view->SetProfileData(profile.UserName, level, configModel->GetCurrentXpPercentage());
  SetPhoto();
}

void ProfileScreenMediator::SetPhoto() {
  // Without a photo the picture stays as it is.
  if (!playerModel->Photo) return;
  view->ProfileImage->sprite = Sprite(playerModel->Photo);
  view->ProfileImage->SetEnabled(true);
}

void ProfileScreenMediator::Rename(const Event& event) {
  // Spaces are trimmed before the cut, so those in front do not use up the length: "  Ann "
  // becomes "Ann". An event that carries no string counts as an empty name.
  const std::string name = CutToCodeUnits(Trimmed(event.TryAs<std::string>().value_or("")), MaxNameLength);
  // A blank entry puts the current name back on show and saves nothing.
  if (name.empty()) return view->ShowResponseText("", true, playerModel->Player->Name);

  // Shows the name as trimmed and cut, so the player sees what will be kept.
  view->ShowResponseText("", true, name);
  // Set before the save and the sync are started, so that neither can pick up the old name.
  playerModel->Player->Name = name;
  Dispatch(BaseGameEvent::SaveGame);
  firebaseSyncService->SyncProfileNow();
}

}  // namespace game
