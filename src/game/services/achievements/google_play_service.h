#pragma once

#include "game/core/prelude.h"

namespace game {

class IAuthenticationProvider;

/// Base of the services that work only while the player is signed in to the platform's games service. At the
/// provider's first sign-in it keeps the games service's client, if that is signed in too.
class GooglePlayService : public Service {
 public:
  void OnPostConstruct() override;

 protected:
  GooglePlayService();

  enum class SignIn { Leave, Ask };

  /// When the player is not signed in, it warns, and may ask the provider for a sign-in.
  bool CheckConnected(SignIn signIn);
  static bool IsClientSignedIn();
  static void WarnNotConnected() { Log::Warning("Not connected to Google Play!"); }

 private:
  void OnProviderLoggedIn(const Event& report);
  /// Keeps the client that the service asks.
  virtual void KeepClient() {}

  Inject<IAuthenticationProvider> authService;
};

}  // namespace game
