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

bool GooglePlayService::CheckClient(SignIn signIn) {
  if (!CheckConnected(signIn)) return false;
  if (Host().playerIdentity->IsAuthenticated()) return true;
  WarnNotConnected();
  return false;
}

}  // namespace game
