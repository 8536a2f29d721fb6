/*
 * Plays sounds for components, looks up clips and mixer groups, and drives the audio device once a
 * frame. An AudioSource keeps its state by the real-time clock and passes each change to the
 * device if one is open, so IsPlaying answers the same in a silent run. Device, listeners and
 * mixer are held per run. An AudioGroup is an index into the mixer's list, which is filled in the
 * constructor and keeps its order.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/audio/device.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr float kSilentDecibels = -80;

struct Output {
  /// Null while the run is silent.
  std::unique_ptr<AudioDevice> device;
  // In the order they were enabled; the last one is heard, and when it is disabled the one before
  // takes over.
  std::vector<Ref<AudioListener>> listeners;
};

AudioDevice* Device() { return PerRun<Output>().device.get(); }

}  // namespace

REGISTER_COMPONENT(AudioSource);
REGISTER_COMPONENT(AudioListener);

AudioClip AudioClip::Find(std::string_view name) {
  AudioClip clip;
  if (!Content::Has("sounds", name)) return clip;
  // The recipe gives the length, so that a run goes the same way whether or not the sounds have been built.
  const Data recipe = Content::ReadData("sounds", name);
  clip._name = name;
  // A Length of 8 at Tempo 120 gives 8 * 60 / 120 = 4. Without a Tempo the length is the number as
  // written.
  clip._length = recipe["Length"].Number() * 60 / recipe["Tempo"].Or(60.0);
  return clip;
}

void Read(const Data& data, AudioClip& clip, const ReadScope&) {
  clip = data.IsNull() ? AudioClip() : AudioClip::Find(data.Text());
  // Null means no clip, but a name that is not found is an error.
  if (!clip && !data.IsNull()) data.Expected("the name of a sound");
}

void Read(const Data& data, AudioGroup& group, const ReadScope&) {
  const std::optional<AudioGroup> found = AudioMixer::Main()->FindGroup(data.Text());
  if (!found) data.Expected("a group of the mixer");
  group = *found;
}

void AudioMixer::Group::Describe(Fields& fields) {
  fields.Require("Name", name);
  fields("Parameter", parameter);
  fields("Decibels", decibels);
}

AudioMixer::AudioMixer() : _groups(Content::ReadData("", "mixer")["Groups"].As<std::vector<Group>>()) {}

Ref<AudioMixer> AudioMixer::Main() { return &PerRun<AudioMixer>(); }

std::optional<AudioGroup> AudioMixer::FindGroup(std::string_view name) const {
  const auto found = std::ranges::find(_groups, name, &Group::name);
  if (found == _groups.end()) return std::nullopt;
  return AudioGroup{static_cast<std::size_t>(found - _groups.begin())};
}

void AudioMixer::SetDecibels(std::string_view parameter, float decibels) {
  // Exposing throws std::invalid_argument for an unknown parameter, so nothing is changed then.
  _groups[Exposing(parameter)].decibels = decibels;
}

float AudioMixer::Decibels(std::string_view parameter) const { return _groups[Exposing(parameter)].decibels; }

float AudioMixer::Gain(AudioGroup group) const {
  const float decibels = _groups.at(group.index).decibels;
  // 0 decibels give a gain of 1 and -20 give 0.1. At -80 or below the gain is exactly 0, not the
  // 0.0001 of the formula.
  return decibels <= kSilentDecibels ? 0 : std::pow(10.f, decibels / 20);
}

std::size_t AudioMixer::Exposing(std::string_view parameter) const {
  const auto found = std::ranges::find(_groups, parameter, &Group::parameter);
  if (found == _groups.end()) throw std::invalid_argument(fmt::format("The mixer exposes no \"{}\".", parameter));
  return static_cast<std::size_t>(found - _groups.begin());
}

void AudioSource::Describe(Fields& fields) {
  fields("Clip", Clip);
  fields("Loop", Loop);
  fields("PlayOnEnable", PlayOnEnable);
  fields("Volume", Volume);
  fields("Mute", Mute);
  fields("Group", Group);
  fields("Range", Range);
  // Content wires this as "PlaySound", not by the method's name.
  fields.Operation("PlaySound", &AudioSource::Play);
}

void AudioSource::OnEnable() {
  if (PlayOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  // Playing without a clip, or while disabled or inactive, also ends what was playing before.
  if (!Clip || !IsEnabled() || !object->IsActive()) return Stop();
  // Only a paused source with the same clip goes on; a new clip, or a source already playing,
  // starts from the beginning.
  const bool resumes = _state == State::Paused && _started == Clip;
  // Shifts the origin by the time spent paused. Started at 10, paused at 13 and resumed at 20, it
  // becomes 20 - (13 - 10) = 17, so 3 have still elapsed.
  _origin = Time::RealNow() - (resumes ? _pausedAt - _origin : 0);
  _state = State::Playing;
  _started = Clip;
  // Fixed at the start, so a change of Loop takes effect at the next fresh start.
  if (!resumes) _loops = Loop;
  if (AudioDevice* device = Device()) resumes ? device->Resume(*this) : device->Play(*this);
}

void AudioSource::Pause() {
  // A clip that has run out does not count as playing, so it cannot be paused.
  if (!IsPlaying()) return;
  _state = State::Paused;
  _pausedAt = Time::RealNow();
  if (AudioDevice* device = Device()) device->Pause(*this);
}

void AudioSource::Stop() {
  // A clip that ran out is still in State::Playing, so the device is told to stop it; a second
  // Stop does nothing.
  if (std::exchange(_state, State::Stopped) == State::Stopped) return;
  if (AudioDevice* device = Device()) device->Stop(*this);
}

bool AudioSource::IsPlaying() const {
  return _state == State::Playing && (_loops || Time::RealNow() - _origin < _started.Length());
}

void AudioListener::OnEnable() { PerRun<Output>().listeners.emplace_back(this); }

void AudioListener::OnDisable() { std::erase(PerRun<Output>().listeners, this); }

bool Audio::OpenDevice(const std::filesystem::path& folder) {
  Output& output = PerRun<Output>();
  // A repeated call returns here, so the per-frame callback is registered once.
  if (output.device) return true;
  output.device = AudioDevice::Open(folder);
  if (!output.device) return false;
  // Registered only once a device is open, so the callback can use it unchecked. The listener is
  // set before Update, which then works with this frame's choice.
  Engine::Current().At(Phase::EndOfFrame, [&output] {
    output.device->listener = output.listeners.empty() ? nullptr : output.listeners.back();
    output.device->Update();
  });
  return true;
}

}  // namespace engine
