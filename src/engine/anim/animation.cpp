/*
 * Plays clips by writing to the transforms of an object and its named descendants. Play enters the
 * component in AnimationClock's list, the clock then calls Advance in each animation phase, and
 * Stop takes it out again. Turns and scales are measured from the rest pose noted when a target is
 * first used. Moves are added as differences, so whatever else moves the object is kept.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animation_clock.h"

namespace engine {

REGISTER_COMPONENT(Animation);

void Animation::Describe(Fields& fields) {
  fields("Clips", clips);
  fields("PlayOnAwake", playOnAwake);
  fields("RealTime", realTime);
  fields.Operation("Play", [this] { Play(); });
}

void Animation::Play(int index) {
  if (index < 0 || index >= ClipCount() || !IsLive()) return;
  // Entered only when idle, so switching clips does not list it twice and advance it at double
  // speed.
  if (!IsPlaying()) {
    PerRun<AnimationClock>().animations.push_back(this);
    // Its own object sets out from wherever the game has put it since.
    for (Target& target : _targets) {
      // Other targets keep their offset, so the next clip takes it back: with 2 left over and a
      // first value of 0, the object moves by -2.
      if (target.object == object) target.moved = kZero;
    }
  }
  _playing = index;
  _plays = 0;
  Apply(clips.All()[index], 0);
}

void Animation::Stop() {
  if (IsPlaying()) AnimationClock::Remove(PerRun<AnimationClock>().animations, this);
  _playing = -1;
}

void Animation::OnEnable() {
  if (playOnAwake) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Advance() {
  // Keeps the clip valid to the end of the method, even if an operation or event replaces the
  // clips.
  const ClipSet held = clips;
  if (_playing >= ClipCount()) return Stop();
  const Clip& clip = held.All()[_playing];
  const double from = _plays;
  // Counts in plays, not seconds: half a second of a 2-second clip adds 0.25.
  const double to = _plays += (realTime ? Time::RealDelta() : Time::Delta()) / clip.seconds;
  if (to == from) return;

  const bool ended = !clip.loops && to > 1;
  Apply(clip, static_cast<float>(clip.loops ? glm::fract(to) : std::min(to, 1.0)));
  // Before the events, so that a clip started by one of them is not stopped here.
  if (ended) Stop();
  clip.RaiseEvents(*object, from, to);
}

// Remembers a failed search too, with a null object that Apply skips. The reference holds until
// the next call, since adding a target may move the list.
Animation::Target& Animation::TargetNamed(const std::string& name) {
  if (const auto known = std::ranges::find(_targets, name, &Target::name); known != _targets.end()) return *known;
  Ref<Object> found = name == "." ? object : object->Find(name);
  if (!found) found = object->FindDescendant(name);
  return _targets.emplace_back(
      Target{name, found, found ? found->LocalRotation() : kNoRotation, found ? found->LocalScale() : kOne, kZero});
}

void Animation::Apply(const Clip& clip, float progress) {
  for (const Clip::Track& track : clip.tracks) {
    Target& target = TargetNamed(track.target);
    Object* moved = target.object.Get();
    if (!moved) continue;
    const Vec3 value = track.curve.At(progress);
    switch (track.property) {
      case Clip::Property::Turn:
        moved->SetLocalRotation(target.restRotation * FromEuler(value));
        break;
      case Clip::Property::Move:
        // Adds only the change since the last value: from 1 to 1.5 moves it by 0.5.
        moved->SetLocalPosition(moved->LocalPosition() + (value - std::exchange(target.moved, value)));
        break;
      case Clip::Property::Scale:
        moved->SetLocalScale(target.restScale * value);
        break;
      case Clip::Property::Operation:
        moved->Broadcast([&](Component& component) { component.Invoke(track.operation, value.x); });
        break;
    }
  }
}

}  // namespace engine
