#include "game/account/sign_in/authentication_module.h"
#include "game/account/unbound/authentication_screen.h"
#include "game/account/unbound/downloading_auth_service.h"
#include "game/account/unbound/protocol_records.h"
#include "game/core/localization/translate.h"
#include "game/model/player/player_model.h"
#include "game/model/save/save_service.h"
#include "platform/desktop/stand_ins/identity_stand_in.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using platform::SignInStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class SignInTest : public GameTest {
 protected:
  SignInTest() { Boot(); }

  // The provider is looked up anew at each call, so tests can go on using it after they launch or
  // boot the game again.
  static IAuthenticationProvider& Provider() { return *Inject<IAuthenticationProvider>(ServiceType::GooglePlay); }
  // Gives the translation key and not the text on screen, so the checks do not depend on the
  // language.
  static std::string ToggleKey() { return FindObject("GooglePlayToggle")->GetInChildren<Translate>()->Key; }
  void Click() { FindObject("GooglePlayToggle")->Get<View>()->Invoke("OnButtonClick"); }
  // Ends the sign-in that is under way, then runs two frames so that the game has acted on the
  // status before the caller checks anything.
  void Answer(SignInStatus status) {
    Desktop().Identity().End(status);
    Frames(2);
  }
};

TEST_F(SignInTest, TheToggleSignsInLinksTheAccountAndSignsOut) {
  const auto& linked = Watch(AuthenticationEvent::Linked);
  const auto& loggedOut = Watch(AuthenticationEvent::Logout);
  const auto& pictures = Watch(BackendEvent::ChangeProfileImage);
  Drive("open SettingsSampler\ntap GameCenterToggle");
  // The Game Center toggle must not bring up the Google sign-in.
  EXPECT_FALSE(Desktop().Identity().IsOnScreen());

  Drive("tap GooglePlayToggle");
  EXPECT_EQ(ToggleKey(), "Loging in...");
  Answer(SignInStatus::Canceled);
  EXPECT_EQ(ToggleKey(), "TryAgain");

  // The second click comes while the first sign-in still waits for its answer. It must neither
  // start another nor undo the first, which the counts of one below confirm.
  Click();
  Click();
  Answer(SignInStatus::Success);
  EXPECT_EQ(ToggleKey(), "Logout");
  EXPECT_TRUE(FindObject("LogoutButton"));
  EXPECT_EQ(linked.size(), 1u);
  EXPECT_EQ(pictures.size(), 1u);
  EXPECT_NE(Provider().Username(), "");
  EXPECT_EQ(Get<ISaveService>().GetData().Player->Name, Provider().Username());

  // Signing out needs no Answer: the key, the event and the emptied token are checked straight
  // after the click, with no frame between.
  Click();
  EXPECT_EQ(ToggleKey(), "Login");
  EXPECT_EQ(loggedOut.size(), 1u);
  EXPECT_EQ(Provider().AccessToken(), "");
}

TEST_F(SignInTest, LaterLaunchesSignInSilentlyUntilAReset) {
  Provider().Login();
  Answer(SignInStatus::Success);
  Launch();
  // The events are watched from after the launch, so the link made by the first sign-in is not
  // among them. The silent sign-in connects the provider without announcing a new link.
  const auto& linked = Watch(AuthenticationEvent::Linked);
  const auto& loggedOut = Watch(AuthenticationEvent::Logout);
  Drive("until LobbyScreen");
  EXPECT_TRUE(Provider().Connected());
  EXPECT_TRUE(linked.empty());

  // A reset disconnects the provider without a Logout event, and the boot that follows shows that
  // the silent sign-in is not taken up again.
  Dispatch(SystemEvent::ResetUser);
  EXPECT_FALSE(Provider().Connected());
  EXPECT_TRUE(loggedOut.empty());
  Frames();
  Boot();
  EXPECT_FALSE(Provider().Connected());
}

TEST_F(SignInTest, ProtocolRecordsFillInWhatTheDeviceKnows) {
  // The id is stored as a number and the record carries it as text, so 7 comes back as "7".
  Host().preferences->SetInt("UserId", 7);
  const ReportVo report(ErrorCode::UserError, ErrorSource::Login, "request", {});
  EXPECT_EQ(std::pair(report.UserId, report.ConnectWithFacebook), std::pair(std::string("7"), 0));
  EXPECT_EQ(report.DeviceId, Host().application->Facts().deviceId);
  EXPECT_EQ(LinkRequestVo{LoginType::GOOGLE}.DeviceId, report.DeviceId);
  // A record made without arguments stays blank, unlike the one above, whose constructor fills in
  // the device.
  EXPECT_EQ(ReportVo().DeviceId, "");
}

TEST_F(SignInTest, TheSignInScreenLogsTheDeviceIn) {
  // The mediator is mapped before the view is created, so that it is in place to hear SendLogin
  // once the frames have run.
  Context::Root()->Mediate<AuthenticationScreenView, AuthenticationScreenMediator>();
  const auto screen = Object::Create("SignIn")->Add<AuthenticationScreenView>();
  Frames();
  const auto& logins = Watch(AuthenticationEvent::LoggedIn);
  screen->SendLogin();
  EXPECT_EQ(logins.size(), 1u);
}

TEST_F(SignInTest, TheBackendStubAnswersWithinTheCall) {
  // A refused link carries the same code 100 as a successful download, so success cannot be told
  // from the code alone.
  const std::tuple<const char*, bool, int> cases[] = {
      {"downloadData", true, 100}, {"link", false, 100}, {"login", false, 500}};
  for (const auto& [command, success, code] : cases) {
    GenericResponseVo answer;
    const auto request = std::make_shared<RequestVo>(
        RequestVo{.Command = command, .Callback = [&](RequestVo& called) { answer = called.Response; }});
    // No frame runs after this, so the checks hold only if the callback was called before Request
    // returned. The caller's own request must carry the same response as the one handed to the
    // callback.
    Get<IBackendService>().Request(request);
    EXPECT_EQ(std::pair(answer.success, answer.responseCode), std::pair(success, code)) << command;
    EXPECT_EQ(std::pair(request->Response.success, request->Response.responseCode), std::pair(success, code));
    EXPECT_FALSE(request->Response.entity);
  }
}

// Keeps a request instead of answering it, so a test decides when the answer comes, or that none
// does. There is one slot: a new request replaces the one before, and Answer needs a request to be
// held.
struct HeldBackend : DummyBackendService {
  void Request(std::shared_ptr<RequestVo> request) override { held = std::move(request); }
  void Answer(std::string json) {
    held->Response = {.success = true, .entity = std::move(json)};
    held->Callback(*held);
  }

  std::shared_ptr<RequestVo> held;
};

TEST_F(SignInTest, ADownloadReplacesThePlayerOnlyWhenItBringsOne) {
  const auto backend = std::make_shared<HeldBackend>();
  // The held backend is bound before the service is first fetched, so that the service sends its
  // requests there.
  Context::Root()->BindInstance<IBackendService>(backend);
  Context::Root()->Bind<DownloadingAuthService, DownloadingAuthService>();
  auto& account = Get<DownloadingAuthService>();
  const auto& logins = Watch(AuthenticationEvent::LoggedIn);
  // Returns a copy of the player as stored at the moment of the call, so each check sees the
  // latest state.
  const auto stored = [] { return *Get<ISaveService>().GetData().Player; };

  account.RequestDownloadData(ServiceType::GooglePlay, "token");
  EXPECT_THAT(backend->held->Data, HasSubstr(R"("Type":3,"ExternalId":"token")"));
  // Nobody answers the first request. Once the wait has run out, the player is logged in all the
  // same.
  Pass(5.1);
  EXPECT_EQ(logins.size(), 1u);

  account.RequestDownloadData(ServiceType::Default, "");
  // An answer without UserData is reported as an error and leaves the stored player with the four
  // results he had.
  backend->Answer("{}");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("UserData")));
  EXPECT_EQ(stored().Results.size(), 4u);

  account.RequestDownloadData(ServiceType::Default, "");
  backend->Answer(R"({"SettingsData": {"Language": "ar"}, "UserData": {"Name": "Far", "Results": [{"LevelId": 1}],
      "Wallet": {"GroupList": [{"CurrencyType": 2, "Amount": 9}]}, "Achievements": {"achievement2": 1}}})");
  Pass(6);
  // One login for each request: the unanswered one, the empty answer and the full one. The long
  // pass before this shows that no timeout adds another after an answer.
  EXPECT_EQ(logins.size(), 3u);
  EXPECT_EQ(stored().Name, "Far");
  EXPECT_EQ(stored().Wallet.GroupList.at(0)->CurrencyType, CurrencyType::Medal);
  EXPECT_EQ(stored().Achievements->Get("achievement2"), AchievementState::Completed);
  EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), "ar");
}

// The module between parties that do what the device's own never do.

struct ScriptedProvider : IAuthenticationProvider {
  // A provider that reports at once and within the call. Its token and photo carry its priority,
  // so "token1" in an expectation tells which provider the module chose.
  ScriptedProvider(ServiceType type, int priority) : type(type), priority(priority) {}

  void Init() override { ++inits; }
  void Login() override { Report(AuthenticationProviderEvent::LoggedIn); }
  // Signing out twice reports once, because nothing is dispatched when the provider is not
  // connected.
  void Logout() override {
    if (connected) Report(AuthenticationProviderEvent::Logout);
  }
  void Report(AuthenticationProviderEvent report) {
    // The state is set before the dispatch, so a listener that asks Connected sees the new one.
    // Inited leaves the provider disconnected, as does any report but LoggedIn.
    connected = report == AuthenticationProviderEvent::LoggedIn;
    Context::Root()->Dispatch(report, type);
  }
  bool Connected() const override { return connected; }
  std::string Username() const override { return {}; }
  std::string UserId() const override { return {}; }
  std::string AccessToken() const override { return fmt::format("token{}", priority); }
  ServiceType Type() const override { return type; }
  int Priority() const override { return priority; }
  std::string PhotoUrl() const override { return fmt::format("photo{}", priority); }
  std::string Email() const override { return {}; }

  ServiceType type;
  int priority;
  bool connected = false;
  int inits = 0;
};

struct RecordingAccount : IAuthenticationService {
  using Text = const std::string&;

  bool Connected() const override { return true; }
  std::string UserId() const override { return "7"; }
  std::string AccessToken() const override { return {}; }
  bool IsDeviceAccount() const override { return deviceAccount; }
  // Calls back before it returns, so whatever the module does after a logout is recorded right
  // behind "logout".
  void Logout(ServiceCallback callback) override {
    calls.push_back("logout");
    RequestVo request;
    callback(request);
  }
  void Link(ServiceType, Text token, Text, Text, Text) override { calls.push_back("link " + token); }
  void Login(ServiceType, Text token) override { calls.push_back("login " + token); }
  void Register(ServiceType, Text id, Text, Text, Text) override { calls.push_back("register " + id); }
  void Reset() override {}
  void Report(Text error, Text) override { calls.push_back(error); }

  std::vector<std::string> calls;
  bool deviceAccount = false;
};

class AuthenticationModuleTest : public EngineTest {
 protected:
  AuthenticationModuleTest() {
    context.Bind<AuthenticationModule, IAuthenticationModule>();
    context.BindInstance<IAuthenticationService>(account);
  }

  // Both providers are bound before Login, so the module waits for the two of them. The second
  // reports first and nothing happens; the first completes the set, and its lower priority number
  // wins, hence token1. The recorded calls are empty again afterwards.
  void StartWithBothSignedIn() {
    for (const auto& provider : {first, second})
      context.BindInstance<IAuthenticationProvider>(provider, provider->type);
    module->Login("device");
    second->Login();
    EXPECT_TRUE(Calls().empty()) << "it waits for every first report";
    first->Login();
    EXPECT_THAT(Calls(), ElementsAre("login token1"));
  }
  // Hands over the recorded calls and empties the list, so each check covers just what happened
  // since the last one.
  std::vector<std::string> Calls() { return std::exchange(account->calls, {}); }

  // Declared first and so destroyed last, after the module injected below.
  Context context;
  Inject<IAuthenticationModule> module;
  std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>();
  std::shared_ptr<ScriptedProvider> first = std::make_shared<ScriptedProvider>(ServiceType::Facebook, 1);
  std::shared_ptr<ScriptedProvider> second = std::make_shared<ScriptedProvider>(ServiceType::GooglePlay, 2);
};

TEST_F(AuthenticationModuleTest, WithoutProvidersTheDeviceLogsInAtOnce) {
  module->Login("device");
  context.Dispatch(AuthenticationServiceEvent::Registered);
  EXPECT_THAT(Calls(), ElementsAre("login device", "login device"));
}

TEST_F(AuthenticationModuleTest, FallsBackToTheDeviceWhenTheLastProviderSignsOut) {
  StartWithBothSignedIn();
  EXPECT_EQ(module->PhotoUrl(), "photo1");
  // While another provider is still signed in, the account is left alone and only the picture
  // changes. When the last one goes, the account logs out and the device logs in.
  first->Logout();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(module->PhotoUrl(), "photo2");
  second->Logout();
  EXPECT_THAT(Calls(), ElementsAre("logout", "login device"));
  // The device is logged in by now, so a provider's sign-in is linked to that account instead of
  // starting a login of its own.
  second->Login();
  EXPECT_THAT(Calls(), ElementsAre("link token2"));
}

TEST_F(AuthenticationModuleTest, FollowsTheAccountsRequests) {
  StartWithBothSignedIn();
  context.Dispatch(AuthenticationServiceEvent::SwitchUser, ServiceType::GooglePlay);
  EXPECT_FALSE(first->connected);
  EXPECT_THAT(Calls(), ElementsAre("logout", "login token2"));

  context.Dispatch(AuthenticationServiceEvent::ProviderRegister, ServiceType::Default);
  context.Dispatch(AuthenticationServiceEvent::ProviderRegister, ServiceType::GooglePlay);
  context.Dispatch(AuthenticationServiceEvent::Reset);
  // The calls of all three requests are read together. They carry token2, as the switch above has
  // signed the first provider out.
  EXPECT_THAT(Calls(), ElementsAre("logout", "register token2", "register token2"));

  context.Dispatch(AuthenticationServiceEvent::LinkError);
  EXPECT_EQ(module->ErrorVo()->ServiceEventType, AuthenticationServiceEvent::LinkError);
  // Both scripted tokens begin with "token", so this also proves that the report does not give one
  // away.
  EXPECT_THAT(Calls(), ElementsAre(testing::AllOf(HasSubstr("LinkError"), Not(HasSubstr("token")))));
}

TEST_F(AuthenticationModuleTest, ADeviceAccountIsRegisteredAnewAtAResetAndEveryProviderSignedOut) {
  StartWithBothSignedIn();
  account->deviceAccount = true;
  context.Dispatch(AuthenticationServiceEvent::Reset);
  EXPECT_FALSE(first->connected || second->connected);
  EXPECT_THAT(Calls(), ElementsAre("register device"));
}

TEST_F(AuthenticationModuleTest, ALoginBeforeEveryReportStartsTheWaitAfresh) {
  for (const auto& provider : {first, second}) context.BindInstance<IAuthenticationProvider>(provider, provider->type);
  int loggedIn = 0;
  Actor watcher;
  watcher.Listen(context, AuthenticationEvent::LoggedIn, [&] { ++loggedIn; });

  module->Login("device");
  second->Report(AuthenticationProviderEvent::Inited);
  module->Login("again");
  // Each Login initialises every provider again, so two logins make two inits for both.
  EXPECT_EQ(std::pair(first->inits, second->inits), std::pair(2, 2));
  first->Report(AuthenticationProviderEvent::Inited);
  EXPECT_TRUE(Calls().empty()) << "the report before the second Login counts no more";
  second->Report(AuthenticationProviderEvent::Inited);
  // Neither provider is connected after a mere Inited, so the device logs in, with the id from the
  // latest Login.
  EXPECT_THAT(Calls(), ElementsAre("login again"));
  context.Dispatch(AuthenticationServiceEvent::LoggedIn);
  EXPECT_EQ(loggedIn, 1);

  // The error keeps the module's own list, and so shows what became of it since.
  context.Dispatch(AuthenticationServiceEvent::LoginError);
  // Drops the calls recorded so far, the error's report among them.
  Calls();
  second->Login();
  context.Dispatch(AuthenticationServiceEvent::Linked, ServiceType::GooglePlay);
  const auto& state = *module->ErrorVo()->ModuleState;
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(std::pair(state[1]->Type(), state[1]->IsLinked), std::pair(ServiceType::GooglePlay, true));
  EXPECT_EQ(module->PhotoUrl(), "photo2");
}

}  // namespace
}  // namespace game
