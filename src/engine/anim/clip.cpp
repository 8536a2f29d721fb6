/*
 * Turns animation descriptions into clips and samples them. A description is joined with the files
 * it includes, read clip by clip into tracks and events, and the finished list is cached for
 * sharing between ClipSets. PoseOf asks the curves of the matching tracks for their value, while
 * RaiseEvents works on a running count of plays. Sampling relies on the reader for curves with at
 * least one key, in strictly rising order.
 */
#include "engine/anim/clip.h"

#include <charconv>

#include "engine/anim/animation_file.h"
#include "engine/assets/content.h"
#include "engine/render/named_asset.h"

namespace engine {
namespace {

constexpr int kDeepestInclude = 8;

// Lays a file over the one it includes, so its own fields win. Depth 0 is the description first
// asked for, so eight nested includes pass and a ninth fails, which is also how a cycle ends.
Data WithIncludes(const Data& field, int depth) {
  if (depth > kDeepestInclude) field.Fail("expected a file that does not include itself");
  if (field.IsText() && !NamesAsset(field, "animations")) return {};
  const Data file = field.IsText() ? Content::ReadData("animations", field.Text()) : field;
  for (const auto& [key, member] : file.Members()) {
    if (key != "include" && key != "clips" && key != "parameters" && key != "layers") {
      member.Fail("expected only include, clips, parameters and layers");
    }
  }
  return file.Has("include") ? WithIncludes(file["include"], depth + 1).Merged(file) : file;
}

// from_chars leaves `at` untouched on failure, so an empty key or a number beyond a float's range
// stays at -1 and is refused. The negated comparison also turns away NaN.
float ReadMoment(const std::string& text, const Data& where) {
  float at = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), at);
  if (end != text.data() + text.size() || !(at >= 0 && at <= 1)) where.Fail("expected a moment from 0 to 1 as the key");
  return at;
}

// The key picks target and property: "door:open" is the operation open on door, "arm.move" a Move
// of arm, and plain "arm" a Turn. With nothing before the suffix the target becomes ".".
Clip::Track ReadTrack(const std::string& key, const Data& keys) {
  Clip::Track track{.target = key};
  if (const auto colon = key.find(':'); colon != std::string::npos) {
    track = {key.substr(0, colon), Clip::Property::Operation, key.substr(colon + 1)};
  } else if (key.ends_with(".move") || key.ends_with(".scale")) {
    track = {key.substr(0, key.rfind('.')), key.ends_with(".move") ? Clip::Property::Move : Clip::Property::Scale};
  }
  if (track.target.empty()) track.target = ".";

  const auto valueOf = [&](const Data& value) {
    if (!value.IsNumber() || track.property == Clip::Property::Scale) return value.As<Vec3>();
    return (track.property == Clip::Property::Move ? kUp : kRight) * value.As<float>();
  };
  if (!keys.IsMap()) {
    track.curve.keys = {{0, valueOf(keys)}};
    return track;
  }
  for (const auto& [moment, value] : keys.Members()) {
    const float at = ReadMoment(moment, value);
    // Equal moments are refused too, since At and SlopeAt divide by the distance between
    // neighbouring keys.
    if (!track.curve.keys.empty() && at <= track.curve.keys.back().at) value.Fail("expected moments in rising order");
    track.curve.keys.push_back({at, valueOf(value)});
  }
  if (track.curve.keys.empty()) keys.Expected("at least one key");
  return track;
}

Clip ReadClip(const std::string& name, const Data& source, const std::vector<Clip>& earlier) {
  Clip clip{.name = name};
  Data base, tracks, events;
  std::optional<Ease> ease;
  Fields fields(source, {});
  fields("seconds", clip.seconds);
  fields("loop", clip.loops);
  fields("ease", ease);
  fields("base", base);
  fields("tracks", tracks);
  fields("events", events);
  fields.RejectUnknown();
  if (clip.seconds <= 0) source["seconds"].Expected("seconds above 0");

  if (!base.IsNull()) {
    const auto found = std::ranges::find(earlier, base.Text(), &Clip::name);
    if (found == earlier.end()) base.Expected("the name of an earlier clip");
    // Copied tracks keep the ease and looping of the clip they came from; this clip's fields apply
    // to the tracks written in it.
    clip.tracks = found->tracks;
  }
  for (const auto& [key, keys] : tracks.Members()) {
    Clip::Track track = ReadTrack(key, keys);
    Curve& curve = track.curve;
    curve.ease = ease;
    curve.loops = clip.loops && curve.keys.size() > 1 && curve.keys.back().at < 1;
    // Closes the loop with the first key, one play later: keys at 0.25 and 0.75 gain one at 1.25.
    // At(0.1) then looks up 1.1, seven tenths of the way from 0.75 to 1.25.
    if (curve.loops) curve.keys.push_back({curve.keys.front().at + 1, curve.keys.front().value});
    std::erase_if(clip.tracks, [&](const Clip::Track& old) {
      return old.target == track.target && old.property == track.property && old.operation == track.operation;
    });
    clip.tracks.push_back(std::move(track));
  }
  for (const auto& [moment, operation] : events.Members()) {
    clip.events.push_back({ReadMoment(moment, operation), operation.Text()});
  }
  return clip;
}

/// The slope at a key: level at the ends and at turning points, so that the curve never overshoots.
Vec3 SlopeAt(const Curve& curve, std::size_t index) {
  const auto& keys = curve.keys;
  const std::size_t last = keys.size() - 1;
  if (!curve.loops && (index == 0 || index == last)) return kZero;
  const auto slopeAfter = [&](std::size_t i) {
    return (keys[i + 1].value - keys[i].value) / (keys[i + 1].at - keys[i].at);
  };
  // In a loop the first and last keys are the same point, so both indexes wrap to the same two
  // slopes and the seam stays smooth.
  const Vec3 before = slopeAfter((index + last - 1) % last);
  const Vec3 after = slopeAfter(index % last);
  Vec3 slope = kZero;
  for (int axis = 0; axis < 3; ++axis) {
    // The harmonic mean leans to the flatter side: slopes of 2 and 6 give 3.
    if (before[axis] * after[axis] > 0) slope[axis] = 2 * before[axis] * after[axis] / (before[axis] + after[axis]);
  }
  return slope;
}

}  // namespace

Data ReadAnimationFile(const Data& field) { return WithIncludes(field, 0); }

Vec3 Curve::At(float progress) const {
  if (loops && progress < keys.front().at) progress += 1;
  if (progress <= keys.front().at) return keys.front().value;
  if (progress >= keys.back().at) return keys.back().value;

  const auto next = static_cast<std::size_t>(std::ranges::upper_bound(keys, progress, {}, &Key::at) - keys.begin());
  const Key& from = keys[next - 1];
  const Key& to = keys[next];
  const float span = to.at - from.at;
  const float t = (progress - from.at) / span;
  if (ease) return from.value + (to.value - from.value) * Evaluate(*ease, t);
  // A cubic Hermite curve; `span` turns slopes per unit of progress into slopes per segment.
  return from.value + (to.value - from.value) * (t * t * (3 - 2 * t)) +
         (SlopeAt(*this, next - 1) * (1 - t) - SlopeAt(*this, next) * t) * (t * (1 - t) * span);
}

JointPose Clip::PoseOf(std::string_view target, float progress) const {
  JointPose pose;
  for (const Track& track : tracks) {
    if (track.target != target) continue;
    const Vec3 value = track.curve.At(progress);
    if (track.property == Property::Turn) pose.turn = FromEuler(value);
    if (track.property == Property::Move) pose.move = value;
    if (track.property == Property::Scale) pose.scale = value;
  }
  return pose;
}

void Clip::RaiseEvents(Object& object, double from, double to) const {
  for (const Event& event : events) {
    // The event's first moment at or after `from`: one at 0.25 with `from` 2.5 is due at 3.25. A
    // call raises an event at most once, however many plays the range covers. Without looping, an
    // event at 1 needs a `to` above 1.
    const double due = loops ? event.at + std::max(0.0, std::ceil(from - event.at)) : event.at;
    if (due >= from && due < to) object.Broadcast([&](Component& component) { component.Invoke(event.operation); });
  }
}

ClipSet ClipSet::Load(std::string_view name) { return Data(name).As<ClipSet>(); }

const std::vector<Clip>& ClipSet::All() const {
  static const std::vector<Clip> kNone;
  return _clips ? *_clips : kNone;
}

int ClipSet::IndexOf(std::string_view name) const {
  const auto found = std::ranges::find(All(), name, &Clip::name);
  return found == All().end() ? -1 : static_cast<int>(found - All().begin());
}

void Read(const Data& data, ClipSet& value, const ReadScope&) {
  value._clips = Content::Cached<std::vector<Clip>>("animations", AnimationKey(data), [&] {
    auto clips = std::make_shared<std::vector<Clip>>();
    const Data written = ReadAnimationFile(data)["clips"];
    // Clips join the list one at a time, so a base can name those written before it. Merging puts
    // included clips first, which makes them available as bases too.
    for (const auto& [name, source] : written.Members()) clips->push_back(ReadClip(name, source, *clips));
    return clips;
  });
}

}  // namespace engine
