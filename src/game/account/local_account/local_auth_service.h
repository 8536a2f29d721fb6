#pragma once

#include "game/account/sign_in/authentication.h"

namespace game {

class IPlayerModel;
class ISaveService;

/// The account lives on the device: logging in loads the save, and registering makes a new player. Whichever identity
/// is offered, it is the same account.
class LocalAuthService : public Service, public IAuthenticationService {
 public:
  bool Connected() const override { return false; }
  std::string UserId() const override { return {}; }
  std::string AccessToken() const override { return {}; }
  bool IsDeviceAccount() const override { return false; }

  void Login(ServiceType, const std::string&) override { LocalLogin(); }
  void Register(ServiceType, const std::string&, const std::string&, const std::string&, const std::string&) override {
    LocalLogin();
  }
  void Link(ServiceType type, const std::string& accessToken, const std::string& photoUrl, const std::string& email,
            const std::string& userName) override;
  void Logout(ServiceCallback) override {}
  void Reset() override;
  void Report(const std::string&, const std::string&) override {}

 protected:
  static constexpr auto kRegisteredPreference = "Registered";

  void LocalLogin();
  /// Whether a player has been made on this device. While a save exists it counts as yes whatever the flag holds, and a
  /// flag that is missing, 0 or no number is mended.
  bool IsRegistered();

  Inject<IPlayerModel> playerModel;

 private:
  void RegisterNewPlayer();

  Inject<ISaveService> saveService;
};

}  // namespace game
