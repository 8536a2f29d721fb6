/*
 * Carries a sign-in from request to report: BeginAuthenticate starts it on the platform's client,
 * OnAuthenticate judges the status, and Connect records the identity and announces LoggedIn. Init
 * leads to one delayed silent attempt, while Login asks for a manual one. Both go through the same
 * two flags, so a second attempt cannot start while one runs or once connected.
 */
#include "game/account/play_games/google_play_auth_service.h"

#include "platform/host.h"

namespace game {

namespace {

constexpr auto kSignedInPreference = "Assets.Scripts.Service.Authentication.Impl.GooglePlayAuthService";
constexpr float kSilentSignInDelay = 0.5f;

platform::IPlayerIdentity& Client() { return *Host().playerIdentity; }

}  // namespace

void GooglePlayAuthService::Init() {
  Client().Activate();
  Start(DelayedSilentAuthenticate());
}

void GooglePlayAuthService::Logout() {
  if (!_connected) return;
  // The state is cleared before the report goes out, because the sign-in module asks Connected()
  // when it hears of a logout.
  _connected = false;
  _username = "None";
  _userId.clear();
  Host().preferences->DeleteKey(kSignedInPreference);
  Announce(AuthenticationProviderEvent::Logout);
}

std::string GooglePlayAuthService::PhotoUrl() const {
  try {
    return _connected ? Client().ImageUrl() : std::string();
  } catch (const std::exception& error) {
    Log::Warning("GooglePlayAuthService.GetUserImageUrl failed: {}", error.what());
    return {};
  }
}

Routine GooglePlayAuthService::DelayedSilentAuthenticate() {
  co_await NextFrame();
  co_await Seconds(kSilentSignInDelay);
  if (Host().preferences->GetInt(kResettedPreference) == 1) {
    // The sign-in module waits for a first report from every provider, so skipping the attempt
    // must still be announced.
    Announce(AuthenticationProviderEvent::Inited);
  } else {
    BeginAuthenticate(false);
  }
}

void GooglePlayAuthService::BeginAuthenticate(bool manual) {
  if (_connected || _authInProgress) return;
  _authInProgress = true;
  _manualLogin = manual;
  const auto done = Callback([this](platform::SignInStatus status) { OnAuthenticateComplete(status); });
  manual ? Client().ManuallyAuthenticate(done) : Client().Authenticate(done);
}

void GooglePlayAuthService::OnAuthenticate(platform::SignInStatus status) {
  _authInProgress = false;
  // Reading the mark also clears it, so a manual attempt that fails reports LoginError and a
  // silent one Inited.
  const auto failure = std::exchange(_manualLogin, false) ? AuthenticationProviderEvent::LoginError
                                                          : AuthenticationProviderEvent::Inited;
  if (status != platform::SignInStatus::Success) return Announce(failure);
  try {
    Connect();
  } catch (const std::exception& error) {
    Log::Warning("GooglePlayAuthService success callback failed: {}", error.what());
    // Connect sets the flag before it asks the client for the name and id, so an exception from
    // there has to take it back.
    _connected = false;
    Announce(failure);
  }
}

void GooglePlayAuthService::Connect() {
  _connected = true;
  _username = Client().DisplayName();
  _userId = Client().PlayerId();
  Host().preferences->SetInt(kSignedInPreference, 1);
  Announce(AuthenticationProviderEvent::LoggedIn);
}

}  // namespace game
