/*
 * Runs animations that write to a target over time. Custom, on which the other factories are
 * built, appends a shared State to the list in Tweens; the Tween handed back has a weak link to
 * it, through which the chained setters change it. Update advances the live ones: State turns
 * elapsed time into a round and a progress, eases that and passes it to the writer. Ending a tween
 * just marks it, and Update removes it later. A start value is read when the writer is made, at
 * the first write or in From, not when the tween is created.
 */
#include "engine/tween/tween.h"

#include "engine/base/random.h"
#include "engine/engine.h"

namespace engine {

struct Tween::State {
  bool IsLive() const { return !ended && target; }

  void Advance(double step) {
    // Rounding in the summed steps can leave a tween a hair short of its delay or its end; without
    // this it would wait for another step.
    constexpr double kTolerance = 1e-6;
    elapsed += step;
    const double played = elapsed - delay;
    if (played < -kTolerance) return;
    if (loops >= 0 && played + kTolerance >= double{seconds} * loops) return Complete();

    // At 2 seconds a round, 5 seconds played give 2.5, so round 2 at progress 0.5. Endless tweens
    // with 0 seconds come here too, and must not divide by it.
    const double rounds = seconds > 0 ? std::max(played, 0.0) / seconds : 0;
    Write(static_cast<int>(rounds), static_cast<float>(rounds - std::floor(rounds)));
  }

  void Complete() {
    // Lands on the exact end however far the last step overshot. After two Yoyo rounds that is
    // round 1 mirrored, which is the start value.
    Write(loops - 1, 1);
    // Marked before the callback, so onComplete already finds the tween ended. If a callback
    // inside Write has killed it, onComplete is not called.
    if (!std::exchange(ended, true) && onComplete) onComplete();
  }

  void Write(int round, float progress) {
    if (!std::exchange(started, true) && onStart) onStart();
    // Made after onStart, so the start value includes what that callback changed.
    if (!writer) writer = begin();
    float t = Evaluate(ease, loop == Loop::Yoyo && round % 2 == 1 ? 1 - progress : progress);
    // Round 2 at an eased 0.5 passes 2.5, which carries the path on past its end.
    if (loop == Loop::Incremental) t += static_cast<float>(round);
    writer(reversed ? 1 - t : t);
    if (onUpdate) onUpdate();
  }

  // Custom fills the first three fields by position, so their order must stay.
  Target target;
  float seconds = 0;
  std::function<Writer()> begin;

  // Qualified because the setter Tween::Ease hides the type's name in here.
  engine::Ease ease = engine::Ease::OutQuad;
  float delay = 0;
  int loops = 1;
  Loop loop = Loop::Restart;
  bool realTime = false;
  bool reversed = false;
  std::function<void()> onStart, onUpdate, onComplete;

  Writer writer;
  double elapsed = 0;
  bool started = false;
  bool ended = false;
};

namespace {

struct Tweens {
  Tweens() {
    // The callback keeps `this`, so the object must stay where it was built.
    Engine::Current().At(Phase::Tweens, [this] { Update(); });
  }

  void Update() {
    // Callbacks may add tweens during the loop. An index survives the growth of the vector, and
    // the fixed count leaves the new ones for the next update.
    for (std::size_t i = 0, count = all.size(); i < count; ++i) {
      Tween::State& tween = *all[i];
      const float step = tween.realTime ? Time::RealDelta() : Time::Delta();
      // A tween without length or delay runs even while time stands still; the others wait for a
      // step.
      const bool instant = tween.seconds == 0 && tween.delay == 0;
      if (!tween.IsLive() || (step == 0 && !instant)) continue;
      try {
        tween.Advance(step);
      } catch (const std::exception& error) {
        // An exception ends the tween that threw, and the rest go on.
        tween.ended = true;
        Log::Error("Tween: {}", error.what());
      }
    }
    std::erase_if(all, [](const auto& tween) { return !tween->IsLive(); });
  }

  std::vector<std::shared_ptr<Tween::State>> all;  ///< Oldest first.
};

/// One of an object's vectors.
struct Property {
  Vec3 (Object::*get)() const;
  void (Object::*set)(Vec3);
};

constexpr Property kPosition{&Object::Position, &Object::SetPosition};
constexpr Property kLocalPosition{&Object::LocalPosition, &Object::SetLocalPosition};
constexpr Property kEuler{&Object::Euler, &Object::SetEuler};
constexpr Property kLocalEuler{&Object::LocalEuler, &Object::SetLocalEuler};
constexpr Property kLocalScale{&Object::LocalScale, &Object::SetLocalScale};

/// `path` gives the property's value from its start value and the progress.
template <class Path>
Tween Follow(const Ref<Object>& object, Property property, float seconds, Path path) {
  // The outer function is the tween's `begin` and reads the start value when it is called; the
  // inner one is the writer and keeps that value.
  return Tween::Custom(object, seconds, [=]() -> Tween::Writer {
    return [=, from = (*object.*property.get)()](float t) { (*object.*property.set)(path(from, t)); };
  });
}

// Gives `to` itself at 1, where the sum could miss it by rounding. Progress outside 0 to 1 carries
// on along the line, as overshooting curves and Loop::Incremental need.
Vec3 Between(Vec3 from, Vec3 to, float t) { return t == 1 ? to : from + (to - from) * t; }

Tween Straight(const Ref<Object>& object, Property property, Vec3 to, float seconds) {
  return Follow(object, property, seconds, [to](Vec3 from, float t) { return Between(from, to, t); });
}

Tween AlongAxis(const Ref<Object>& object, Property property, int axis, float to, float seconds) {
  return Follow(object, property, seconds, [=](Vec3 from, float t) {
    // Reads the other two axes anew at each write, so tweens on different axes of one object can
    // run together.
    Vec3 value = (*object.*property.get)();
    value[axis] = Between(from, Vec3(to), t)[axis];
    return value;
  });
}

Tween Turn(const Ref<Object>& object, Property property, Vec3 to, float seconds) {
  return Follow(object, property, seconds, [to](Vec3 from, float t) {
    const Vec3 turn(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z));
    return t == 1 ? to : from + turn * t;
  });
}

Tween Shake(const Ref<Object>& object, Property property, float seconds, Vec3 strength, int vibrato) {
  // Two swings at least, so that there is an offset between the zeros at both ends.
  const int swings = std::max(2, RoundToInt(seconds * static_cast<float>(vibrato)));
  std::vector<Vec3> offsets(swings + 1, kZero);
  for (int i = 1; i < swings; ++i) {
    // With four swings the offsets fade by 1, 0.75 and 0.5. They are drawn once, so further rounds
    // repeat the same shake.
    const float fade = 1 - static_cast<float>(i - 1) / static_cast<float>(swings);
    offsets[i] = Normalized(Random().InsideUnitSphere()) * strength * fade;
  }
  const auto path = [=](Vec3 from, float t) {
    const float at = Clamp01(t) * static_cast<float>(swings);
    // At 0.6 of four swings, 2.4 lies 0.4 of the way from offset 2 to offset 3. At 1 the cap keeps
    // the last pair in use, which leads to the closing zero.
    const int swing = std::min(static_cast<int>(at), swings - 1);
    return from + Between(offsets[swing], offsets[swing + 1], at - static_cast<float>(swing));
  };
  return Follow(object, property, seconds, path).Ease(Ease::Linear);
}

}  // namespace

Tween Tween::Custom(const Target& target, float seconds, std::function<Writer()> begin) {
  Tween tween;
  // A handle without a state: setters chained to it do nothing.
  if (!target) return tween;
  tween._state = PerRun<Tweens>().all.emplace_back(
      std::make_shared<State>(State{target, std::max(seconds, 0.f), std::move(begin)}));
  return tween;
}

Tween Tween::Move(const Ref<Object>& object, Vec3 to, float seconds) {
  return Straight(object, kPosition, to, seconds);
}

Tween Tween::LocalMove(const Ref<Object>& object, Vec3 to, float seconds) {
  return Straight(object, kLocalPosition, to, seconds);
}

Tween Tween::MoveAxis(const Ref<Object>& object, int axis, float to, float seconds) {
  return AlongAxis(object, kPosition, axis, to, seconds);
}

Tween Tween::LocalMoveAxis(const Ref<Object>& object, int axis, float to, float seconds) {
  return AlongAxis(object, kLocalPosition, axis, to, seconds);
}

Tween Tween::Rotate(const Ref<Object>& object, Vec3 degrees, float seconds) {
  return Turn(object, kEuler, degrees, seconds);
}

Tween Tween::LocalRotate(const Ref<Object>& object, Vec3 degrees, float seconds) {
  return Turn(object, kLocalEuler, degrees, seconds);
}

Tween Tween::Rotate(const Ref<Object>& object, Quat to, float seconds) {
  return Custom(object, seconds, [=]() -> Writer {
    return [=, from = object->Rotation()](float t) { object->SetRotation(t == 1 ? to : glm::slerp(from, to, t)); };
  });
}

Tween Tween::Spin(const Ref<Object>& object, Vec3 byDegrees, float seconds) {
  return Custom(object, seconds, [=]() -> Writer {
    // Scales the angles before making a rotation of them, so 720 degrees are two full turns; a
    // slerp to the end rotation would lose them.
    return [=, from = object->LocalRotation()](float t) { object->SetLocalRotation(from * FromEuler(byDegrees * t)); };
  });
}

Tween Tween::Scale(const Ref<Object>& object, Vec3 to, float seconds) {
  return Straight(object, kLocalScale, to, seconds);
}

Tween Tween::Jump(const Ref<Object>& object, Vec3 to, float height, int jumps, float seconds) {
  const auto path = [=](Vec3 from, float t) {
    // The arc peaks halfway through a hop: with two jumps, t = 0.25 gives 0.5 and the full height.
    // At t = 1 it is back at 0, so the object lands on `to`.
    const float arc = glm::fract(t * static_cast<float>(jumps));
    return Between(from, to, t) + kUp * (4 * height * arc * (1 - arc));
  };
  return Follow(object, kPosition, seconds, path).Ease(Ease::Linear);
}

Tween Tween::ShakePosition(const Ref<Object>& object, float seconds, Vec3 strength, int vibrato) {
  return Shake(object, kLocalPosition, seconds, strength, vibrato);
}

Tween Tween::Call(const Target& target, float afterSeconds, std::function<void()> action) {
  // The wait is the length of a tween that writes nothing, so the action is dropped if the target
  // goes first.
  return Custom(target, afterSeconds, []() -> Writer { return [](float) {}; }).OnComplete(std::move(action));
}

template <class F>
Tween Tween::Edit(F edit) const {
  // The lock keeps the state alive while `edit` runs, and a tween that has ended is left as it is.
  if (const auto state = _state.lock(); state && state->IsLive()) edit(*state);
  return *this;
}

Tween Tween::Ease(engine::Ease ease) const {
  return Edit([&](State& state) { state.ease = ease; });
}

Tween Tween::Delay(float seconds) const {
  return Edit([&](State& state) { state.delay = std::max(seconds, 0.f); });
}

Tween Tween::Loops(int count, Loop loop) const {
  return Edit([&](State& state) {
    // A count of 0 would make Complete write round -1. A negative count runs without end.
    state.loops = count == 0 ? 1 : count;
    state.loop = loop;
  });
}

Tween Tween::RealTime(bool real) const {
  return Edit([&](State& state) { state.realTime = real; });
}

Tween Tween::From() const {
  return Edit([](State& state) {
    state.reversed = true;
    // An object at 0 with a move to 10 jumps to 10 now and later runs back to 0. The start value
    // must be read before that jump, so a delay no longer postpones the reading.
    state.writer = state.begin();
    state.writer(1);
  });
}

Tween Tween::OnStart(std::function<void()> callback) const {
  return Edit([&](State& state) { state.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  return Edit([&](State& state) { state.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  return Edit([&](State& state) { state.onComplete = std::move(callback); });
}

bool Tween::IsPlaying() const {
  const auto state = _state.lock();
  return state && state->IsLive();
}

void Tween::Kill(bool complete) const {
  Edit([&](State& state) {
    // An endless tween has no last round to write, so it just stops.
    if (complete && state.loops > 0) state.Complete();
    state.ended = true;
  });
}

void Tween::KillAll(const Target& target, bool complete) {
  const auto& all = PerRun<Tweens>().all;
  // Completing may call code that adds tweens; those past `count` are left alone.
  for (std::size_t i = 0, count = all.size(); i < count; ++i) {
    if (all[i]->target != target) continue;
    Tween tween;
    tween._state = all[i];
    tween.Kill(complete);
  }
}

bool Tween::IsTweening(const Target& target) {
  const auto& all = PerRun<Tweens>().all;
  // Ended tweens stay listed until Update removes them, so a matching target is not enough.
  return std::any_of(all.begin(), all.end(),
                     [&](const auto& tween) { return tween->IsLive() && tween->target == target; });
}

}  // namespace engine
