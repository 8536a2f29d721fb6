#include "game/account/sign_in/authentication_module.h"

#include "engine/ioc/context.h"

namespace game {

namespace {

using ProviderEvent = AuthenticationProviderEvent;
using ServiceEvent = AuthenticationServiceEvent;

constexpr std::array kFirstReports{ProviderEvent::LoggedIn, ProviderEvent::LoginError, ProviderEvent::Inited};

/// Access tokens stay out of it.
std::string ToJson(const AuthenticationErrorVo& error) {
  Data::List providers;
  for (const ProviderVo& provider : error.ModuleState) {
    providers.push_back(Data::Map{{"Type", EnumName(provider.Service->Type())},
                                  {"IsInited", provider.IsInited},
                                  {"IsLinked", provider.IsLinked},
                                  {"Connected", provider.Service->Connected()}});
  }
  return Data(Data::Map{{"ServiceEventType", EnumName(error.ServiceEventType)},
                        {"ModuleState", providers},
                        {"Connected", error.Connected},
                        {"IsDeviceAccount", error.IsDeviceAccount},
                        {"UserId", error.UserId},
                        {"DeviceId", error.DeviceId}})
      .Dump();
}

}  // namespace

void AuthenticationModule::Login(std::string deviceId) {
  _deviceId = std::move(deviceId);
  if (!std::exchange(_started, true)) {
    ListenForStart();
    InitProviders();
  } else if (IsAllInited()) {
    LoginInner();
  }
}

void AuthenticationModule::DisconnectAllProviders() {
  SignOutAllBut(std::nullopt);
  _defaultType = ServiceType::Default;
}

std::string AuthenticationModule::PhotoUrl() const {
  for (const ProviderVo& provider : _list) {
    if (!provider.IsInited || !provider.IsLinked || !provider.Service->Connected()) continue;
    if (std::string url = provider.Service->PhotoUrl(); !url.empty()) return url;
  }
  return {};
}

void AuthenticationModule::ListenForStart() {
  for (const ProviderEvent report : kFirstReports) Listen(report, &AuthenticationModule::OnProviderInited);
  Listen(ServiceEvent::LoggedIn, [this] { Dispatch(AuthenticationEvent::LoggedIn); });
  Listen(ServiceEvent::Registered, &AuthenticationModule::OnRegistered);
  Listen(ServiceEvent::AlreadyLoggedIn, &AuthenticationModule::OnRegistered);
  Listen(ServiceEvent::ProviderRegister, &AuthenticationModule::OnProviderRegister);
  Listen(ServiceEvent::Reset, &AuthenticationModule::OnReset);
  for (const ServiceEvent error :
       {ServiceEvent::LinkError, ServiceEvent::LoginError, ServiceEvent::RegisterError, ServiceEvent::ResetError}) {
    Listen(error, [this, error] { OnError(error); });
  }
}

// These are added during the last first report, and so do not hear it: a silent sign-in asks for no link.
void AuthenticationModule::ListenWhenReady() {
  for (const ProviderEvent report : kFirstReports) Unlisten(report);
  Listen(ProviderEvent::LoggedIn, &AuthenticationModule::OnProviderLoggedIn);
  Listen(ServiceEvent::Linked, &AuthenticationModule::OnProviderLinked);
  Listen(ServiceEvent::AlreadyLinked, &AuthenticationModule::OnProviderLinked);
  Listen(ServiceEvent::SwitchUser, &AuthenticationModule::OnSwitchUser);
  Listen(ServiceEvent::LinkError, [this] { Dispatch(AuthenticationEvent::Error); });
  Listen(ProviderEvent::Logout, &AuthenticationModule::OnProviderLogout);
}

void AuthenticationModule::InitProviders() {
  for (const ServiceType type : EnumValues<ServiceType>()) {
    if (auto* provider = context->Find<IAuthenticationProvider>(type)) _list.push_back({provider});
  }
  if (_list.empty()) return LoginInner();

  std::stable_sort(_list.begin(), _list.end(), [](const ProviderVo& a, const ProviderVo& b) {
    return a.Service->Priority() < b.Service->Priority();
  });
  for (const ProviderVo& provider : _list) provider.Service->Init();
}

bool AuthenticationModule::IsAllInited() const {
  return std::all_of(_list.begin(), _list.end(), [](const ProviderVo& provider) { return provider.IsInited; });
}

ProviderVo* AuthenticationModule::Find(std::optional<ServiceType> type) {
  for (ProviderVo& provider : _list) {
    if (provider.Service->Type() == type) return &provider;
  }
  return nullptr;
}

void AuthenticationModule::SetDefault() {
  const auto connected = std::find_if(_list.begin(), _list.end(),
                                      [](const ProviderVo& provider) { return provider.Service->Connected(); });
  _defaultType = connected == _list.end() ? ServiceType::Default : connected->Service->Type();
}

void AuthenticationModule::LoginInner() {
  Dispatch(AuthenticationEvent::LoggingIn);
  const bool asDevice = _defaultType == ServiceType::Default;
  authService->Login(_defaultType, asDevice ? _deviceId : Find(_defaultType)->Service->AccessToken());
}

void AuthenticationModule::LogoutAndLoginAgain() {
  Logout(Callback([this](RequestVo&) {
    SetDefault();
    LoginInner();
  }));
}

void AuthenticationModule::Register(ServiceType type) {
  const IAuthenticationProvider& provider = *Find(type)->Service;
  authService->Register(type, provider.AccessToken(), provider.Email(), provider.Username(), provider.PhotoUrl());
}

void AuthenticationModule::SignOutAllBut(std::optional<ServiceType> spared) {
  _signingOut = true;
  for (ProviderVo& provider : _list) {
    if (provider.Service->Type() == spared) continue;
    provider.IsLinked = false;
    Guarded("Signing out", [&] { provider.Service->Logout(); });
  }
  _signingOut = false;
}

void AuthenticationModule::OnProviderInited(const Event& report) {
  ProviderVo* provider = Find(report.TryAs<ServiceType>());
  if (!provider) return;
  provider->IsInited = true;
  provider->IsLinked = report.key == ProviderEvent::LoggedIn;
  if (!IsAllInited()) return;

  ListenWhenReady();
  SetDefault();
  LoginInner();
}

void AuthenticationModule::OnProviderLoggedIn(const Event& report) {
  if (const auto type = report.TryAs<ServiceType>()) Link(*type);
}

void AuthenticationModule::Link(ServiceType type) {
  const ProviderVo* entry = Find(type);
  if (!entry) return;
  const IAuthenticationProvider& provider = *entry->Service;
  authService->Link(provider.Type(), provider.AccessToken(), provider.PhotoUrl(), provider.Email(),
                    provider.Username());
}

void AuthenticationModule::OnProviderLinked(const Event& report) {
  ProviderVo* provider = Find(report.TryAs<ServiceType>());
  if (!provider) return;
  provider->IsLinked = true;
  Dispatch(AuthenticationEvent::Linked, provider->Service->Type());
}

void AuthenticationModule::OnProviderLogout(const Event& report) {
  const ProviderVo* provider = Find(report.TryAs<ServiceType>());
  if (_signingOut || !provider) return;
  Dispatch(AuthenticationEvent::Logout, provider->Service->Type());
  const bool anyConnected =
      std::any_of(_list.begin(), _list.end(), [](const ProviderVo& other) { return other.Service->Connected(); });
  if (!authService->IsDeviceAccount() && !anyConnected) LogoutAndLoginAgain();
}

void AuthenticationModule::OnProviderRegister(ServiceType type) {
  if (!Find(type)) return;
  SignOutAllBut(type);
  Logout(Callback([this, type](RequestVo&) {
    SetDefault();
    Register(type);
  }));
}

void AuthenticationModule::OnSwitchUser(ServiceType type) {
  SignOutAllBut(type);
  LogoutAndLoginAgain();
}

void AuthenticationModule::OnRegistered() {
  Dispatch(AuthenticationEvent::Registered);
  LoginInner();
}

void AuthenticationModule::OnReset() {
  Dispatch(AuthenticationEvent::Reset);
  if (authService->IsDeviceAccount()) {
    DisconnectAllProviders();
    authService->Register(ServiceType::Default, _deviceId, "", "", "");
    return;
  }
  const ServiceType identity = _defaultType;
  SignOutAllBut(identity);
  SetDefault();
  if (identity != ServiceType::Default) Register(identity);
}

void AuthenticationModule::OnError(AuthenticationServiceEvent error) {
  _errorVo = {error, _list, authService->Connected(), authService->IsDeviceAccount(), authService->UserId(), _deviceId};
  authService->Report(ToJson(*_errorVo));
}

}  // namespace game
