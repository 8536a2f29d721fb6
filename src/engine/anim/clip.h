#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/render/pose.h"
#include "engine/tween/tween.h"

namespace engine {

/// A vector over the course of a clip, from 0 to 1.
struct Curve {
  struct Key {
    float at;
    Vec3 value;
  };

  std::vector<Key> keys;
  /// How it goes from each key to the next. Without one it flows through them, never overshooting.
  std::optional<Ease> ease;
  bool loops = false;

  Vec3 At(float progress) const;
};

/// A movement of named joints or objects; see content/animations/README.md.
struct Clip {
  enum class Property { Turn, Move, Scale, Operation };

  struct Track {
    std::string target;
    Property property = Property::Turn;
    std::string operation;
    Curve curve;
  };

  struct Event {
    float at;
    std::string operation;
  };

  std::string name;
  float seconds = 1;
  bool loops = false;
  std::vector<Track> tracks;
  std::vector<Event> events;

  /// `progress` runs from 0 to 1.
  JointPose PoseOf(std::string_view target, float progress) const;
  /// Calls, on the components of `object`, the events from `from` up to but not including `to`. Both count plays of
  /// the clip, so 2.5 is half way through the third.
  void RaiseEvents(Object& object, double from, double to) const;
};

/// The clips of an animation file, in the order written. As a field: the name of a file in content/animations, or
/// such a description written in place.
class ClipSet {
 public:
  static ClipSet Load(std::string_view name);

  const std::vector<Clip>& All() const;
  /// -1 when there is none.
  int IndexOf(std::string_view name) const;

 private:
  friend void Read(const Data& data, ClipSet& value, const ReadScope&);

  std::shared_ptr<const std::vector<Clip>> _clips;
};

void Read(const Data& data, ClipSet& value, const ReadScope&);

}  // namespace engine
