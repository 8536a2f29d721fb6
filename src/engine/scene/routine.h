#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

struct Fiber;

/// Work that waits. Write it as a member function that takes its arguments by value (a lambda's captures would not
/// outlive the first wait), and run it with Actor::Start, or with co_await from another routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    Fiber* fiber = nullptr;
    std::exception_ptr exception;
  };

  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
  ~Routine() {
    if (_frame) _frame.destroy();
  }

  bool await_ready() const { return false; }
  void await_suspend(Frame caller) const;
  void await_resume() const;

 private:
  friend struct Fiber;
  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

/// A routine that has been started. Dropping the handle leaves it running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : _fiber(std::move(fiber)) {}

  bool IsRunning() const;
  /// Harmless when it has ended. A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<Fiber> _fiber;
};

/// What a routine waits for; made by the functions below.
struct [[nodiscard]] Wait {
  enum class Kind { GameTime, RealTime, EndOfFrame, Condition, Signal };

  Kind kind = Kind::GameTime;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const { return kind == Kind::Condition && condition(); }
  void await_suspend(Routine::Frame frame);
  void await_resume() const {}
};

/// A wait of 0 ends next frame at any time scale; a longer one holds while time stands still.
inline Wait Seconds(double seconds) { return {Wait::Kind::GameTime, seconds, {}}; }
inline Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, seconds, {}}; }
inline Wait NextFrame() { return Seconds(0); }
/// After this frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}}; }
/// Asked now, then once a frame.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }
inline Wait operator co_await(RoutineHandle routine) {
  return Until([routine] { return !routine.IsRunning(); });
}

namespace detail {
/// Suspends the routine until the function that comes back is called.
std::function<void()> WaitForSignal(Routine::Frame frame);
}  // namespace detail

/// The answer to a load or a request: `auto answer = co_await pending;`. Copies share the answer.
template <class T>
class Pending {
 public:
  bool IsDone() const { return _state->value.has_value(); }
  const T& Result() const { return _state->value.value(); }

  /// Gives the answer, and resumes whoever waits for it before returning.
  void Resolve(T value) const {
    const auto state = _state;
    state->value = std::move(value);
    for (const auto& resume : std::exchange(state->waiting, {})) resume();
  }

  bool await_ready() const { return IsDone(); }
  void await_suspend(Routine::Frame frame) const { _state->waiting.push_back(detail::WaitForSignal(frame)); }
  T await_resume() const { return Result(); }

 private:
  struct State {
    std::optional<T> value;
    std::vector<std::function<void()>> waiting;
  };

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
