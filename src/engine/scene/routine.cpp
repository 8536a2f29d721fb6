/*
 * Runs each routine as a fiber with a stack of coroutine frames, of which the top one is resumed.
 * A wait records itself in the fiber; the scheduler asks in later phases whether it is over and
 * resumes the fiber if so. Awaiting another routine pushes its frame, and a frame that ends is
 * popped so that its caller goes on within the same Resume. The fiber lets go of its frames in
 * Stop, which holds off while they are executing.
 */
#include "engine/scene/routine.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/scene/fiber.h"

namespace engine {
namespace {

/// A wait of 0.1f s is over after three frames of 1/30 s, although the two differ in their last bits.
constexpr double kTimeTolerance = 1e-6;

void ReportFailure(const Fiber& fiber, const std::exception& error) {
  const std::unique_ptr<char, decltype(&std::free)> owner(
      abi::__cxa_demangle(fiber.owner->name(), nullptr, nullptr, nullptr), &std::free);
  Log::Error("Routine of {}: {}", owner ? owner.get() : fiber.owner->name(), error.what());
}

bool IsDue(const Fiber& fiber) {
  // Without this a wait of 0 would already be due in the frame that began it.
  if (fiber.waitingSinceFrame == Time::FrameCount()) return false;
  switch (fiber.wait.kind) {
    case Wait::Kind::GameTime:
      return Time::Now() + kTimeTolerance >= fiber.due;
    case Wait::Kind::RealTime:
      return Time::RealNow() + kTimeTolerance >= fiber.due;
    case Wait::Kind::Condition:
      return fiber.wait.condition();
    default:
      return false;
  }
}

/// Resumes routines in the order they were started.
class Scheduler {
 public:
  Scheduler() {
    Engine::Current().At(Phase::Routines, [this] { ResumeEach(IsDue); });
    Engine::Current().At(Phase::EndOfFrame, [this] {
      ResumeEach([](const Fiber& fiber) { return fiber.wait.kind == Wait::Kind::EndOfFrame; });
      std::erase_if(_fibers, [](const auto& fiber) { return fiber->stopped; });
    });
  }

  ~Scheduler() {
    for (const auto& fiber : std::exchange(_fibers, {})) fiber->Stop();
  }

  void Add(std::shared_ptr<Fiber> fiber) { _fibers.push_back(std::move(fiber)); }

 private:
  void ResumeEach(bool (*isDue)(const Fiber&)) {
    // A resumed routine may start others, which grows the vector: the fixed count leaves them for
    // a later pass, and indexing survives a reallocation.
    for (std::size_t i = 0, count = _fibers.size(); i < count; ++i) {
      Fiber& fiber = *_fibers[i];
      try {
        if (!fiber.stopped && isDue(fiber)) fiber.Resume();
      } catch (const std::exception& error) {
        // Resume reports what a routine itself throws, so what lands here comes from a wait's
        // condition; its routine ends.
        ReportFailure(fiber, error);
        fiber.Stop();
      }
    }
  }

  std::vector<std::shared_ptr<Fiber>> _fibers;
};

}  // namespace

std::shared_ptr<Fiber> Fiber::Make(Routine routine, std::shared_ptr<void> lease, const std::type_info& owner) {
  const auto fiber = std::make_shared<Fiber>();
  fiber->lease = std::move(lease);
  fiber->owner = &owner;
  fiber->Call(fiber->root.emplace(std::move(routine))._frame);
  PerRun<Scheduler>().Add(fiber);
  return fiber;
}

void Fiber::Call(Routine::Frame frame) {
  frame.promise().fiber = this;
  stack.push_back(frame);
}

void Fiber::Resume() {
  executing = true;
  std::exception_ptr failure;
  // With A awaiting B the stack goes from [A] to [A, B], so the loop runs B at once; when B ends
  // it is popped and A resumes. The same frame still on top means that it waits.
  while (!stack.empty()) {
    const Routine::Frame frame = stack.back();
    frame.resume();
    if (frame.done()) {
      failure = frame.promise().exception;
      stack.pop_back();
    } else if (stack.back() == frame) {
      break;
    }
  }
  executing = false;

  const bool finished = stack.empty();
  if (finished || stopped) Stop();
  try {
    // Stop has let go of the frames by now, but the pointer keeps the exception alive. Only the
    // root's failure gets here, as a callee's is rethrown into its caller.
    if (finished && failure) std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    ReportFailure(*this, error);
  }
}

void Fiber::Stop() {
  stopped = true;
  if (executing) return;
  stack.clear();
  wait = {};
  root.reset();
  lease.reset();
}

void Routine::await_suspend(Frame caller) const { caller.promise().fiber->Call(_frame); }

void Routine::await_resume() const {
  if (const std::exception_ptr failure = _frame.promise().exception) std::rethrow_exception(failure);
}

bool RoutineHandle::IsRunning() const {
  const auto fiber = _fiber.lock();
  return fiber && !fiber->stopped;
}

void RoutineHandle::Stop() const {
  if (const auto fiber = _fiber.lock(); fiber && !fiber->stopped) fiber->Stop();
}

void Wait::await_suspend(Routine::Frame frame) {
  Fiber& fiber = *frame.promise().fiber;
  fiber.due = seconds + (kind == Kind::RealTime ? Time::RealNow() : Time::Now());
  fiber.waitingSinceFrame = Time::FrameCount();
  fiber.wait = *this;
}

std::function<void()> detail::WaitForSignal(Routine::Frame frame) {
  Wait{Wait::Kind::Signal, 0, {}}.await_suspend(frame);
  // Held weakly, so a signal that comes after the routine has ended does nothing.
  return [waiting = frame.promise().fiber->weak_from_this()] {
    if (const auto fiber = waiting.lock(); fiber && !fiber->stopped) fiber->Resume();
  };
}

}  // namespace engine
