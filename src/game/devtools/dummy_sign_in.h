#pragma once

#include "game/account/sign_in/authentication.h"

// Doubles that answer at once, from fixed values and from switches in the preferences, so that each way through a
// sign-in can be tried by hand. Bind one in place of the real thing; a provider under the name of its type.

namespace engine {
struct Texture;
}

namespace game {

/// What the dummy providers share. Each event carries the provider's type.
class DummyProviderBase : public Service, public IAuthenticationProvider {
 public:
  /// Reads the preference that is named as its type: with "login" in it the provider connects, with "lerror" it
  /// fails, with anything else it stays silent. Without the preference it just starts.
  void Init() override;
  void Login() override;
  void Logout() override;

  bool Connected() const override { return _connected; }
  std::string Username() const override { return _username; }
  std::string UserId() const override { return _userId; }
  std::string AccessToken() const override { return _accessToken; }
  ServiceType Type() const override { return _type; }
  int Priority() const override { return kPriority; }
  std::string PhotoUrl() const override { return _photoUrl; }
  std::string Email() const override { return {}; }
  void SetPhotoUrl(std::string url) { _photoUrl = std::move(url); }

  /// Makes Login fail.
  bool Error = false;

 protected:
  static constexpr int kPriority = 2;

  /// What a Login yields. The token is made up, and opens nothing.
  struct Identity {
    std::string userId;
    std::string accessToken;
  };

  explicit DummyProviderBase(ServiceType type, Identity identity = {}) : _type(type), _identity(std::move(identity)) {}

 private:
  ServiceType _type;
  Identity _identity;
  bool _connected = false;
  std::string _username;
  std::string _userId;
  std::string _accessToken;
  std::string _photoUrl;
};

class DummyFacebookAuthService : public DummyProviderBase {
 public:
  DummyFacebookAuthService() : DummyProviderBase(ServiceType::Facebook, {"310", "sandbox-fake-ticket"}) {}
};

class DummyGooglePlayAuthService : public DummyProviderBase {
 public:
  DummyGooglePlayAuthService() : DummyProviderBase(ServiceType::GooglePlay, {"463", "qmobtelruzinhygcwpv"}) {}
};

class DummyGameCenterAuthService : public DummyProviderBase {
 public:
  DummyGameCenterAuthService() : DummyProviderBase(ServiceType::GameCenter) {}

  std::shared_ptr<Texture> Photo;
};

/// The provider without a switch.
class DummyAuthProvider : public DummyProviderBase {
 public:
  DummyAuthProvider() : DummyProviderBase(ServiceType::Facebook) {}

  void Init() override;
  int Priority() const override { return _priority; }
  void SetPriority(int priority) { _priority = priority; }

  std::shared_ptr<Texture> Photo;

 private:
  int _priority = 0;
};

/// The account service. The preference "Default" names its answers, and "DeviceAccount" makes the account the device's.
class DummyAuthService : public Service, public IAuthenticationService {
 public:
  bool Connected() const override { return _connected; }
  std::string UserId() const override { return {}; }
  std::string AccessToken() const override { return {}; }
  bool IsDeviceAccount() const override { return _isDeviceAccount; }

  /// Heeds "Register", then "LoginError".
  void Login(ServiceType type, const std::string& accessToken) override;
  void Register(ServiceType type, const std::string& externalId, const std::string& email, const std::string& userName,
                const std::string& photoUrl) override;
  /// Heeds "AlreadyLinked", "SwitchUser", "LinkError" and "NotLinked", in this order. Any other switch gets no answer.
  void Link(ServiceType type, const std::string& accessToken, const std::string& photoUrl, const std::string& email,
            const std::string& userName) override;
  void Reset() override;
  /// Never calls back.
  void Logout(ServiceCallback callback) override;
  void Report(const std::string& errorInfo, const std::string& errorInfo2) override;

 private:
  bool _connected = false;
  bool _isDeviceAccount = false;
};

}  // namespace game
