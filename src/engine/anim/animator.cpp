/*
 * Runs the states of an AnimatorGraph and mixes their poses. The setters store parameters;
 * AnimationClock then calls Advance, in which each layer may take one transition and moves its
 * playing states on. A layer is a stack, oldest state first, where a newer state fades in over the
 * older ones and drops them once it covers them fully. Sample reads these stacks without changing
 * them, laying each layer over the ones before.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_clock.h"
#include "engine/anim/animator_graph.h"

namespace engine {
namespace {

/// How many of its clips a blending state can pass through in a second: it eases a sudden change of the parameter.
constexpr float kBlendRate = 9;

/// Where a value lies among a state's clips.
float BlendPosition(const AnimatorGraph::State& state, float value) {
  float position = 0;
  for (std::size_t i = 1; i < state.motions.size(); ++i) {
    // Each gap adds 0 to 1, which needs rising thresholds and a clamped InverseLerp: thresholds 0,
    // 2 and 6 with a value of 4 give 1 + 0.5 = 1.5.
    position += InverseLerp(state.motions[i - 1].threshold, state.motions[i].threshold, value);
  }
  return position;
}

/// The two clips on either side of a blend position.
std::pair<int, int> ClipsAround(const AnimatorGraph::State& state, float blend) {
  // Needs at least one clip. At the last position both clips are the same one: 2.0 among three
  // clips gives the third twice.
  const auto index = static_cast<std::size_t>(blend);
  return {state.motions[index].clip, state.motions[std::min(index + 1, state.motions.size() - 1)].clip};
}

}  // namespace

REGISTER_COMPONENT(Animator);

void Animator::Describe(Fields& fields) {
  Data graph;
  fields("Graph", graph);
  fields("Speed", speed);
  if (graph.IsNull()) return;
  _graph = AnimatorGraph::Load(graph);
  // One value per parameter of the new graph, so an index from FindParameter fits.
  _parameters.assign(_graph->parameters.size(), 0);
  Restart();
}

void Animator::SetFloat(std::string_view name, float value) {
  // Drops NaN and infinity, which could otherwise reach the blend position that ClipsAround turns
  // into an index.
  if (const int index = _graph ? _graph->FindParameter(name) : -1; index >= 0 && std::isfinite(value)) {
    _parameters[index] = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  const int index = _graph ? _graph->FindParameter(name) : -1;
  return index < 0 ? 0 : _parameters[index];
}

std::string_view Animator::CurrentState(int layer) const {
  // Also covers a missing graph, as layers exist only after Restart has run with one.
  if (layer < 0 || layer >= std::ssize(_layers)) return {};
  return _graph->layers[layer][_layers[layer].back().state].name;
}

void Animator::OnEnable() {
  if (!_graph) return;
  Restart();
  PerRun<AnimationClock>().animators.push_back(this);
}

void Animator::OnDisable() { AnimationClock::Remove(PerRun<AnimationClock>().animators, this); }

void Animator::Restart() {
  _fresh = true;
  // Each stack starts with the first state at full weight and is never empty afterwards, which the
  // calls to back() rely on.
  _layers.assign(_graph->layers.size(), {Playing{}});
  for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
    // Figures that appear together do not breathe or march in step.
    constexpr double kGoldenRatio = 0.618034;
    const auto& motions = _graph->layers[layer].front().motions;
    if (!motions.empty() && _graph->clips.All()[motions.front().clip].loops) {
      // Ids 1 and 2 start at 0.618 and 0.236 of the clip. A clip that does not loop starts at its
      // beginning.
      _layers[layer].front().plays = glm::fract(object->Id() * kGoldenRatio);
    }
  }
}

void Animator::Replay(float from) {
  for (std::vector<Playing>& layer : _layers) layer.back().plays = from;
}

void Animator::Advance() {
  const float seconds = Time::Delta() * speed;
  // While time stands still no transition is taken, so a trigger set meanwhile waits.
  if (seconds <= 0) return;
  // All layers choose before any moves on, so a parameter set by a clip's event counts from the
  // next frame for every layer.
  for (std::size_t layer = 0; layer < _layers.size(); ++layer) TakeTransition(layer);
  _fresh = false;
  for (std::size_t layer = 0; layer < _layers.size(); ++layer) AdvanceLayer(layer, seconds);
}

// The first transition in the list that holds wins, and a layer takes one per frame at most. Its
// triggers are used up at once, so a later layer no longer sees them.
void Animator::TakeTransition(std::size_t layer) {
  const Playing& current = _layers[layer].back();
  for (const auto& transition : _graph->layers[layer][current.state].transitions) {
    const auto holds = [this](const auto& condition) { return condition.HoldsFor(_parameters[condition.parameter]); };
    if (current.plays < transition.after || !std::ranges::all_of(transition.conditions, holds)) continue;
    for (const auto& condition : transition.conditions) {
      if (_graph->parameters[condition.parameter].kind == AnimatorGraph::ParameterKind::Trigger) {
        _parameters[condition.parameter] = 0;
      }
    }
    // May move the stack and leave current dangling, hence the return. With no fade, AdvanceLayer
    // raises the weight to 1 in the same frame.
    _layers[layer].push_back({.state = transition.to, .weight = 0, .fadeSeconds = _fresh ? 0 : transition.fadeSeconds});
    return;
  }
}

void Animator::AdvanceLayer(std::size_t layer, float seconds) {
  std::vector<Playing>& stack = _layers[layer];
  const double from = stack.back().plays;
  const Clip* leading = nullptr;
  std::ptrdiff_t hidden = 0;
  for (Playing& playing : stack) {
    playing.weight = playing.fadeSeconds > 0 ? std::min(1.f, playing.weight + seconds / playing.fadeSeconds) : 1;
    // Ends as the index of the newest state at full weight; those before it no longer show and are
    // erased below.
    if (playing.weight == 1) hidden = &playing - stack.data();

    const AnimatorGraph::State& state = _graph->layers[layer][playing.state];
    leading = nullptr;
    if (state.motions.empty()) {
      // Without a clip to measure by, plays counts seconds, and so does a transition's after.
      playing.plays += seconds;
      continue;
    }
    if (state.blendParameter >= 0) {
      playing.blend =
          MoveTowards(playing.blend, BlendPosition(state, _parameters[state.blendParameter]), kBlendRate * seconds);
    }
    const auto [lower, upper] = ClipsAround(state, playing.blend);
    const std::vector<Clip>& clips = _graph->clips.All();
    const float share = glm::fract(playing.blend);
    // Mixes speeds, not lengths, so both clips share one progress: clips of 1 s and 0.5 s, mixed
    // evenly, run at 1.5 plays a second.
    playing.plays += seconds * Lerp(1 / clips[lower].seconds, 1 / clips[upper].seconds, share);
    // Only the nearer clip of the newest state raises events, so mixed clips do not raise theirs
    // twice.
    leading = &clips[share < 0.5f ? lower : upper];
  }
  stack.erase(stack.begin(), stack.begin() + hidden);
  if (leading) leading->RaiseEvents(*object, from, stack.back().plays);
}

int Animator::ChannelOf(std::string_view joint) const {
  if (!_graph) return -1;
  const auto found = std::ranges::find(_graph->channels, joint);
  return found == _graph->channels.end() ? -1 : static_cast<int>(found - _graph->channels.begin());
}

// The channel must come from ChannelOf and not be -1. A state without clips, or a clip that leaves
// the channel alone, falls back to the pose of the layers below, so a layer can move some joints
// and leave the rest.
JointPose Animator::Sample(int channel) const {
  JointPose pose;
  for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
    const JointPose below = pose;
    for (const Playing& playing : _layers[layer]) {
      const AnimatorGraph::State& state = _graph->layers[layer][playing.state];
      JointPose own = below;
      if (!state.motions.empty()) {
        const auto [lower, upper] = ClipsAround(state, playing.blend);
        own = _graph->Sample(lower, channel, playing.plays).value_or(below);
        if (const float share = glm::fract(playing.blend); share > 0) {
          own = Blend(own, _graph->Sample(upper, channel, playing.plays).value_or(below), share);
        }
      }
      // Eases the fade at both ends: a weight of 0.25 mixes in about 0.16.
      pose = playing.weight == 1 ? own : Blend(pose, own, glm::smoothstep(0.f, 1.f, playing.weight));
    }
  }
  return pose;
}

}  // namespace engine
