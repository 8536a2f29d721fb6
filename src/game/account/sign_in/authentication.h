#pragma once

#include "game/account/backend/backend_service.h"

// The three parties of a sign-in, and what they tell each other. The enumerations of events are bridged.

namespace game {

/// A kind of identity, and the name that its provider is bound under. Default is the device itself.
enum class ServiceType { Default, Local, GooglePlay, Facebook, GameCenter, Vendra, Firebase, Twitter, Instagram };

/// From the sign-in module to the game.
enum class AuthenticationEvent {
  Registered,
  LoggedIn,
  Linked,  ///< ServiceType
  Reset,
  Error,
  Logout,  ///< ServiceType
  LoggingIn,
};

/// From a provider, always with its ServiceType.
enum class AuthenticationProviderEvent {
  LoggedIn,
  Logout,
  LoginError,  ///< A sign-in that the player asked for has failed.
  Inited,      ///< It has started, without signing in.
  PhotoLoaded,
};

/// From the account service.
enum class AuthenticationServiceEvent {
  Registered,
  RegisterError,
  LoggedIn,
  LoginError,
  Linked,  ///< ServiceType
  LinkError,
  Reset,
  ResetError,
  AlreadyLinked,     ///< ServiceType
  SwitchUser,        ///< ServiceType
  ProviderRegister,  ///< ServiceType
  LoggedOut,
  AlreadyLoggedIn,
};

/// The preference that a reset leaves at 1, and that keeps providers from signing in unasked.
inline constexpr auto kResettedPreference = "Resetted";

/// An outside service that knows who the player is.
class IAuthenticationProvider {
 public:
  virtual ~IAuthenticationProvider() = default;

  /// Some time later it makes its first report: LoggedIn, Inited or LoginError.
  virtual void Init() = 0;
  virtual void Login() = 0;
  virtual bool Connected() const = 0;
  virtual std::string Username() const = 0;
  virtual std::string UserId() const = 0;
  virtual std::string AccessToken() const = 0;
  /// Does nothing unless it is connected.
  virtual void Logout() = 0;
  virtual ServiceType Type() const = 0;
  /// Of two connected providers, the account logs in with the lower.
  virtual int Priority() const = 0;
  virtual std::string PhotoUrl() const = 0;
  virtual std::string Email() const = 0;
};

/// Keeps the player's account, and answers with an AuthenticationServiceEvent.
class IAuthenticationService {
 public:
  virtual ~IAuthenticationService() = default;

  virtual bool Connected() const = 0;
  virtual std::string UserId() const = 0;
  virtual std::string AccessToken() const = 0;
  virtual bool IsDeviceAccount() const = 0;
  /// The callback may be empty, and may never be called.
  virtual void Logout(ServiceCallback callback) = 0;
  virtual void Link(ServiceType type, const std::string& accessToken, const std::string& photoUrl,
                    const std::string& email, const std::string& userName) = 0;
  virtual void Login(ServiceType type, const std::string& accessToken) = 0;
  virtual void Register(ServiceType type, const std::string& externalId, const std::string& email,
                        const std::string& userName, const std::string& photoUrl) = 0;
  virtual void Reset() = 0;
  virtual void Report(const std::string& errorInfo, const std::string& errorInfo2 = {}) = 0;
};

/// What the sign-in module knows of one provider. The rest it reads from the provider each time.
struct ProviderVo {
  /// Lives as long as the root context.
  IAuthenticationProvider* Service = nullptr;
  /// It has made its first report.
  bool IsInited = false;
  bool IsLinked = false;

  ServiceType Type() const { return Service->Type(); }
  int Priority() const { return Service->Priority(); }
  bool Connected() const { return Service->Connected(); }
  std::string AccessToken() const { return Service->AccessToken(); }
  std::string UserId() const { return Service->UserId(); }
  std::string Username() const { return Service->Username(); }
  std::string PhotoUrl() const { return Service->PhotoUrl(); }
  std::string Email() const { return Service->Email(); }
};

/// The sign-in module's providers, by priority.
using ProviderList = std::vector<std::shared_ptr<ProviderVo>>;

/// The state of things when the account service reported an error.
struct AuthenticationErrorVo {
  AuthenticationServiceEvent ServiceEventType{};
  /// The module's own list, which goes on changing after the error.
  std::shared_ptr<const ProviderList> ModuleState;
  bool Connected = false;
  bool IsDeviceAccount = false;
  std::string UserId;
  std::string DeviceId;
};

/// The one way to sign in.
class IAuthenticationModule {
 public:
  virtual ~IAuthenticationModule() = default;

  /// Waits for every provider's first report, then logs the account in with the best identity there is.
  virtual void Login(std::string deviceId) = 0;
  virtual void Reset() = 0;
  /// Falls back to the device's identity, without an AuthenticationEvent and without telling the account service.
  virtual void DisconnectAllProviders() = 0;
  virtual void Logout(ServiceCallback callback = {}) = 0;
  /// Of the first provider that is linked, connected and has one; else empty.
  virtual std::string PhotoUrl() const = 0;
  virtual const std::optional<AuthenticationErrorVo>& ErrorVo() const = 0;
};

}  // namespace game
