#pragma once

#include <functional>
#include <memory>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace engine {

// clang-format off
enum class Ease {
  Linear,
  InSine,    OutSine,    InOutSine,
  InQuad,    OutQuad,    InOutQuad,
  InCubic,   OutCubic,   InOutCubic,
  InQuart,   OutQuart,   InOutQuart,
  InQuint,   OutQuint,   InOutQuint,
  InExpo,    OutExpo,    InOutExpo,
  InCirc,    OutCirc,    InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack,    OutBack,    InOutBack,
  InBounce,  OutBounce,  InOutBounce,
};
// clang-format on

/// 0 at `t` = 0 and 1 at `t` = 1; back and elastic overshoot in between.
float Evaluate(Ease ease, float t);

enum class Loop { Restart, Yoyo, Incremental };

/// A value that moves over time, as in `Tween::Scale(model, 0.f, 0.2f).Ease(Ease::InBack)`. This is a handle: dropping
/// it leaves the tween running, and it is harmless once the tween has ended.
///
/// The start value is read when the delay ends. Overlapping tweens all run and the newest writes last. A tween runs
/// while its target is inactive and dies silently with it; one made for a target that is gone does nothing.
class Tween {
 public:
  using Target = Ref<Tracked>;

  Tween() = default;

  static Tween Move(const Ref<Object>& object, Vec3 to, float seconds);
  static Tween LocalMove(const Ref<Object>& object, Vec3 to, float seconds);
  /// Along one axis (0 x, 1 y, 2 z), leaving the others to whoever else moves the object.
  static Tween MoveAxis(const Ref<Object>& object, int axis, float to, float seconds);
  static Tween LocalMoveAxis(const Ref<Object>& object, int axis, float to, float seconds);
  /// To Euler angles, each by its shortest way.
  static Tween Rotate(const Ref<Object>& object, Vec3 degrees, float seconds);
  static Tween LocalRotate(const Ref<Object>& object, Vec3 degrees, float seconds);
  /// To an orientation, along the shortest arc.
  static Tween Rotate(const Ref<Object>& object, Quat to, float seconds);
  /// By Euler angles about its own axes; may go round more than once.
  static Tween Spin(const Ref<Object>& object, Vec3 byDegrees, float seconds);
  static Tween Scale(const Ref<Object>& object, Vec3 to, float seconds);
  static Tween Scale(const Ref<Object>& object, float to, float seconds) { return Scale(object, Vec3(to), seconds); }
  /// Moves in `jumps` arcs, each `height` above the straight line. Linear unless told otherwise.
  static Tween Jump(const Ref<Object>& object, Vec3 to, float height, int jumps, float seconds);
  /// Shakes about the present pose, ever less, `vibrato` times a second, and ends where it began.
  static Tween ShakePosition(const Ref<Object>& object, float seconds, Vec3 strength, int vibrato = 10);

  /// Any float, Vec2, Vec3 or Color, through two functions.
  template <class T, class Get, class Set>
  static Tween To(const Target& target, Get get, Set set, T to, float seconds) {
    return Custom(target, seconds,
                  [=]() -> Writer { return [=, from = T(get())](float t) { set(t == 1 ? to : Mix(from, to, t)); }; });
  }

  /// A member of the target, as in `Tween::Field(image, &Image::color, kClear, 1)`.
  template <class C, class Owner, class T>
  static Tween Field(const Ref<C>& target, T Owner::*member, std::type_identity_t<T> to, float seconds) {
    return To(
        target, [=] { return (*target).*member; }, [=](T value) { (*target).*member = value; }, to, seconds);
  }

  /// Moves nothing: for a timed callback that, unlike a routine, outlasts deactivation.
  static Tween Call(const Target& target, float afterSeconds, std::function<void()> action);

  /// `begin` is called when the delay ends; what it returns is then called with the eased progress.
  using Writer = std::function<void(float)>;
  static Tween Custom(const Target& target, float seconds, std::function<Writer()> begin);

  /// Out-quad unless set.
  Tween Ease(engine::Ease ease) const;
  Tween Delay(float seconds) const;
  /// Plays `count` times in all, or for ever at -1.
  Tween Loops(int count, Loop loop = Loop::Restart) const;
  /// Runs on real time, so also while the game stands still.
  Tween RealTime(bool real = true) const;
  /// Plays from the given value to the present one. It jumps there at once, so this comes last but for callbacks.
  Tween From() const;
  /// The callbacks are safe to capture the target, which is alive when they run. Wrap others in Actor::Callback.
  Tween OnStart(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;
  Tween OnComplete(std::function<void()> callback) const;

  bool IsPlaying() const;
  /// With `complete` it lands on its end and reports completion first; an endless tween just stops.
  void Kill(bool complete = false) const;
  /// Kills the target's tweens, delayed ones too. An object and each of its components are different targets.
  static void KillAll(const Target& target, bool complete = false);
  static bool IsTweening(const Target& target);

  struct State;

 private:
  template <class T>
  static T Mix(T a, T b, float t) {
    return a + (b - a) * t;
  }
  static Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

  template <class F>
  Tween Edit(F edit) const;

  std::weak_ptr<State> _state;
};

}  // namespace engine
