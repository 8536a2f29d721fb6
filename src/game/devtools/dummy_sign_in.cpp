/*
 * Answers sign-in calls at once with events, mostly chosen by words in the preferences. Providers
 * look under the name of their own type, the account service under "Default". A provider's
 * connected flag gates its events: Init and Login send nothing once it is set, and Logout sends
 * nothing until it is.
 */
#include "game/devtools/dummy_sign_in.h"

#include "game/services/unbound/friends_service.h"
#include "platform/host.h"

namespace game {

namespace {

bool HasSwitch(ServiceType type) { return Host().preferences->HasKey(EnumName(type)); }

// Finds the word anywhere in the text and minds its case, so "Login" doesn't count as "login".
bool SwitchSays(ServiceType type, std::string_view word) {
  return Host().preferences->GetString(EnumName(type)).find(word) != std::string::npos;
}

}  // namespace

void DummyProviderBase::Init() {
  if (_connected) return;
  if (!HasSwitch(_type)) {
    Dispatch(AuthenticationProviderEvent::Inited, _type);
  } else if (SwitchSays(_type, "login")) {
    // Sets no name, id or token; Login is what fills them.
    _connected = true;
    Dispatch(AuthenticationProviderEvent::LoggedIn, _type);
  } else if (SwitchSays(_type, "lerror")) {
    Dispatch(AuthenticationProviderEvent::LoginError, _type);
  }
}

void DummyProviderBase::Login() {
  if (_connected) return;
  if (Error) return Dispatch(AuthenticationProviderEvent::LoginError, _type);
  _userId = _identity.userId;
  _accessToken = _identity.accessToken;
  _connected = true;
  _username = PlaceholderName();
  Dispatch(AuthenticationProviderEvent::LoggedIn, _type);
}

void DummyProviderBase::Logout() {
  // Clears the flag and yields its old value in one step, so a second Logout sends no event.
  if (!std::exchange(_connected, false)) return;
  _username.clear();
  Dispatch(AuthenticationProviderEvent::Logout, _type);
}

void DummyAuthProvider::Init() {
  // Replaces whatever SetPriority gave before, so a different priority has to be set after Init.
  _priority = kPriority;
  if (!Connected()) Dispatch(AuthenticationProviderEvent::Inited, Type());
}

void DummyAuthService::Login(ServiceType type, const std::string&) {
  Log::Info("{}", EnumName(type));
  Log::Info("AuthService > Login ");
  _connected = true;
  _isDeviceAccount = Host().preferences->HasKey("DeviceAccount");
  if (SwitchSays(ServiceType::Default, "Register")) return Register(type, {}, {}, {}, {});
  const bool fails = SwitchSays(ServiceType::Default, "LoginError");
  Dispatch(fails ? AuthenticationServiceEvent::LoginError : AuthenticationServiceEvent::LoggedIn);
}

void DummyAuthService::Register(ServiceType, const std::string&, const std::string&, const std::string&,
                                const std::string&) {
  // Removes the switch, so a "Register" in it serves for one Login, and a Link that follows is
  // answered with Linked.
  Host().preferences->DeleteKey(EnumName(ServiceType::Default));
  Log::Info("AuthService > Register");
  _isDeviceAccount = true;
  Dispatch(AuthenticationServiceEvent::Registered);
}

void DummyAuthService::Link(ServiceType type, const std::string&, const std::string&, const std::string& email,
                            const std::string& userName) {
  constexpr std::pair<std::string_view, AuthenticationServiceEvent> kAnswers[] = {
      {"AlreadyLinked", AuthenticationServiceEvent::AlreadyLinked},
      {"SwitchUser", AuthenticationServiceEvent::SwitchUser},
      {"LinkError", AuthenticationServiceEvent::LinkError},
      {"NotLinked", AuthenticationServiceEvent::ProviderRegister},
  };
  Log::Info("AuthService > Link {}{}{}", EnumName(type), email, userName);
  if (!HasSwitch(ServiceType::Default)) return Dispatch(AuthenticationServiceEvent::Linked, type);
  // The first word of the table that occurs in the switch wins: "LinkError SwitchUser" is answered
  // with SwitchUser.
  for (const auto& [word, answer] : kAnswers) {
    if (SwitchSays(ServiceType::Default, word)) return Dispatch(answer, type);
  }
}

void DummyAuthService::Reset() {
  Log::Info("AuthService > Reset");
  Dispatch(AuthenticationServiceEvent::Reset);
}

void DummyAuthService::Logout(ServiceCallback) { Log::Info("AuthService > Logout"); }

void DummyAuthService::Report(const std::string& errorInfo, const std::string& errorInfo2) {
  if (errorInfo2.empty()) Log::Info("{}", errorInfo);
}

}  // namespace game
