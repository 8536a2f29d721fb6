#pragma once

#include "game/account/sign_in/authentication.h"
#include "platform/player_identity.h"

namespace game {

/// Signs the player in to the platform's games service: silently at the start, and later on request.
class GooglePlayAuthService : public Service, public IAuthenticationProvider {
 public:
  void Init() override;
  void Login() override { BeginAuthenticate(true); }
  /// The service itself stays signed in; only this provider forgets.
  void Logout() override;

  bool Connected() const override { return _connected; }
  std::string Username() const override { return _username; }
  std::string UserId() const override { return _userId; }
  std::string AccessToken() const override { return _userId; }
  ServiceType Type() const override { return ServiceType::GooglePlay; }
  int Priority() const override { return 2; }
  std::string PhotoUrl() const override;
  std::string Email() const override { return {}; }

 private:
  Routine DelayedSilentAuthenticate();
  /// Does nothing while connected or while a sign-in runs.
  void BeginAuthenticate(bool manual);
  void OnAuthenticateComplete(platform::SignInStatus status) { OnAuthenticate(status); }
  void OnAuthenticate(platform::SignInStatus status);
  void Connect();
  void Announce(AuthenticationProviderEvent report) { Dispatch(report, Type()); }

  std::string _username;
  std::string _userId;
  bool _connected = false;
  bool _authInProgress = false;
  bool _manualLogin = false;  ///< The player asked for the sign-in that runs.
};

}  // namespace game
