/*
 * Checks when coroutines resume, nest, fail and stop. The routines of Worker append characters to
 * one string, so its contents show which steps ran and in what order. A closing bracket from Nest
 * means that the outer routine went on after the inner one had ended.
 */
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Worker : Component {
  Routine Mark(Wait wait, char mark) {
    co_await wait;
    marks += mark;
  }

  Routine Throw() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }

  Routine Nest(Routine inner) {
    marks += '(';
    co_await inner;
    marks += ')';
  }

  Routine Call(std::function<void()> action) {
    co_await NextFrame();
    action();
    marks += 'a';
    co_await NextFrame();
    marks += 'b';
  }

  Routine Await(Pending<char> answer) { marks += co_await answer; }

  std::string marks;
};

struct Routines : EngineTest {
  Ref<Worker> worker = Object::Create("Worker")->Add<Worker>();
};

TEST_F(Routines, AtTimeScaleZeroOnlyLongerGameWaitsHold) {
  Time::SetScale(0);
  worker->Start(worker->Mark(Seconds(0.0003), 'g'));
  worker->Start(worker->Mark(RealSeconds(0.1f), 'r'));
  worker->Start(worker->Mark(EndOfFrame(), 'e'));
  worker->Start(worker->Mark(Seconds(0), '0'));
  Frames(2);
  // A game wait of zero passes even with time halted, and the end of the frame comes after it
  // although it was started earlier. The 0.1 real seconds need a third frame.
  EXPECT_EQ(worker->marks, "0e");
  Frames();
  EXPECT_EQ(worker->marks, "0er");
  Pass(5);
  Time::SetScale(1);
  // Restoring the time scale resumes nothing by itself; the waiting routine moves on in the next
  // frame.
  EXPECT_EQ(worker->marks, "0er");
  Frames();
  EXPECT_EQ(worker->marks, "0erg");
}

TEST_F(Routines, RunToTheirFirstWaitAndThroughNestedOnes) {
  worker->Start(worker->Nest(worker->Nest(worker->Mark(NextFrame(), 'x'))));
  // Both brackets are there before any frame, because Start runs a routine, and the one nested in
  // it, up to the first real wait.
  EXPECT_EQ(worker->marks, "((");
  Frames();
  EXPECT_EQ(worker->marks, "((x))");
}

TEST_F(Routines, AnExceptionEndsThatRoutineAlone) {
  const RoutineHandle failing = worker->Start(worker->Nest(worker->Throw()));
  worker->Start(worker->Mark(NextFrame(), 'x'));
  Frames(2);
  // The exception passes through the outer Nest as well, so its closing bracket is never written.
  EXPECT_EQ(worker->marks, "(x");
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Worker: boom")));
}

TEST_F(Routines, StoppedFromInsideTheyEndAtTheirNextWait) {
  RoutineHandle self;
  // Disabling the component lets the routine finish. Stopping it or deactivating the object lets
  // the current stretch write its 'a' and ends it at the next wait, before 'b'. The deactivating
  // case has to be last, since nothing reactivates the object and Start then yields a handle that
  // is not running.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { worker->SetEnabled(false); }, "(ab)"},
      {[&] { self.Stop(); }, "(a"},
      {[&] { worker->object->SetActive(false); }, "(a"},
  };
  for (const auto& [action, marks] : cases) {
    worker->marks.clear();
    self = worker->Start(worker->Nest(worker->Call(action)));
    Frames(3);
    EXPECT_EQ(worker->marks, marks);
  }
  EXPECT_FALSE(worker->Start(worker->Mark(NextFrame(), 'x')).IsRunning()) << "on an inactive object";
}

TEST_F(Routines, AnAnswerResumesOnlyThoseStillWaiting) {
  const Pending<char> answer;
  worker->Start(worker->Await(answer)).Stop();
  worker->Start(worker->Await(answer));
  // Resumes the waiting routine within this call, with no frame in between. The stopped one adds
  // no mark, and a later await on the resolved answer goes straight through.
  answer.Resolve('x');
  EXPECT_EQ(worker->marks, "x");
  worker->Start(worker->Await(answer));
  EXPECT_EQ(worker->marks, "xx");
}

}  // namespace
}  // namespace engine
