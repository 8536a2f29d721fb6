/*
 * Builds an AnimatorGraph from an animation file and samples its clips. Names of clips, parameters
 * and states become indices while loading, so an unknown name is reported at the place where it
 * stands. Each clip is turned into evenly spaced poses per channel, and Sample later mixes the two
 * nearest. The finished graph is constant and comes from the content cache, so animators with the
 * same key can share it.
 */
#include "engine/anim/animator_graph.h"

#include <charconv>

#include "engine/anim/animation_file.h"
#include "engine/assets/content.h"

namespace engine {
namespace {

constexpr float kFramesPerSecond = 30;
constexpr int kFewestFrames = 12;

using Graph = AnimatorGraph;

int ParameterNamed(const Graph& graph, std::string_view name, const Data& where) {
  const int index = graph.FindParameter(name);
  if (index < 0) where.Expected("one of the parameters");
  return index;
}

int ClipNamed(const Graph& graph, const Data& name) {
  const int index = graph.clips.IndexOf(name.Text());
  if (index < 0) name.Expected("one of the clips");
  return index;
}

int StateNamed(const Graph::Layer& layer, const Data& name) {
  const auto found = std::ranges::find(layer, name.Text(), &Graph::State::name);
  if (found == layer.end()) name.Expected("a state of this layer");
  return static_cast<int>(found - layer.begin());
}

// Lets a field hold one text or a list. A missing field has to come out as an empty list, which
// AddTransition relies on.
Data::List OneOrMore(const Data& data) { return data.IsText() ? Data::List{data} : data.Items(); }

/// "Die", "!Die" or "state == 3".
Graph::Condition ReadCondition(const Graph& graph, const Data& source) {
  using enum Graph::Comparison;
  const std::string_view text = source.Text();
  // Conditions without a sign compare with zero: "Die" holds for any other value, "!Die" for zero
  // itself.
  if (text.starts_with('!')) return {ParameterNamed(graph, text.substr(1), source), Equal, 0};
  const std::size_t space = text.find(' ');
  const int parameter = ParameterNamed(graph, text.substr(0, space), source);
  if (space == std::string_view::npos) return {parameter, Unequal, 0};

  // The spaces are part of the sign, so "state ==3" is refused.
  constexpr std::pair<std::string_view, Graph::Comparison> kSigns[] = {
      {" == ", Equal}, {" != ", Unequal}, {" < ", Less}, {" > ", Greater}};
  for (const auto& [sign, comparison] : kSigns) {
    if (!text.substr(space).starts_with(sign)) continue;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data() + space + sign.size(), text.data() + text.size(), value);
    // The number must reach the end of the text, so "3x" is refused.
    if (error == std::errc() && end == text.data() + text.size()) return {parameter, comparison, value};
  }
  source.Expected("a parameter, one of ==, !=, < and >, and a number");
}

Graph::State ReadState(const Graph& graph, const std::string& name, const Data& source) {
  Graph::State state{.name = name};
  if (source.IsText()) {
    // A plain name is a state with that single clip; its threshold does not matter, as nothing
    // blends.
    state.motions = {{0, ClipNamed(graph, source)}};
    return state;
  }
  Data blend;
  std::vector<std::array<Data, 2>> clips;
  Fields fields(source, {});
  fields("blend", blend);
  fields("clips", clips);
  fields.RejectUnknown();
  if (!blend.IsNull()) state.blendParameter = ParameterNamed(graph, blend.Text(), blend);
  // Kept in file order, while BlendPosition needs rising thresholds. With no clips listed, the
  // state lets the layers below show.
  for (const auto& [threshold, clip] : clips) state.motions.push_back({threshold.As<float>(), ClipNamed(graph, clip)});
  return state;
}

void AddTransition(const Graph& graph, const Data& source, Graph::Layer& layer) {
  Graph::Transition transition;
  Data from, to, when;
  Fields fields(source, {});
  fields("from", from);
  fields.Require("to", to);
  fields("when", when);
  fields("after", transition.after);
  fields("fade", transition.fadeSeconds);
  fields.RejectUnknown();
  transition.to = StateNamed(layer, to);
  for (const Data& condition : OneOrMore(when)) transition.conditions.push_back(ReadCondition(graph, condition));

  // Appended in file order, which is the order in which TakeTransition tries them.
  for (const Data& name : OneOrMore(from)) layer[StateNamed(layer, name)].transitions.push_back(transition);
  if (!from.IsNull()) return;
  for (Graph::State& state : layer) {
    // Without a from, it leads out of every state but its own target, which would otherwise start
    // again and again while the conditions hold.
    if (state.name != to.Text()) state.transitions.push_back(transition);
  }
}

Graph::Layer ReadLayer(const Graph& graph, const Data& source) {
  Data states, transitions;
  Fields fields(source, {});
  fields.Require("states", states);
  fields("transitions", transitions);
  fields.RejectUnknown();

  Graph::Layer layer;
  // All states come before the transitions, which may name any of them. An empty layer is refused
  // because Animator starts in the first state.
  for (const auto& [name, state] : states.Members()) layer.push_back(ReadState(graph, name, state));
  if (layer.empty()) states.Expected("at least one state");
  for (const Data& transition : transitions.Items()) AddTransition(graph, transition, layer);
  return layer;
}

void SampleClips(Graph& graph) {
  for (const Clip& clip : graph.clips.All()) {
    // Collects each target once over all clips, so a channel number means the same joint in every
    // clip.
    for (const Clip::Track& track : clip.tracks) {
      if (std::ranges::count(graph.channels, track.target) == 0) graph.channels.push_back(track.target);
    }
  }
  for (const Clip& clip : graph.clips.All()) {
    auto& byChannel = graph.frames.emplace_back();
    // Steps, not poses: 2 s gives 60 steps and 61 poses, while 0.1 s is raised to 12 steps and 13
    // poses.
    const int steps = std::max(kFewestFrames, CeilToInt(clip.seconds * kFramesPerSecond));
    for (const std::string& channel : graph.channels) {
      std::vector<JointPose>& frames = byChannel.emplace_back();
      // The empty list stays in place to keep the channel numbers aligned; Sample takes it as a
      // channel that the clip leaves alone.
      if (std::ranges::count(clip.tracks, channel, &Clip::Track::target) == 0) continue;
      for (int i = 0; i <= steps; ++i)
        frames.push_back(clip.PoseOf(channel, static_cast<float>(i) / static_cast<float>(steps)));
    }
  }
}

}  // namespace

std::shared_ptr<const AnimatorGraph> AnimatorGraph::Load(const Data& field) {
  return Content::Cached<AnimatorGraph>("animations", AnimationKey(field), [&] {
    auto graph = std::make_shared<AnimatorGraph>();
    graph->clips = field.As<ClipSet>();
    SampleClips(*graph);
    const Data file = ReadAnimationFile(field);
    const Data parameters = file["parameters"];
    // Parameters, like the clips above, must be in the graph before the layers, whose states and
    // conditions look them up.
    for (const auto& [name, kind] : parameters.Members()) graph->parameters.push_back({name, kind.As<ParameterKind>()});
    const Data layers = file["layers"];
    for (const Data& layer : layers.Items()) graph->layers.push_back(ReadLayer(*graph, layer));
    return graph;
  });
}

int AnimatorGraph::FindParameter(std::string_view name) const {
  const auto found = std::ranges::find(parameters, name, &Parameter::name);
  return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

std::optional<JointPose> AnimatorGraph::Sample(int clip, int channel, double plays) const {
  const std::vector<JointPose>& poses = frames[clip][channel];
  if (poses.empty()) return std::nullopt;
  // A looping clip wraps, so 2.3 plays give 0.3; any other holds its last pose.
  const double progress = clips.All()[clip].loops ? glm::fract(plays) : std::clamp(plays, 0.0, 1.0);
  const float position = static_cast<float>(progress) * static_cast<float>(poses.size() - 1);
  // With 61 poses, progress 0.504 gives position 30.24, so pose 31 is mixed into pose 30 by 0.24.
  // At progress 1 the index stops at 59 and the share is 1, which gives the last pose without
  // reading past it.
  const std::size_t index = std::min(static_cast<std::size_t>(position), poses.size() - 2);
  return Blend(poses[index], poses[index + 1], position - static_cast<float>(index));
}

bool AnimatorGraph::Condition::HoldsFor(float actual) const {
  if (comparison == Comparison::Less) return actual < value;
  if (comparison == Comparison::Greater) return actual > value;
  // With equal values the left side is true, so Equal holds and Unequal does not. The comparison
  // is exact, which suits whole numbers and flags stored as floats.
  return (actual == value) == (comparison == Comparison::Equal);
}

JointPose Blend(const JointPose& from, const JointPose& to, float t) {
  // A quaternion and its negative are the same turn, so flipping the sign takes the shorter way
  // round. The mix comes out shorter than a unit quaternion and is normalized again.
  const float towards = glm::dot(from.turn, to.turn) < 0 ? -t : t;
  return {glm::mix(from.move, to.move, t), glm::normalize(from.turn * (1 - t) + to.turn * towards),
          glm::mix(from.scale, to.scale, t)};
}

}  // namespace engine
