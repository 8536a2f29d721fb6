/*
 * Runs small scenes and compares what their components recorded, to pin down object lifetime,
 * frame order, parenting and the reset between runs. LifeProbe appends each callback to a trace
 * kept per run, and TakeTrace empties it, so an expectation covers just what happened since the
 * previous one. Hooks lets a test put its own code into a callback instead. Starting and
 * destruction are deferred, so tests call Frames or Pass before looking for their effects.
 */
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A type of its own, because PerRun tells its objects apart by type and a plain vector of strings
// could be shared with other code.
struct Trace : std::vector<std::string> {};
std::vector<std::string> TakeTrace() { return std::exchange(PerRun<Trace>(), {}); }

struct LifeProbe : Component {
  // Keeps just the first character of the name, so objects traced together need names that differ
  // in their first letter.
  void Note(std::string_view call) { PerRun<Trace>().push_back(fmt::format("{} {}", call, object->name[0])); }
  void OnAwake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};
REGISTER_COMPONENT(LifeProbe);

struct Hooks : Component {
  // The defaults are empty lambdas rather than empty functions, since calling an empty
  // std::function throws std::bad_function_call.
  std::function<void()> fixed = [] {}, update = [] {}, late = [] {}, destroy = [] {};
  void OnFixedUpdate() override { fixed(); }
  void OnUpdate() override { update(); }
  void OnLateUpdate() override { late(); }
  void OnDestroy() override { destroy(); }
};

enum class Signal { Ping };

using Objects = EngineTest;

TEST_F(Objects, AllWakeBeforeAnyStartsParentsFirst) {
  const auto top = Spawn(R"({"name": "A", "LifeProbe": {}, "children": [
    {"name": "B", "LifeProbe": {}}, {"name": "C", "active": false, "LifeProbe": {}}]})");
  // C is inactive and leaves no trace at all. The others wake and enable as a pair, parent before
  // child, while their starts wait for the first frame.
  EXPECT_THAT(TakeTrace(), ElementsAre("awake A", "enable A", "awake B", "enable B"));
  Frames();
  EXPECT_THAT(TakeTrace(), ElementsAre("start A", "start B"));

  top->Destroy();
  // A second call before the frame changes nothing: the trace below has one destroy for each
  // object. The reference stays valid until that frame has run, then tests false and throws on
  // use.
  top->Destroy();
  EXPECT_TRUE(top);
  Frames();
  EXPECT_THAT(TakeTrace(), ElementsAre("disable A", "destroy A", "disable B", "destroy B"));
  EXPECT_FALSE(top);
  EXPECT_THROW(top->Destroy(), GoneError);
}

TEST_F(Objects, ACopyParkedAtOnceStartsAtItsFirstActivation) {
  const auto parked = Spawn(R"({"name": "A", "LifeProbe": {}})");
  parked->SetActive(false);
  Frames(3);
  EXPECT_THAT(TakeTrace(), ElementsAre("awake A", "enable A", "disable A"));
  // The object was parked before its first frame, so its start is still owed. It comes in the
  // first frame spent active and is not repeated by the second activation.
  for (const bool active : {true, false, true}) {
    parked->SetActive(active);
    Frames();
  }
  EXPECT_THAT(TakeTrace(), ElementsAre("enable A", "start A", "disable A", "enable A"));
}

TEST_F(Objects, DestructionFromInsideAHandlerEndsRoutinesTweensAndListeners) {
  Dispatcher dispatcher;
  const auto object = Object::Create("A");
  const auto hooks = object->Add<Hooks>();
  const auto other = Object::Create("B");
  int heard = 0;
  hooks->Listen(dispatcher, Signal::Ping, [&] {
    ++heard;
    // The handler destroys the object that owns the listener it is running in. As destruction
    // waits for the frame, the object can still be written to afterwards.
    object->Destroy();
    object->name = "still usable";
  });
  // Destroys a second object in the middle of the first one's destruction; both must be gone after
  // the same Frames call.
  hooks->destroy = [&] { other->Destroy(); };
  hooks->After(0.5, [] { ADD_FAILURE(); });
  Tween::Scale(object, 2.f, 0.5f).OnComplete([] { ADD_FAILURE(); });

  dispatcher.Dispatch(Signal::Ping);
  Frames();
  EXPECT_FALSE(hooks);
  EXPECT_FALSE(other);
  dispatcher.Dispatch(Signal::Ping);
  // One second goes past the 0.5 of both the timer and the tween, so either would report a failure
  // if it had outlived its object.
  Pass(1);
  EXPECT_EQ(heard, 1);
}

TEST_F(Objects, AFrameRunsInOrderAndFixedStepsHaltWithTime) {
  const auto hooks = Object::Create("A")->Add<Hooks>();
  Frames();
  std::string order;
  hooks->fixed = [&] { order += 'f'; };
  hooks->update = [&] { order += 'u'; };
  hooks->late = [&] { order += 'l'; };
  hooks->After(0, [&] { order += 'r'; });
  Tween::Call(hooks, 0, [&] { order += 't'; });
  Frames();
  // Two fixed steps, then update, the timer, the tween and late update.
  EXPECT_EQ(order, "ffurtl");

  order.clear();
  Pass(2);
  // 100 steps in 2 seconds make a fixed step of 0.02 seconds.
  EXPECT_EQ(std::count(order.begin(), order.end(), 'f'), 100);

  order.clear();
  Time::SetScale(0);
  Frames();
  EXPECT_EQ(order, "ul");
}

TEST_F(Objects, AnExceptionEndsOneCallAndNamesTheObject) {
  bool reached = false;
  Object::Create("Faulty")->Add<Hooks>()->update = [] { Ref<Object>()->Destroy(); };
  Object::Create("Sound")->Add<Hooks>()->update = [&] { reached = true; };
  Frames(2);
  EXPECT_TRUE(reached);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on Faulty: used a engine::Object that is unset or gone")));
}

TEST_F(Objects, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  const auto parent = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
  const auto child = Spawn(R"({"position": [0, 0, 1]})");
  child->SetParent(parent, Keep::LocalPose);
  // The child's local (0, 0, 1), doubled by the scale and turned 90 degrees about y, becomes (2,
  // 0, 0); the parent's x of 10 makes it 12.
  EXPECT_LT(Distance(child->Position(), Vec3(12, 0, 0)), 1e-4f);

  parent->SetPosition(kZero);
  // Without a Keep argument the world pose is kept, so what the parent gave the child, the offset
  // of 2, the turn and the scale, moves into its local values.
  child->SetParent(nullptr);
  EXPECT_LT(Distance(child->LocalPosition(), Vec3(2, 0, 0)), 1e-4f);
  EXPECT_NEAR(child->Euler().y, 90, 1e-3f);
  EXPECT_EQ(child->LocalScale(), Vec3(2));
  EXPECT_THROW(child->SetParent(child), std::logic_error);
}

TEST_F(Objects, ASecondRunInOneProcessRepeatsTheFirst) {
  const auto run = [this](std::uint64_t seed) {
    Restart(seed);
    EXPECT_TRUE(RootObjects().empty() && PerRun<Trace>().empty() && Time::Now() == 0 && Time::Scale() == 1);
    const auto object = Spawn(R"({"LifeProbe": {}})");
    Tween::Move(object, Random().InsideUnitSphere(), 2);
    // Still has 0.5 seconds to go when the run stops. If Restart let it live on, it would fire
    // during the next run's Pass. The half-finished tween and the zero time scale are left behind
    // for the same purpose.
    object->Get<LifeProbe>()->After(1.5, [] { ADD_FAILURE(); });
    Pass(1);
    Time::SetScale(0);
    return WorldHash();
  };
  const std::uint64_t first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

}  // namespace
}  // namespace engine
