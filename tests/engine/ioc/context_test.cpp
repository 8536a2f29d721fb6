/*
 * Exercises contexts: injection, event dispatch, command chains and mediators. The helper
 * services, commands and mediators append short marks to one Trace kept for the run, so a single
 * string shows both what ran and in which order. RootContext bridges the Shared keys, which
 * therefore travel between contexts, while Local keys stay in the context that dispatches them.
 * Commands and callbacks that a test needs later are also kept in PerRun.
 */
#include "engine/ioc/context.h"

#include "support/engine_test.h"

namespace engine {
namespace {

enum class Shared { Ping, Chain, Both };
// Has the same member name and number as Shared::Ping, so the two keys can be told apart only by
// their type.
enum class Local { Ping };

struct Trace : std::string {};
// Empties the trace as it reads it, so each expectation covers only what happened since the last
// one.
std::string TakeTrace() { return std::exchange(PerRun<Trace>(), {}); }

struct Hen;
struct IShell {
  virtual ~IShell() = default;
};

// Egg and Hen inject each other. Each notes whether the other was already there when its
// OnPostConstruct ran.
struct Egg : Service, IShell {
  Inject<Hen> hen;
  void OnPostConstruct() override { PerRun<Trace>() += hen ? "egg " : "no hen "; }
};

struct Hen : Service {
  Inject<Egg> egg;
  // Nothing binds this type. The injection itself is let through, and only its use throws.
  Inject<Trace> unbound;
  void OnPostConstruct() override { PerRun<Trace>() += egg ? "hen " : "no egg "; }
};

template <char Letter>
struct Mark : Command {
  void Execute() override { PerRun<Trace>() += Letter; }
};

// Hold keeps a sequence from advancing after Execute returns; the stored reference lets the test
// call Release later.
struct Holder : Command {
  void Execute() override {
    Hold();
    PerRun<Ref<Command>>() = this;
  }
};

// Release runs the next command at once, inside the call, so that command's mark comes before the
// '!'. The second Release must not advance the sequence again.
struct EarlyReleaser : Command {
  void Execute() override {
    Release();
    PerRun<Trace>() += '!';
    Release();
  }
};

// Passes through three reasons to stay alive, one after the other: a listener, then the delayed
// routine that the listener starts as it removes itself, then the callback that the routine
// stores.
struct Lingerer : Command {
  void Execute() override {
    PerRun<Ref<Command>>() = this;
    Listen(Local::Ping, [this] {
      Unlisten(Local::Ping);
      After(1, [this] { PerRun<std::function<void()>>() = Callback([] { PerRun<Trace>() += "called"; }); });
    });
  }
};

struct SignView : View {
  std::string text = "blank";
};
REGISTER_COMPONENT(SignView);

// Marks registration with +, a bridged Ping with ~ and removal with -, each followed by the view's
// text at that moment. A Local::Ping from the view itself adds its number.
struct SignMediator : Mediator<SignView> {
  void OnRegister() override {
    PerRun<Trace>() += "+" + view->text;
    Listen(Shared::Ping, [this] { PerRun<Trace>() += "~" + view->text; });
    Listen(view, Local::Ping, [](int count) { PerRun<Trace>() += std::to_string(count); });
  }
  void OnRemove() override { PerRun<Trace>() += "-" + view->text; }
};

struct RootContext : Context {
  void MapBindings() override {
    Bridge<Shared>();
    // One instance answers to both types, so asking for IShell gives the same Egg.
    Bind<Egg, Egg, IShell>();
    Bind<Hen, Hen>();
    Mediate<SignView, SignMediator>();
  }
};

struct SceneContext : Context {
  void MapBindings() override { On<Mark<'S'>>(ContextEvent::Start); }
};

struct TestSceneBootstrap : Bootstrap<SceneContext> {};
REGISTER_COMPONENT(TestSceneBootstrap);

struct Contexts : EngineTest {
  Ref<Context> root = Object::Create("Root")->Add<Bootstrap<RootContext>>()->GetContext();
  Actor listener;
};

TEST_F(Contexts, InstancesInACycleAreMadeOnceAndShared) {
  // Binding alone makes nothing; the instances are made when first asked for.
  EXPECT_EQ(TakeTrace(), "");
  const auto scene = Spawn(R"({"TestSceneBootstrap": {}})")->Get<ContextView>()->GetContext();
  Egg* egg = scene->Find<Egg>();
  // S comes from the scene's start. Finding Egg then makes Hen, whose OnPostConstruct runs first
  // and already sees the egg.
  EXPECT_EQ(TakeTrace(), "Shen egg ");
  EXPECT_EQ(egg->hen->egg.Get(), egg);
  EXPECT_EQ(root->Find<IShell>(), static_cast<IShell*>(egg));
  EXPECT_EQ(egg->context, root);
  EXPECT_FALSE(scene->IsBound<Egg>(Local::Ping));
  EXPECT_THROW(egg->hen->unbound->clear(), std::logic_error);
}

TEST_F(Contexts, ListenersChangedDuringADispatchAreNotCalledInIt) {
  Actor added, removed;
  std::string heard;
  listener.Listen(root, Local::Ping, [&] {
    heard += 'a';
    listener.Unlisten(root, Local::Ping);
    removed.Unlisten(root, Local::Ping);
    added.Listen(root, Local::Ping, [&] { heard += 'c'; });
  });
  removed.Listen(root, Local::Ping, [&] { heard += 'b'; });
  root->Dispatch(Local::Ping);
  // The first listener removes itself and the second, and adds a third. Neither the removed nor
  // the added one is called in the same dispatch; the next one reaches only the added.
  EXPECT_EQ(heard, "a");
  root->Dispatch(Local::Ping);
  EXPECT_EQ(heard, "ac");

  // A bridged key goes on to other contexts: one that it has yet to reach is no exception.
  const auto scene = Spawn(R"({"TestSceneBootstrap": {}})")->Get<ContextView>()->GetContext();
  heard.clear();
  listener.Listen(scene, Shared::Ping, [&] {
    heard += 's';
    added.Listen(root, Shared::Ping, [&] { heard += 'r'; });
  });
  root->Dispatch(Shared::Ping);
  EXPECT_EQ(heard, "s");
}

TEST_F(Contexts, AWrongPayloadThrowsToTheCallerAndLeavesTheDispatcherUsable) {
  float heard = 0;
  listener.Listen(root, Local::Ping, [&](float value) { heard = value; });
  EXPECT_THROW(root->Dispatch(Local::Ping, "text"), PayloadError);
  EXPECT_THROW(root->Dispatch(Local::Ping), PayloadError);
  // A whole number is accepted where a float is wanted, but a float is not turned into an int.
  root->Dispatch(Local::Ping, 3);
  EXPECT_EQ(heard, 3);
  EXPECT_FALSE(Payload(0.5f).TryAs<int>());
  EXPECT_FALSE(Payload(root).TryAs<Ref<Object>>());
}

TEST_F(Contexts, ABridgedKeyReachesEachContextOnceAndOthersStayHome) {
  const auto scene = Spawn(R"({"TestSceneBootstrap": {}})")->Get<ContextView>()->GetContext();
  for (const EventKey key : {EventKey(Shared::Ping), EventKey(Local::Ping)}) {
    root->On<Mark<'r'>>(key);
    scene->On<Mark<'s'>>(key);
    listener.Listen(root, key, [] { PerRun<Trace>() += 'l'; });
  }
  // Drops the mark that the scene's start has left.
  TakeTrace();
  scene->Dispatch(Shared::Ping);
  // The scene's command runs first, then the root's command, then the root's listener.
  EXPECT_EQ(TakeTrace(), "srl");
  scene->Dispatch(Local::Ping);
  EXPECT_EQ(TakeTrace(), "s");

  // Destroying the view ends its context, so the scene's command must no longer answer.
  scene->contextView->Destroy();
  Frames();
  root->Dispatch(Shared::Ping);
  EXPECT_EQ(TakeTrace(), "rl");
}

TEST_F(Contexts, AChainWaitsForAHoldAndAdvancesOnceHoweverOftenReleased) {
  // The chain stops at Holder until it is released. The second Release and, because of Once, the
  // second dispatch add nothing.
  root->On<Mark<'a'>, Holder, EarlyReleaser, Mark<'b'>>(Shared::Chain).InSequence().Once();
  root->Dispatch(Shared::Chain);
  Pass(1);
  EXPECT_EQ(TakeTrace(), "a");
  PerRun<Ref<Command>>()->Release();
  PerRun<Ref<Command>>()->Release();
  root->Dispatch(Shared::Chain);
  EXPECT_EQ(TakeTrace(), "b!");

  // Without InSequence the commands do not wait for each other, so Hold does not keep the last one
  // back.
  root->On<Holder, Mark<'c'>>(Shared::Both);
  root->Dispatch(Shared::Both);
  EXPECT_EQ(TakeTrace(), "c");
}

TEST_F(Contexts, ACommandLivesWhileItHasAListenerARoutineOrACallback) {
  root->On<Lingerer>(Shared::Chain);
  root->Dispatch(Shared::Chain);
  Pass(1);
  root->Dispatch(Local::Ping);
  // Longer than the delay of 1, so the callback has been stored by now and is all that keeps the
  // command alive.
  Pass(2);
  PerRun<std::function<void()>>()();
  EXPECT_EQ(TakeTrace(), "called");
  PerRun<std::function<void()>>() = nullptr;
  // Clearing the callback took away the last hold, and after a frame the reference reads as empty.
  Frames();
  EXPECT_FALSE(PerRun<Ref<Command>>());
}

TEST_F(Contexts, AViewBelowAContextRegistersBeforeItsStartEventAndFallsToTheRoot) {
  const auto scene = Spawn(R"({"TestSceneBootstrap": {}, "children": [{"SignView": {}}]})");
  // The scene binds no mediator for the view, so the root's is used, and it registers before the
  // scene's start event.
  EXPECT_EQ(TakeTrace(), "+blankS");
  scene->GetInChildren<SignView>()->Dispatch(Local::Ping, 7);
  // Switching the object off does not unregister the mediator: it still hears the root's Ping.
  scene->SetActive(false);
  root->Dispatch(Shared::Ping);
  EXPECT_EQ(TakeTrace(), "7~blank");
}

TEST_F(Contexts, ACopyRegistersAtItsStartAfterTheOneItReplacesIsRemoved) {
  const auto open = [](const char* text) {
    const auto panel = Spawn(R"({"SignView": {}})");
    // Set after Spawn but before the first frame. Registration waits until then, so the mark reads
    // "first" and not "blank".
    panel->Get<SignView>()->text = text;
    return panel;
  };
  const auto first = open("first");
  Frames();
  open("second");
  first->Destroy();
  Frames();
  root->Dispatch(Shared::Ping);
  // The old panel's removal comes before the new one's registration, though the new one was opened
  // first, so the two are never registered together.
  EXPECT_EQ(TakeTrace(), "+first-first+second~second");
}

}  // namespace
}  // namespace engine
