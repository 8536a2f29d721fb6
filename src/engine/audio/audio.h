#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

/// A sound of content/sounds, or none. As a field: its name.
class AudioClip {
 public:
  AudioClip() = default;
  /// Empty when there is no such sound.
  static AudioClip Find(std::string_view name);

  explicit operator bool() const { return !_name.empty(); }
  const std::string& Name() const { return _name; }
  /// Seconds.
  double Length() const { return _length; }
  bool operator==(const AudioClip&) const = default;

 private:
  std::string _name;
  double _length = 0;
};

void Read(const Data& data, AudioClip& clip, const ReadScope&);

/// One of the mixer's groups; by default its first. As a field: its name.
struct AudioGroup {
  std::size_t index = 0;

  bool operator==(const AudioGroup&) const = default;
};

void Read(const Data& data, AudioGroup& group, const ReadScope&);

/// The groups of content/mixer.json, each with a volume that is exposed under a parameter's name.
class AudioMixer : public Tracked {
 public:
  AudioMixer();
  /// The run's one mixer.
  static Ref<AudioMixer> Main();

  std::optional<AudioGroup> FindGroup(std::string_view name) const;
  /// 0 dB is full volume, -80 dB and below silence. Both throw for a parameter that no group exposes.
  void SetDecibels(std::string_view parameter, float decibels);
  float Decibels(std::string_view parameter) const;
  /// The group's volume as a factor.
  float Gain(AudioGroup group) const;

 private:
  struct Group {
    std::string name;
    std::string parameter;
    float decibels = 0;

    void Describe(Fields& fields);
  };

  std::size_t Exposing(std::string_view parameter) const;

  std::vector<Group> _groups;
};

/// Plays one clip at a time, in real time whatever the time scale, and behaves the same with no sound device.
/// It stops when it is disabled or its object is deactivated.
class AudioSource : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Read by Play.
  AudioClip Clip;
  bool Loop = false;
  /// Plays each time it becomes live.
  bool PlayOnEnable = false;
  /// 0 to 1.
  float Volume = 1;
  bool Mute = false;
  AudioGroup Group;
  /// The distance from the AudioListener at which it has faded out; 0 is heard alike everywhere.
  float Range = 0;

  /// Goes on from a pause while the clip is the same; otherwise starts from the beginning. Without a clip it stops.
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const;

 private:
  enum class State { Stopped, Playing, Paused };

  State _state = State::Stopped;
  AudioClip _started;
  bool _loops = false;
  /// Real time at which the clip's beginning would have played.
  double _origin = 0;
  double _pausedAt = 0;
};

/// Where sources with a Range are heard from. The newest live one counts; with none, they play at full volume.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

namespace Audio {

/// Makes the rest of the run audible, from the built sounds in `folder`. False when the machine has no sound device.
bool OpenDevice(const std::filesystem::path& folder);

}  // namespace Audio

}  // namespace engine
