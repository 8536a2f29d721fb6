#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording.h"

namespace engine {

/// The sound card. It follows the sources; nothing that the game can ask of a source depends on it.
class AudioDevice {
 public:
  /// Null when the machine has no sound device.
  static std::unique_ptr<AudioDevice> Open(const std::filesystem::path& folder);
  ~AudioDevice();

  void Play(AudioSource& source);
  void Pause(const AudioSource& source);
  void Resume(const AudioSource& source);
  void Stop(const AudioSource& source);
  /// Takes up the volumes and places of all that sounds.
  void Update();

  /// Where ranged sources are heard from; may be empty.
  Ref<AudioListener> listener;

 private:
  explicit AudioDevice(const std::filesystem::path& folder);

  /// -1 for a source that has none.
  int ChannelOf(const AudioSource& source) const;
  void Balance(int channel) const;

  std::map<std::string, std::unique_ptr<Recording>> _recordings;
  std::vector<Ref<AudioSource>> _channels;
  unsigned _updates = 0;
};

}  // namespace engine
