/*
 * Ties a sign-in toggle to its provider: a click becomes a login or a logout, and the provider's
 * reports set the label and the logout button. _busy is held from the click until one of those
 * reports comes back, and clicks in between are dropped.
 */
#include "game/account/toggles/sign_in_toggles.h"

#include "game/core/events/events.h"
#include "game/core/localization/translate.h"

namespace game {

REGISTER_COMPONENT(GooglePlayToggleView);
REGISTER_COMPONENT(GameCenterToggleView);

void SignInToggleView::Describe(Fields& fields) {
  fields("Label", Label);
  fields("TMPLabel", TMPLabel);
  fields.Require("LogoutButton", LogoutButton);
  fields.Operation("OnButtonClick", [this] { Dispatch(_click); });
}

void SignInToggleView::SetKey(std::string key) { object->GetInChildren<Translate>()->SetKey(std::move(key)); }

void GooglePlayToggleMediator::OnRegister() {
  Listen(view, GooglePlayToggleEvent::Click, &GooglePlayToggleMediator::OnClick);
  Listen(AuthenticationProviderEvent::LoggedIn, &GooglePlayToggleMediator::OnLoggedIn);
  Listen(AuthenticationProviderEvent::LoginError, &GooglePlayToggleMediator::OnLoginError);
  Listen(AuthenticationProviderEvent::Logout, &GooglePlayToggleMediator::OnLogout);
  // The provider may have signed in before this toggle appeared, and that report is not repeated,
  // so the first state is read directly.
  ShowSignedIn(authProvider->Connected());
}

void GooglePlayToggleMediator::OnLoggedIn(const Event& report) {
  if (!IsMine(report)) return;
  ShowSignedIn(true);
  _busy = false;
}

void GooglePlayToggleMediator::OnLoginError(const Event& report) {
  if (!IsMine(report)) return;
  Dispatch(ScreenEvent::HideLoader);
  view->SetKey("TryAgain");
  _busy = false;
}

void GooglePlayToggleMediator::OnLogout(const Event& report) {
  if (!IsMine(report)) return;
  ShowSignedIn(false);
  _busy = false;
}

void GooglePlayToggleMediator::OnClick() {
  // The flag is set before the provider is called, because GooglePlayAuthService announces a
  // logout from within Logout. Set afterwards, it would undo the clearing in OnLogout and block
  // further clicks.
  if (std::exchange(_busy, true)) return;
  Dispatch(ScreenEvent::HideLoader);
  if (authProvider->Connected()) return authProvider->Logout();
  view->SetKey("Loging in...");
  authProvider->Login();
}

void GooglePlayToggleMediator::ShowSignedIn(bool signedIn) {
  view->LogoutButton->SetActive(signedIn);
  view->SetKey(signedIn ? "Logout" : "Login");
}

}  // namespace game
