#pragma once

#include <string>
#include <vector>

#include "engine/anim/clip.h"

namespace engine {

/// Plays plain clips, one at a time, on its object and those below it: a body that sinks, a rotor, a panel that closes.
/// A clip that does not loop leaves them as it ends. Unknown names and indices are ignored.
class Animation : public Component {
 public:
  ClipSet clips;
  /// Plays the first clip whenever it is enabled.
  bool playOnAwake = false;
  /// Runs on real time, so also while the game stands still.
  bool realTime = false;

  /// Each starts its clip from the beginning; the first is the default.
  void Play(int index = 0);
  void Play(std::string_view name) { Play(clips.IndexOf(name)); }
  void Stop();
  bool IsPlaying() const { return _playing >= 0; }
  int ClipCount() const { return static_cast<int>(clips.All().size()); }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationClock;

  /// An object that clips move, and what they measure from.
  struct Target {
    std::string name;
    Ref<Object> object;
    Quat restRotation;
    Vec3 restScale;
    Vec3 moved;
  };

  Target& TargetNamed(const std::string& name);
  void Advance();
  void Apply(const Clip& clip, float progress);

  std::vector<Target> _targets;
  int _playing = -1;
  double _plays = 0;
};

}  // namespace engine
