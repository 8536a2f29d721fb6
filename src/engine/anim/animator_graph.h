#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/clip.h"

namespace engine {

/// The parameters, states and transitions of an animation file, with its clips sampled for quick look-up.
struct AnimatorGraph {
  enum class ParameterKind { Float, Integer, Bool, Trigger };
  enum class Comparison { Equal, Unequal, Less, Greater };

  struct Parameter {
    std::string name;
    ParameterKind kind;
  };

  struct Condition {
    int parameter;
    Comparison comparison;
    float value;

    bool HoldsFor(float actual) const;
  };

  struct Transition {
    int to = 0;
    std::vector<Condition> conditions;
    float after = 0;  ///< In plays of the state that it leaves.
    float fadeSeconds = 0.15f;
  };

  struct Motion {
    float threshold;  ///< The value of the blending parameter at which it alone shows.
    int clip;
  };

  struct State {
    std::string name;
    std::vector<Motion> motions;  ///< None for a state that lets the layers below show.
    int blendParameter = -1;
    std::vector<Transition> transitions;
  };

  /// Its first state is the one that it starts in.
  using Layer = std::vector<State>;

  /// Throws ContentError.
  static std::shared_ptr<const AnimatorGraph> Load(const Data& field);

  /// -1 when there is none.
  int FindParameter(std::string_view name) const;
  /// Nothing when the clip leaves that channel alone.
  std::optional<JointPose> Sample(int clip, int channel, double plays) const;

  ClipSet clips;
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
  /// The joints that any clip moves.
  std::vector<std::string> channels;
  /// By clip and channel, at even steps from the clip's beginning to its end.
  std::vector<std::vector<std::vector<JointPose>>> frames;
};

JointPose Blend(const JointPose& from, const JointPose& to, float t);

}  // namespace engine
