/*
 * Ties a service to the Google Play sign-in: it checks the provider's connection on request, and
 * at the first Google Play login it lets the derived class keep its client.
 */
#include "game/services/achievements/google_play_service.h"

#include "game/account/sign_in/authentication.h"
#include "platform/host.h"
#include "platform/player_identity.h"

namespace game {

GooglePlayService::GooglePlayService() : authService(ServiceType::GooglePlay) {}

bool GooglePlayService::CheckConnected(SignIn signIn) {
  if (authService->Connected()) return true;
  WarnNotConnected();
  if (signIn == SignIn::Ask) authService->Login();
  return false;
}

bool GooglePlayService::IsClientSignedIn() { return Host().playerIdentity->IsAuthenticated(); }

void GooglePlayService::OnPostConstruct() {
  Listen(AuthenticationProviderEvent::LoggedIn, &GooglePlayService::OnProviderLoggedIn);
}

void GooglePlayService::OnProviderLoggedIn(const Event& report) {
  // A login at another provider, or an event that carries no ServiceType, is ignored and leaves
  // the listener in place.
  if (report.TryAs<ServiceType>() != ServiceType::GooglePlay) return;
  Unlisten(AuthenticationProviderEvent::LoggedIn);
  if (IsClientSignedIn()) KeepClient();
}

}  // namespace game
