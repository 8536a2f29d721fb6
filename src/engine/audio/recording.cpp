/*
 * Maps a built sound file into memory and lets the mixer play straight from the mapping. Open
 * rejects a file that is too short or lacks the data tag.
 */
#include "engine/audio/recording.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace engine {
namespace {

/// The builder writes the mixer's own format, behind the shortest header there is.
constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kDataTagOffset = 36;
constexpr std::size_t kFrameBytes = 4;

}  // namespace

std::unique_ptr<Recording> Recording::Open(const std::filesystem::path& file) {
  std::error_code error;
  const std::size_t size = std::filesystem::file_size(file, error);
  if (error || size < kHeaderBytes + kFrameBytes) return nullptr;
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  // The mapping stays valid without its descriptor.
  close(descriptor);
  if (bytes == MAP_FAILED) return nullptr;

  // From here the object owns the mapping, so a rejected file is unmapped too.
  std::unique_ptr<Recording> recording(new Recording({static_cast<std::uint8_t*>(bytes), size}));
  if (!recording->_chunk || std::memcmp(&recording->_file[kDataTagOffset], "data", 4) != 0) return nullptr;
  return recording;
}

// A trailing partial frame is cut off: 55 bytes leave 11 of sound, of which 8 are used.
Recording::Recording(std::span<std::uint8_t> file)
    : _file(file),
      _chunk(Mix_QuickLoad_RAW(&file[kHeaderBytes],
                               static_cast<Uint32>((file.size() - kHeaderBytes) / kFrameBytes * kFrameBytes))) {}

Recording::~Recording() {
  // The chunk points into the mapping, so it goes first.
  Mix_FreeChunk(_chunk);
  munmap(_file.data(), _file.size());
}

void Recording::Evict() const { madvise(_file.data(), _file.size(), MADV_DONTNEED); }

}  // namespace engine
