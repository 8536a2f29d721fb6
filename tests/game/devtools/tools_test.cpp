#include "engine/anim/animator.h"
#include "game/core/events/events.h"
#include "game/core/localization/localization_service.h"
#include "game/core/swipe/input_helper.h"
#include "game/devtools/dummy_sign_in.h"
#include "game/devtools/ghost_camera.h"
#include "game/devtools/gizmos.h"
#include "game/devtools/integration_test_view.h"
#include "game/devtools/keyboard_listener.h"
#include "game/devtools/log_viewer.h"
#include "game/devtools/multiplayer_view.h"
#include "game/devtools/screenshots.h"
#include "tests/game/game_test.h"

using namespace game;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace game {
// Hands an interaction to the view's Offer. It stands in namespace game, outside the anonymous
// one, where code beyond this test can name it.
struct IntegrationTestOffer {
  static void To(IntegrationTestView& test, Interaction interaction) { test.Offer(std::move(interaction)); }
};
}  // namespace game

namespace {

// Events of the tests' own: the random tester dispatches them, and Run also triggers the commands
// bound in the in-game tests.
enum class Probe { Run, Flag };

/// A context that binds nothing by itself.
class ToolsTest : public EngineTest {
 protected:
  // The root object is kept because some tests hang views beneath it, where they find this context
  // above them.
  Context& MakeContext() {
    root = Object::Create("Root");
    return *root->Add<Bootstrap<Context>>()->GetContext();
  }

  /// Notes the name of each of these events in `heard`, with the identity that it carries.
  template <class Events>
  void Hear() {
    // Listens at the root context, so MakeContext has to come first.
    for (const Events key : EnumValues<Events>()) {
      _listener.Listen(Context::Root(), key, [this, key](const Event& event) {
        // Payloads of another type, or none, leave just the name: "LoggedIn;" against "Linked
        // Facebook;".
        const auto type = event.TryAs<ServiceType>();
        heard += fmt::format("{}{}{};", EnumName(key), type ? " " : "", type ? EnumName(*type) : "");
      });
    }
  }
  // Reading also empties the record, so each comparison covers what happened since the one before.
  std::string Heard() { return std::exchange(heard, {}); }

  /// Null removes it.
  void Switch(const char* key, const char* value) {
    value ? host.preferences->SetString(key, value) : host.preferences->DeleteKey(key);
  }

  // Both edges arrive before a frame runs, so a listener has to notice a key that is already up
  // again.
  void Press(Key key) {
    InputFeed::KeyPress(key, true);
    InputFeed::KeyPress(key, false);
    Frames(2);
  }

  Ref<Object> root;
  std::string heard;

 private:
  // Declared after `heard`, so it is destroyed first; its callbacks append to that string.
  Actor _listener;
};

TEST_F(ToolsTest, ADummyProviderStartsAsItsSwitchSays) {
  Context& context = MakeContext();
  Hear<AuthenticationProviderEvent>();
  // The switch is searched for words and need not match as a whole: "a lerror" fails the login,
  // and "login" wins when both words are there. A value with neither word keeps the provider
  // silent, unlike a missing switch.
  const std::pair<const char*, const char*> kCases[] = {{nullptr, "Inited GooglePlay;"},
                                                        {"x", ""},
                                                        {"a lerror", "LoginError GooglePlay;"},
                                                        {"lerror login", "LoggedIn GooglePlay;"}};
  for (const auto& [value, answer] : kCases) {
    Switch("GooglePlay", value);
    context.Bind<DummyGooglePlayAuthService, IAuthenticationProvider>();
    context.Find<IAuthenticationProvider>()->Init();
    EXPECT_EQ(Heard(), answer);
  }

  // The last case left this provider logged in. Another Login or Init then raises nothing, and its
  // id and name are empty too, since the joined text is empty.
  IAuthenticationProvider& connected = *context.Find<IAuthenticationProvider>();
  connected.Login();
  connected.Init();
  EXPECT_EQ(Heard() + connected.UserId() + connected.Username(), "");

  Switch("Facebook", "login");
  // The base provider ignores the word "login" and merely reports that it is ready. Its priority
  // is set by Init, not by construction.
  context.Bind<DummyAuthProvider, IAuthenticationProvider>();
  IAuthenticationProvider& plain = *context.Find<IAuthenticationProvider>();
  EXPECT_EQ(plain.Priority(), 0);
  plain.Init();
  EXPECT_EQ(plain.Priority(), 2);
  EXPECT_EQ(Heard(), "Inited Facebook;");
}

TEST_F(ToolsTest, DummyProvidersLogInAndOut) {
  Context& context = MakeContext();
  Hear<AuthenticationProviderEvent>();
  context.Bind<DummyFacebookAuthService, DummyProviderBase>(ServiceType::Facebook);
  context.Bind<DummyGameCenterAuthService, DummyProviderBase>(ServiceType::GameCenter);
  context.Bind<DummyGooglePlayAuthService, DummyProviderBase>(ServiceType::GooglePlay);

  for (const auto& [type, userId] : {std::pair{ServiceType::Facebook, "310"}, std::pair{ServiceType::GameCenter, ""},
                                     std::pair{ServiceType::GooglePlay, "463"}}) {
    DummyProviderBase& provider = *context.Find<DummyProviderBase>(type);
    // Not logged in yet, so this must stay silent: the expected text begins with LoginError.
    provider.Logout();
    provider.Error = true;
    provider.Login();
    EXPECT_FALSE(provider.Connected());
    provider.Error = false;
    provider.Login();
    EXPECT_NE(provider.Username(), "");
    provider.Logout();
    EXPECT_EQ(provider.Username(), "");
    // Logging out clears the name but keeps the id. Game Center has an empty one all along.
    EXPECT_EQ(provider.UserId(), userId);
    EXPECT_EQ(Heard(), fmt::format("LoginError {0};LoggedIn {0};Logout {0};", EnumName(type)));
  }
}

TEST_F(ToolsTest, TheDummyAccountAnswersAsItsSwitchSaysAndLogsNoToken) {
  MakeContext().Bind<DummyAuthService, IAuthenticationService>();
  Hear<AuthenticationServiceEvent>();
  IAuthenticationService& account = *Inject<IAuthenticationService>();

  // Each answer covers one Link followed by one Login. The narrower word wins where two stand
  // together: AlreadyLinked over LinkError, and Register over LoginError. Register has to be the
  // last case, because it changes the kind of account and removes the switch.
  const std::pair<const char*, const char*> kCases[] = {
      {nullptr, "Linked Facebook;LoggedIn;"},
      {"LoginError", "LoginError;"},
      {"LinkError AlreadyLinked", "AlreadyLinked Facebook;LoggedIn;"},
      {"SwitchUser", "SwitchUser Facebook;LoggedIn;"},
      {"LinkError", "LinkError Facebook;LoggedIn;"},
      {"NotLinked", "ProviderRegister Facebook;LoggedIn;"},
      {"LoginError Register", "Registered;"},
  };
  for (const auto& [value, answers] : kCases) {
    // Checked before the switch changes, so it also shows that the previous case did not turn this
    // into a device account.
    EXPECT_FALSE(account.IsDeviceAccount());
    Switch("Default", value);
    account.Link(ServiceType::Facebook, "secret", "", "a@b", "Kim");
    account.Login(ServiceType::Facebook, "secret");
    EXPECT_EQ(Heard(), answers);
  }
  EXPECT_TRUE(account.IsDeviceAccount());
  EXPECT_FALSE(host.preferences->HasKey("Default"));
  account.Reset();
  EXPECT_EQ(Heard(), "Reset;");
  // The log line joins provider, the empty third argument, mail and name. The token is left out,
  // and the next check looks for it in the whole log, Login included.
  EXPECT_THAT(logged, Contains("AuthService > Link Facebooka@bKim"));
  EXPECT_THAT(logged, Not(Contains(HasSubstr("secret"))));
}

TEST_F(ToolsTest, TheRandomTestAppliesOneInteractionASecondAndLogsThemAll) {
  Context& context = MakeContext();
  Spawn(R"({"ToolsTestBootstrap": {}, "IntegrationTestView": {}})");
  // Two ticks pass with nothing on offer, which must do no harm. Stopping at 2.5 also puts the
  // following checks half a second away from a tick.
  Pass(2.5);

  std::set<bool> flags;
  int runs = 0;
  Actor listener;
  listener.Listen(context, Probe::Flag, [&](bool flag) { flags.insert(flag); });
  // Counts only events without a value: an int parameter is not filled in, whereas a bool one is.
  listener.Listen(context, Probe::Run, [&](const Event& event) { runs += !event.HasValue(); });
  const auto test = FindComponent<IntegrationTestView>();
  IntegrationTestOffer::To(*test, {"run", &context, "Run", MemberOf<Probe>, TestParameter{TypeOf<int>()}});
  Pass(3);
  // From 2.5 to 5.5 seconds the ticks at 3, 4 and 5 fall due.
  EXPECT_EQ(runs, 3);
  // Each tick logs the whole history so far, giving one line, then two, then three.
  EXPECT_EQ(std::ranges::count(logged, "run"), 1 + 2 + 3);

  IntegrationTestOffer::To(*test, {"flag", &context, "Flag", MemberOf<Probe>, TestParameter{TypeOf<bool>()}});
  // "Nothing" is no member of Probe. The tester must log such an interaction and carry on.
  IntegrationTestOffer::To(*test, {"unknown", &context, "Nothing", MemberOf<Probe>, {}});
  // About forty random picks. If the three offers and both flag values are equally likely, a given
  // value comes up with 1/6 a tick and is missed with (5/6)^40, below 0.1 percent.
  Pass(40);
  EXPECT_EQ(flags.size(), 2);
  EXPECT_THAT(logged, Contains("unknown"));
}

TEST_F(ToolsTest, TheGhostCameraLooksAndFliesOnlyWhileSwitchedOn) {
  MakeContext().Mediate<GhostCamera, GhostCameraMediator>();
  const Ref<Object> camera = Spawn(R"({"GhostCamera": {}})");
  const auto moveMouse = [&](Vec2 pixels) {
    InputFeed::MouseMove(Input::PointerPosition() + pixels);
    Pass(1.5);
  };
  // Until Shift switches it on, neither keys nor mouse may move the camera.
  Press(Key::Back);
  Press(Key::W);
  moveMouse({100, 0});
  EXPECT_EQ(camera->Position(), kZero);
  EXPECT_EQ(camera->Forward(), kForward);

  Press(Key::Shift);
  EXPECT_TRUE(Input::IsCursorLocked());
  // 750 pixels for 450 degrees makes 0.6 degrees a pixel.
  moveMouse({750, 0});  // A turn and a quarter.
  Press(Key::W);
  Press(Key::Q);
  // The turn left it facing along x, so W added 0.5 there and Q raised it by 0.25.
  EXPECT_LT(Distance(camera->Position(), Vec3(0.5f, 0.25f, 0)), 0.001f);
  // Far more than is needed to look up; the pitch has to stop at the vertical and not roll over.
  moveMouse({0, 2000});
  EXPECT_LT(Distance(camera->Forward(), kUp), 0.001f);
  Press(Key::Back);
  EXPECT_FALSE(Input::IsCursorLocked());

  camera->Destroy();
  // With a characterBody the turn goes to the parent: 150 pixels are 90 degrees, and the camera's
  // own local rotation stays as it was.
  const Ref<Object> body = Spawn(R"({"name": "Body", "children": [{"GhostCamera": {"characterBody": ".."}}]})");
  Frames();
  Press(Key::Shift);
  moveMouse({150, 0});
  EXPECT_LT(Distance(body->Forward(), kRight), 0.001f);
  EXPECT_LT(Angle(body->Child(0)->LocalRotation(), kNoRotation), 0.1f);

  // Escape would have nobody to hear it.
  body->Destroy();
  Frames();
  EXPECT_FALSE(Input::IsCursorLocked()) << "a camera that goes hands the cursor back";
}

TEST_F(ToolsTest, AHeldShiftSwitchesMouseLookOnceAndEscapeLetsItSwitchAgain) {
  MakeContext().Mediate<GhostCamera, GhostCameraMediator>();
  Spawn(R"({"GhostCamera": {}})");
  Frames();

  InputFeed::KeyPress(Key::Shift, true);
  Frames(5);
  EXPECT_TRUE(Input::IsCursorLocked()) << "held down, Shift switched it once";

  // Escape switches it off and frees Shift, which is still held, to switch it straight back on.
  InputFeed::KeyPress(Key::Back, true);
  InputFeed::KeyPress(Key::Back, false);
  // Exactly one frame, because by the end of the next two the held Shift has locked the cursor
  // again.
  Frames(1);
  EXPECT_FALSE(Input::IsCursorLocked());
  Frames(2);
  EXPECT_TRUE(Input::IsCursorLocked());

  InputFeed::KeyPress(Key::Shift, false);
  Frames(2);
  // Mouse look was on, so a fresh press after the release switches it off.
  Press(Key::Shift);
  EXPECT_FALSE(Input::IsCursorLocked());
}

TEST_F(ToolsTest, GizmosShowOnlyWhenAskedFor) {
  // Turned by 90 degrees, the marker faces along x, which the expected ends below rely on.
  const Ref<Object> marked = Spawn(R"({"position": [1, 0, 0], "rotation": [0, 90, 0],
      "ArrowGizmo": {"ArrowHeadAngle": 90}, "GizmoTemplate": {}, "LobbySlotGizmo": {}})");
  Frames();
  EXPECT_FALSE(FindObject("Gizmos"));
  DrawGizmos();
  // Drawing twice before a frame passes must not double the shapes; five children remain.
  DrawGizmos();
  Frames();

  const Ref<Object> shown = FindObject("Gizmos");
  ASSERT_EQ(shown->ChildCount(), 5);
  // The arrow runs from x = 1 to its tip at 2. A head angle of 90 sends both head lines straight
  // sideways by 0.25. The fourth line ends 60 away along negative z, the marker's right.
  const Vec3 kEnds[] = {{2, 0, 0}, {2, 0, 0.25f}, {2, 0, -0.25f}, {1, 0, -60}};
  // A line's local forward point lands on its far end, so one transform checks position, direction
  // and length.
  for (int i = 0; const Vec3 end : kEnds) EXPECT_LT(Distance(shown->Child(i++)->ToWorld(kForward), end), 0.001f) << i;
  EXPECT_EQ(shown->Child(4)->Position(), marked->Position());
}

TEST_F(ToolsTest, ThePoserHoldsTheFirstPoseThatIsSet) {
  // Both poses are set, and only Die may reach the animator, which sits on a child.
  const Ref<Object> figure = Spawn(R"({"ScreenShotCharPoser": {"PoseDie": true, "PoseShoot": true},
      "children": [{"Animator": {"Graph": "soldier"}}]})");
  Frames(2);
  const Ref<Animator> animator = figure->GetInChildren<Animator>();
  EXPECT_TRUE(animator->GetBool("Die"));
  EXPECT_FALSE(animator->GetBool("Shoot"));
}

TEST_F(ToolsTest, TheMouseIsOneFingerFromPressToRelease) {
  Spawn(R"({"Canvas": {}, "children": [{"Widget": {"Anchor": "BottomLeft", "Size": 300}, "Image": {}}]})");
  std::vector<TouchPhase> phases;
  const auto frame = [&] {
    Frames();
    for (const Touch& touch : InputHelper::GetTouches()) phases.push_back(touch.phase);
  };
  InputFeed::MouseMove({10, 10});
  InputFeed::MousePress(MouseButton::Left, true);
  frame();
  EXPECT_TRUE(InputHelper::IsPointerOverUiObject());
  // Outside the widget, which covers 300 pixels from the bottom left corner.
  InputFeed::MouseMove({600, 10});
  frame();
  EXPECT_FALSE(InputHelper::IsPointerOverUiObject());
  // The mouse rests in this frame and yet counts as Moved, not Stationary.
  frame();
  InputFeed::MousePress(MouseButton::Left, false);
  frame();
  // A frame after the release there is no touch left, so nothing follows Ended.
  frame();
  EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended));

  InputFeed::MousePress(MouseButton::Left, true);
  InputFeed::FingerDown(7, {50, 50});
  Frames(2);
  // The mouse is appended behind real fingers, so adding it does not shift their places. It still
  // stands at (600, 10) from the drag above.
  const std::vector<Touch> both = InputHelper::GetTouches();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].phase, TouchPhase::Stationary) << "the real finger comes first, as it is";
  EXPECT_EQ(both[1].position, Vec2(600, 10));
}

class PeerView : public MultiplayerEventView {
 public:
  // Has to be set during construction, since a view beneath a context registers while it is being
  // added.
  explicit PeerView(bool automatic = true) { registerWithContext = automatic; }
  using MultiplayerEventView::ProcessEvent;
};

// Writes its life cycle to the log, where the order of the lines is what the test compares.
class PeerMediator : public Mediator<PeerView> {
  void OnRegister() override {
    Log::Info("registered");
    Listen(view, MultiplayerViewEvent::ServerReady, [] { Log::Info("ready"); });
  }
  void OnRemove() override { Log::Info("removed"); }
};

TEST_F(ToolsTest, ANetworkedViewRegistersAboveItAtOnceAndElsewhereAtItsStart) {
  MakeContext().Mediate<PeerView, PeerMediator>();
  // Three ways to register: at once through a context above, at the start in the first frame when
  // there is none above, and by hand when automatic registration is off.
  const auto below = Object::Create("Below", root)->Add<PeerView>();
  const auto outside = Object::Create("Outside")->Add<PeerView>();
  const auto manual = Object::Create("Manual", root)->Add<PeerView>(false);
  EXPECT_TRUE(below->registeredWithContext);
  EXPECT_FALSE(outside->registeredWithContext);
  Frames();
  EXPECT_TRUE(outside->object->Get<PeerMediator>());
  EXPECT_FALSE(manual->object->Get<PeerMediator>());
  manual->bubbleToContext(*manual, MultiplayerView::BubbleType::Add, true);

  // The mediator follows the view's enabled state without being removed and registered anew, as
  // the final log shows.
  below->SetEnabled(false);
  EXPECT_FALSE(below->object->Get<PeerMediator>()->IsEnabled());
  below->SetEnabled(true);
  EXPECT_TRUE(below->object->Get<PeerMediator>()->IsEnabled());

  // Three calls yield a single "ready", so the two with true cannot both have been passed on.
  for (const bool control : {false, true, true}) below->ProcessEvent(MultiplayerViewEvent::ServerReady, control);
  below->object->Destroy();
  Frames();
  EXPECT_THAT(logged, ElementsAre("registered", "registered", "registered", "ready", "removed"));
}

TEST_F(ToolsTest, ANetworkedViewWithoutAnyContextSaysSo) {
  Object::Create("Lonely")->Add<PeerView>();
  // Set before the first frame, in which the search for a context takes place, so this view raises
  // no error.
  Object::Create("Content")->Add<PeerView>()->requiresContext = false;
  Ref<Object> deep;
  // The first object has no parent and each later one hangs below the last: 101 in all, deep
  // enough to hit the limit of the upward search before its end.
  for (int level = 0; level <= 100; ++level) deep = Object::Create("Deep", deep);
  deep->Add<PeerView>();
  Frames();
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("break loose.\nView: Lonely"), HasSubstr("Loop limit reached.\nView: Deep")));
}

using ToolsInGameTest = GameTest;

TEST_F(ToolsInGameTest, TypingLAloneSwitchesTheLanguage) {
  Boot();
  Context::Root()->Mediate<KeyboardListenerView, KeyboardListenerMediator>();
  Context::Root()->On<AddKeyboardListener>(Probe::Run);
  Dispatch(Probe::Run);
  // Two letters in one go and a different letter are tried first; the single l afterwards moves
  // the language from tr to ar.
  Drive("wait 0.1\n type ll\n type k");
  EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), "tr");
  Drive("type l");
  EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), "ar");
}

TEST_F(ToolsInGameTest, TheLogViewerIsAddedOnceAndShowsTheLatestLines) {
  Boot();
  Context::Root()->On<AddReporterCommand>(Probe::Run);
  Dispatch(Probe::Run);
  // The second command has to find the viewer already there and not add another.
  Dispatch(Probe::Run);
  EXPECT_EQ(FindComponents<Reporter>().size(), 1);

  // The tag in front has to appear as plain text and not be taken for markup.
  for (int i = 0; i < 100; ++i) Log::Info("<s>line {}.", i);
  EXPECT_THAT(Drive("wait 0.1\n tree"), Not(HasSubstr("line 99.")));
  const std::string shown = Drive("tap ShowLog\n tree");
  EXPECT_THAT(shown, HasSubstr("<s>line 99."));
  EXPECT_THAT(shown, Not(HasSubstr("line 0.")));
}

TEST_F(ToolsInGameTest, F8SavesThePictureBesideTheDataFolder) {
  options.session.firstScene = "";
  options.session.screenSize = {320, 180};
  // The data folder is one level down, so pictures beside it land in the temporary folder itself.
  options.session.host.dataDir = dataFolder.Path() / "data";
  Launch();
  const auto capture = Object::Create("Capture")->Add<ScreenCapture>();
  Frames();
  // The key stays down for two seconds and must still take just one picture.
  InputFeed::KeyPress(Key::F8, true);
  Pass(2);
  int completed = 0;
  // Runs two seconds after the key, which gives the second file a different name. The callback has
  // to be called once.
  capture->StartCapture([&] { ++completed; });
  Frames();

  std::vector<std::string> files;
  for (const auto& file : std::filesystem::directory_iterator(dataFolder.Path() / "Screenshots")) {
    files.push_back(file.path().filename());
    EXPECT_GT(file.file_size(), 0);
  }
  // Seconds are 00 or 02, for the key and for the call. Day, hour and minute are left looser.
  // Directory order is unspecified, so both files are held to the same pattern.
  const auto isNamedWell = testing::MatchesRegex("screen_320x180_2026-01-0[12]_[0-9]{2}-[0-9]{2}-0[02]\\.png");
  EXPECT_THAT(files, ElementsAre(isNamedWell, isNamedWell));
  EXPECT_EQ(completed, 1);
}

}  // namespace
