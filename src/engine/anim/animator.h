#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/render/pose.h"

namespace engine {

struct AnimatorGraph;

/// Poses the figures on and below its object from a graph of states in content/animations, on game time. Events of
/// its clips call the operations of that name on its object's components. Each time it is enabled its states start
/// afresh; its parameters stay. Unknown names are ignored, and read as zero.
class Animator : public Component, public IPoseSource {
 public:
  float speed = 1;

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
  /// Stays set until a transition uses it.
  void SetTrigger(std::string_view name) { SetFloat(name, 1); }
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

  /// The state that the layer is in, or is fading into. Empty when there is no such layer.
  std::string_view CurrentState(int layer = 0) const;
  /// Plays each layer's current state again from that point of its clip, 0 to 1.
  void Replay(float from);

  int ChannelOf(std::string_view joint) const override;
  JointPose Sample(int channel) const override;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationClock;

  /// A state that shows, fading in over those before it.
  struct Playing {
    int state = 0;
    double plays = 0;
    float weight = 1;
    float fadeSeconds = 0;
    float blend = 0;  ///< Where it is among its clips: 1.5 is half way from the second to the third.
  };

  void Restart();
  void Advance();
  void TakeTransition(std::size_t layer);
  void AdvanceLayer(std::size_t layer, float seconds);

  std::shared_ptr<const AnimatorGraph> _graph;
  std::vector<float> _parameters;
  std::vector<std::vector<Playing>> _layers;
  bool _fresh = true;
};

}  // namespace engine
