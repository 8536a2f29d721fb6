#pragma once

#include "game/core/prelude.h"

namespace game {

class IAuthenticationProvider;

/// Base of the services that work only while the player is signed in to the platform's games service.
class GooglePlayService : public Service {
 protected:
  GooglePlayService();

  enum class SignIn { Leave, Ask };

  /// When the player is not signed in, it warns, and may ask the provider for a sign-in.
  bool CheckConnected(SignIn signIn);
  /// The same, and the service's client must be signed in too.
  bool CheckClient(SignIn signIn);
  static void WarnNotConnected() { Log::Warning("Not connected to Google Play!"); }

 private:
  Inject<IAuthenticationProvider> authService;
};

}  // namespace game
