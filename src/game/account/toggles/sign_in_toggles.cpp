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
  OnReport(AuthenticationProviderEvent::LoggedIn, [this] { ShowSignedIn(true); });
  OnReport(AuthenticationProviderEvent::Logout, [this] { ShowSignedIn(false); });
  OnReport(AuthenticationProviderEvent::LoginError, [this] {
    Dispatch(ScreenEvent::HideLoader);
    view->SetKey("TryAgain");
  });
  ShowSignedIn(authProvider->Connected());
}

void GooglePlayToggleMediator::OnReport(AuthenticationProviderEvent report, std::function<void()> reaction) {
  Listen(report, [this, reaction](const Event& event) {
    if (event.TryAs<ServiceType>() != ServiceType::GooglePlay) return;
    reaction();
    _busy = false;
  });
}

void GooglePlayToggleMediator::OnClick() {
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
