// Covers: game/model/save

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/model/save/base64.h"
#include "game/model/save/save_format.h"

extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t maxSize);

/// The input is a stored text. Most mutations go to the stream inside it, some to the text itself.
extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  auto bytes = game::DecodeBase64({data, size});
  const std::size_t room = maxSize / 4 * 3;
  if (!bytes || room == 0 || seed % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);

  const std::size_t used = std::min(bytes->size(), room);
  bytes->resize(room);
  bytes->resize(LLVMFuzzerMutate(bytes->data(), used, room));
  return game::EncodeBase64(*bytes).copy(data, maxSize);
}

/// Any text is either refused with a FormatError, or gives a player who survives being saved and loaded again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const auto bytes = game::DecodeBase64({data, size});
  if (!bytes) return 0;

  game::SavedPlayer player;
  try {
    player = game::ReadSave(*bytes);
  } catch (const game::nrbf::FormatError&) {
    return 0;
  }
  const std::string saved = game::WriteSave(player);
  if (game::WriteSave(game::ReadSave(saved)) != saved) std::abort();
  return 0;
}
