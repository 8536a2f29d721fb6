#pragma once

#include <map>

#include "game/account/sign_in/authentication.h"

namespace game {

class AuthenticationModule : public Service, public IAuthenticationModule {
 public:
  ~AuthenticationModule() override { OnDeconstruct(); }

  void Login(std::string deviceId) override;
  void Reset() override { authService->Reset(); }
  void DisconnectAllProviders() override;
  void Logout(ServiceCallback callback) override { authService->Logout(std::move(callback)); }
  std::string PhotoUrl() const override;
  const std::optional<AuthenticationErrorVo>& ErrorVo() const override { return _errorVo; }

  /// Asks the account service to link that provider's identity. Does nothing for a type that no provider has.
  void Link(ServiceType type);
  static void Log(std::string_view message) { engine::Log::Warning("AuthenticationModule > {}", message); }

 private:
  void ListenForStart();
  void ListenWhenReady();
  void InitProviders();
  bool IsAllInited() const;
  /// Null for a type that no provider has.
  ProviderVo* Find(std::optional<ServiceType> type) const;

  void SetDefault();
  void LoginInner();
  void LogoutAndLoginAgain();
  void Register(ServiceType type);
  void SignOutAllBut(std::optional<ServiceType> spared, bool onlyConnected = false);

  void OnProviderInited(const Event& report);
  void OnServiceLoggedIn();
  void OnProviderLoggedIn(const Event& report);
  void OnProviderLinked(const Event& report);
  void OnProviderLinkError();
  void OnProviderLogout(const Event& report);
  void OnProviderRegister(ServiceType type);
  void OnSwitchUser(ServiceType type);
  void OnRegistered();
  void OnReset();
  void OnError(const Event& report);
  void OnDeconstruct();

  Inject<IAuthenticationService> authService;

  /// Both are made by the first Login, and made anew by one that comes before every provider has reported.
  std::map<ServiceType, std::shared_ptr<ProviderVo>> _maps;
  std::shared_ptr<ProviderList> _list;
  ServiceType _defaultType = ServiceType::Default;
  std::string _deviceId;
  std::optional<AuthenticationErrorVo> _errorVo;
};

}  // namespace game
