#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

struct Mix_Chunk;

namespace engine {

/// A file from the sound builder, mapped rather than read: the songs alone would fill 60 MiB and hold up the launch.
class Recording {
 public:
  /// Null for a file that is missing or is not the builder's. The mixer must be open for as long as it lives.
  static std::unique_ptr<Recording> Open(const std::filesystem::path& file);
  Recording(const Recording&) = delete;
  ~Recording();

  Mix_Chunk* Chunk() const { return _chunk; }
  /// Gives back the memory of what has been played. Safe while it plays: what is needed again comes from the file.
  void Evict() const;

 private:
  explicit Recording(std::span<std::uint8_t> file);

  std::span<std::uint8_t> _file;
  Mix_Chunk* _chunk;
};

}  // namespace engine
