/*
 * Plays sources through SDL_mixer. The constructor opens the recordings, and Play gives a source a
 * free mixer channel, noted in _channels under the channel's own number. Pause, Resume and Stop
 * look the source up there and do nothing when it has no channel. Update keeps volume and panning
 * in step with source, group and listener.
 */
#include "engine/audio/device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/assets/content.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 48;
constexpr unsigned kUpdatesPerEviction = 300;
/// How much quieter the far ear hears a source that is straight to one side.
constexpr float kPanDepth = 0.6f;

// Full level for zero or less; at 1, about 0.4 of 255 is left.
Uint8 EarLevel(float towardsOtherEar) { return static_cast<Uint8>(255 * (1 - kPanDepth * Clamp01(towardsOtherEar))); }

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::filesystem::path& folder) {
  bool opened = false, initialized = false;
  {
    // Without a sound card the sound library's drivers print their attempts; those belong in the log.
    const Log::CaptureStandardError quiet;
    initialized = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No change of format is allowed, so the mixer stays at 16-bit stereo; the raw recordings are
    // mixed without conversion and rely on it.
    opened = initialized && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0;
  }
  if (opened) return std::unique_ptr<AudioDevice>(new AudioDevice(folder));
  Log::Warning("No sound device; playing on in silence: {}", SDL_GetError());
  if (initialized) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return nullptr;
}

AudioDevice::AudioDevice(const std::filesystem::path& folder) : _channels(kChannels) {
  Mix_AllocateChannels(kChannels);
  for (const std::string& name : Content::Names("sounds")) {
    if (!AudioClip::Find(name)) continue;
    if (auto recording = Recording::Open(folder / (name + ".wav"))) {
      _recordings[name] = std::move(recording);
    } else {
      Log::Warning("The sound \"{}\" has not been built", name);
    }
  }
}

AudioDevice::~AudioDevice() {
  Mix_HaltChannel(-1);
  // Chunks must be freed while the mixer is open, and the members would outlive this body.
  _recordings.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Play(AudioSource& source) {
  Stop(source);
  const auto recording = _recordings.find(source.Clip.Name());
  const int channel = Mix_GroupAvailable(-1);
  if (recording == _recordings.end() || channel < 0) return;
  _channels[channel] = &source;
  // Set before the start, so that the first buffer already has the right volume.
  Balance(channel);
  Mix_PlayChannel(channel, recording->second->Chunk(), source.Loop ? -1 : 0);
}

void AudioDevice::Pause(const AudioSource& source) {
  if (const int channel = ChannelOf(source); channel >= 0) Mix_Pause(channel);
}

void AudioDevice::Resume(const AudioSource& source) {
  if (const int channel = ChannelOf(source); channel >= 0) Mix_Resume(channel);
}

void AudioDevice::Stop(const AudioSource& source) {
  const int channel = ChannelOf(source);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  _channels[channel] = nullptr;
}

void AudioDevice::Update() {
  for (int channel = 0; channel < kChannels; ++channel) {
    // A finished clip leaves its source in the table until the channel is reused.
    if (_channels[channel] && Mix_Playing(channel)) Balance(channel);
  }
  if (++_updates % kUpdatesPerEviction != 0) return;
  for (const auto& [name, recording] : _recordings) recording->Evict();
}

int AudioDevice::ChannelOf(const AudioSource& source) const {
  const auto found = std::find(_channels.begin(), _channels.end(), &source);
  return found == _channels.end() ? -1 : static_cast<int>(found - _channels.begin());
}

// The channel must have a live source. With a Range of 10, a distance of 4, a volume of 0.5 and a
// group gain of 1, the gain is 0.5 * 0.6 = 0.3, which is 38 of 128. A positive side means the
// right, so the left ear is turned down.
void AudioDevice::Balance(int channel) const {
  const AudioSource& source = *_channels[channel];
  float gain = source.Mute ? 0 : Clamp01(source.Volume) * AudioMixer::Main()->Gain(source.Group);
  float side = 0;
  if (source.Range > 0 && listener) {
    const Vec3 offset = source.object->Position() - listener->object->Position();
    gain *= Clamp01(1 - Length(offset) / source.Range);
    side = Dot(Normalized(offset), listener->object->Right());
  }
  Mix_Volume(channel, RoundToInt(Clamp01(gain) * MIX_MAX_VOLUME));
  Mix_SetPanning(channel, EarLevel(side), EarLevel(-side));
}

}  // namespace engine
