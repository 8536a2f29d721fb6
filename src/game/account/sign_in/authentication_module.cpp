/*
 * Steers the sign-in by events between the providers, the account service and the game. Login
 * builds the provider list, starts each provider and waits until all have reported once; then the
 * listeners are exchanged and the account logs in with the best connected identity, or as the
 * device. Later reports link, switch, register or log out from there. _list and _maps hold the
 * same entries, one for order and one for lookup, and _defaultType is the identity that the next
 * LoginInner uses.
 */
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
  // A null ModuleState is written as an empty list.
  for (const auto& provider : error.ModuleState ? *error.ModuleState : ProviderList()) {
    providers.push_back(Data::Map{{"Type", EnumName(provider->Type())},
                                  {"IsInited", provider->IsInited},
                                  {"IsLinked", provider->IsLinked},
                                  {"Connected", provider->Connected()}});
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
  // Once the start is over, a further Login goes straight to the service with _defaultType as it
  // stands. An empty list counts as all reported, so it takes this path too.
  if (_list && IsAllInited()) return LoginInner();
  ListenForStart();
  InitProviders();
}

void AuthenticationModule::DisconnectAllProviders() {
  if (!_list) return;
  SignOutAllBut(std::nullopt, true);
  _defaultType = ServiceType::Default;
}

std::string AuthenticationModule::PhotoUrl() const {
  for (const auto& provider : _list ? *_list : ProviderList()) {
    if (!provider->IsInited || !provider->IsLinked || !provider->Connected()) continue;
    if (std::string url = provider->PhotoUrl(); !url.empty()) return url;
  }
  return {};
}

// A Login before every provider has reported puts these in place again. Each goes first, for a report heard twice
// would be answered twice; until the start is over no other listener of the module shares their keys.
void AuthenticationModule::ListenForStart() {
  const auto listen = [this](EventKey key, auto handler) {
    Unlisten(key);
    Listen(key, handler);
  };
  for (const ProviderEvent report : kFirstReports) listen(report, &AuthenticationModule::OnProviderInited);
  listen(ServiceEvent::LoggedIn, &AuthenticationModule::OnServiceLoggedIn);
  listen(ServiceEvent::Registered, &AuthenticationModule::OnRegistered);
  listen(ServiceEvent::AlreadyLoggedIn, &AuthenticationModule::OnRegistered);
  listen(ServiceEvent::ProviderRegister, &AuthenticationModule::OnProviderRegister);
  listen(ServiceEvent::Reset, &AuthenticationModule::OnReset);
  for (const ServiceEvent error :
       {ServiceEvent::LinkError, ServiceEvent::LoginError, ServiceEvent::RegisterError, ServiceEvent::ResetError}) {
    listen(error, &AuthenticationModule::OnError);
  }
}

// These are added during the last first report, and so do not hear it: a silent sign-in asks for no link.
void AuthenticationModule::ListenWhenReady() {
  // LoggedIn changes its meaning here: until now it was a first report, from now on it asks for a
  // link. With the old listener left in place, a later sign-in would also run the login again.
  for (const ProviderEvent report : kFirstReports) Unlisten(report);
  Listen(ProviderEvent::LoggedIn, &AuthenticationModule::OnProviderLoggedIn);
  Listen(ServiceEvent::Linked, &AuthenticationModule::OnProviderLinked);
  Listen(ServiceEvent::AlreadyLinked, &AuthenticationModule::OnProviderLinked);
  Listen(ServiceEvent::SwitchUser, &AuthenticationModule::OnSwitchUser);
  // OnError keeps listening for LinkError as well, so a failed link is both recorded and passed to
  // the game as Error.
  Listen(ServiceEvent::LinkError, &AuthenticationModule::OnProviderLinkError);
  Listen(ProviderEvent::Logout, &AuthenticationModule::OnProviderLogout);
}

void AuthenticationModule::InitProviders() {
  _maps.clear();
  _list = std::make_shared<ProviderList>();
  for (const ServiceType type : EnumValues<ServiceType>()) {
    auto* provider = context->Find<IAuthenticationProvider>(type);
    if (!provider) continue;
    const auto entry = std::make_shared<ProviderVo>(ProviderVo{provider});
    _maps[entry->Type()] = entry;
    _list->push_back(entry);
  }
  // With no provider there is no report to wait for, so the login starts at once.
  if (_list->empty()) return LoginInner();

  std::stable_sort(_list->begin(), _list->end(),
                   [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
  // All entries are in the list before the first Init, because IsAllInited judges the list as it
  // stands and a shorter one would pass too early.
  for (const auto& provider : *_list) provider->Service->Init();
}

bool AuthenticationModule::IsAllInited() const {
  return std::all_of(_list->begin(), _list->end(), [](const auto& provider) { return provider->IsInited; });
}

ProviderVo* AuthenticationModule::Find(std::optional<ServiceType> type) const {
  // An event that carries no ServiceType arrives here as an empty optional and ends as null, which
  // the handlers take as nothing to do.
  const auto found = type ? _maps.find(*type) : _maps.end();
  return found == _maps.end() ? nullptr : found->second.get();
}

void AuthenticationModule::SetDefault() {
  // The list is sorted by priority, so the first connected entry is the best one: with 1
  // disconnected and 2 and 5 connected, 2 is taken.
  const auto connected =
      std::find_if(_list->begin(), _list->end(), [](const auto& provider) { return provider->Connected(); });
  _defaultType = connected == _list->end() ? ServiceType::Default : (*connected)->Type();
}

void AuthenticationModule::LoginInner() {
  Dispatch(AuthenticationEvent::LoggingIn);
  const bool asDevice = _defaultType == ServiceType::Default;
  // Find's result is used without a null test, so _defaultType must be Default or a type that has
  // an entry. SetDefault keeps to this by taking it from the list.
  authService->Login(_defaultType, asDevice ? _deviceId : Find(_defaultType)->AccessToken());
}

void AuthenticationModule::LogoutAndLoginAgain() {
  // The identity is chosen inside the callback, from the providers connected at that moment. A
  // service that never calls back gets no new login.
  Logout(Callback([this](RequestVo&) {
    SetDefault();
    LoginInner();
  }));
}

void AuthenticationModule::Register(ServiceType type) {
  // The type must have an entry, for the result is dereferenced directly.
  const ProviderVo& provider = *Find(type);
  authService->Register(type, provider.AccessToken(), provider.Email(), provider.Username(), provider.PhotoUrl());
}

// The reports of these sign-outs do not reach OnProviderLogout.
void AuthenticationModule::SignOutAllBut(std::optional<ServiceType> spared, bool onlyConnected) {
  // If these reports were heard, the last connected provider to leave could start
  // LogoutAndLoginAgain in the middle of the loop.
  Unlisten(ProviderEvent::Logout);
  for (const auto& provider : *_list) {
    // An empty optional equals no type, so nobody is spared then. The link mark below is cleared
    // even for a provider that onlyConnected leaves alone.
    if (provider->Type() == spared) continue;
    provider->IsLinked = false;
    if (!onlyConnected || provider->Connected()) provider->Service->Logout();
  }
  Listen(ProviderEvent::Logout, &AuthenticationModule::OnProviderLogout);
}

void AuthenticationModule::OnProviderInited(const Event& report) {
  ProviderVo* provider = Find(report.TryAs<ServiceType>());
  if (!provider) return;
  provider->IsInited = true;
  provider->IsLinked = report.key == ProviderEvent::LoggedIn;
  // Of three providers, the first two to report stop here and the third goes on to the login.
  if (!IsAllInited()) return;

  // The order matters: the service may answer within Login, so the later listeners must be in
  // place first, and LoginInner uses the identity that SetDefault picks.
  ListenWhenReady();
  SetDefault();
  LoginInner();
}

void AuthenticationModule::OnServiceLoggedIn() { Dispatch(AuthenticationEvent::LoggedIn); }

void AuthenticationModule::OnProviderLoggedIn(const Event& report) {
  if (const auto type = report.TryAs<ServiceType>()) Link(*type);
}

void AuthenticationModule::Link(ServiceType type) {
  const ProviderVo* entry = Find(type);
  if (!entry) return;
  authService->Link(type, entry->AccessToken(), entry->PhotoUrl(), entry->Email(), entry->Username());
}

void AuthenticationModule::OnProviderLinked(const Event& report) {
  ProviderVo* provider = Find(report.TryAs<ServiceType>());
  if (!provider) return;
  provider->IsLinked = true;
  Dispatch(AuthenticationEvent::Linked, provider->Type());
}

void AuthenticationModule::OnProviderLinkError() { Dispatch(AuthenticationEvent::Error); }

void AuthenticationModule::OnProviderLogout(const Event& report) {
  const ProviderVo* provider = Find(report.TryAs<ServiceType>());
  if (!provider) return;
  Dispatch(AuthenticationEvent::Logout, provider->Type());
  // A device account does not hang on a provider. Any other account stays logged in while one
  // provider is still connected, and logs in anew when the last has gone.
  if (authService->IsDeviceAccount()) return;
  const bool anyConnected =
      std::any_of(_list->begin(), _list->end(), [](const auto& other) { return other->Connected(); });
  if (!anyConnected) LogoutAndLoginAgain();
}

void AuthenticationModule::OnProviderRegister(ServiceType type) {
  if (type == ServiceType::Default) return;
  SignOutAllBut(type);
  Logout(Callback([this, type](RequestVo&) {
    // The other providers are signed out by now, so SetDefault finds this type if it is still
    // connected, and the login that follows the registration uses it.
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
  // Registering does not end in a login by itself, so one is asked for here with the current
  // identity.
  LoginInner();
}

void AuthenticationModule::OnReset() {
  Dispatch(AuthenticationEvent::Reset);
  const bool deviceAccount = authService->IsDeviceAccount();
  // The identity is kept aside because SetDefault below may replace _defaultType. An account that
  // is not the device's but has Default as its identity spares no provider and registers nothing.
  const ServiceType identity = deviceAccount ? ServiceType::Default : _defaultType;
  SignOutAllBut(deviceAccount ? std::nullopt : std::optional(_defaultType));
  SetDefault();
  if (deviceAccount) {
    _defaultType = ServiceType::Default;
    authService->Register(ServiceType::Default, _deviceId, "", "", "");
  } else if (identity != ServiceType::Default) {
    Register(identity);
  }
}

void AuthenticationModule::OnError(const Event& report) {
  // One handler serves four errors, so the key tells which came. The cast holds only while this is
  // bound to AuthenticationServiceEvent keys alone.
  const auto error = static_cast<AuthenticationServiceEvent>(report.key.value);
  _errorVo = {error, _list, authService->Connected(), authService->IsDeviceAccount(), authService->UserId(), _deviceId};
  authService->Report(ToJson(*_errorVo));
}

// Its listeners go with it.
void AuthenticationModule::OnDeconstruct() { engine::Log::Info("AuthenticationModel > Deconstruct"); }

}  // namespace game
