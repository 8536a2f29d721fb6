/*
 * Passes the screen's Login event on to the account service as a login to the default service with
 * the device's id.
 */
#include "game/account/unbound/authentication_screen.h"

#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(AuthenticationScreenView);

void AuthenticationScreenMediator::OnRegister() {
  Listen(view, AuthenticationScreenEvent::Login, &AuthenticationScreenMediator::OnLogin);
}

void AuthenticationScreenMediator::OnLogin() {
  authService->Login(ServiceType::Default, Host().application->Facts().deviceId);
}

}  // namespace game
