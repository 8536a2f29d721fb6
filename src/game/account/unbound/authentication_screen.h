/*
 * A login panel in two halves: the view only raises an event, and its mediator hears it and calls
 * the account service.
 */
#pragma once

#include "game/account/sign_in/authentication.h"
#include "game/core/screen/panel.h"
#include "game/core/screen/test_markers.h"

namespace game {

enum class AuthenticationScreenEvent { Login, Logout };

class AuthenticationScreenView : public PanelView, public IntegrationTestable<AuthenticationScreenEvent> {
 public:
  // Published by name as an operation, so a login can be triggered without code that knows this
  // class.
  void Describe(Fields& fields) override { fields.Operation("SendLogin", &AuthenticationScreenView::SendLogin); }
  void SendLogin() { Dispatch(AuthenticationScreenEvent::Login); }
};

/// Logs the account in as this device.
class AuthenticationScreenMediator : public Mediator<AuthenticationScreenView> {
 public:
  void OnRegister() override;

 private:
  void OnLogin();

  Inject<IAuthenticationService> authService;
};

}  // namespace game
