// Feeds any bytes to the rich-text reader and sets the result, as a player's name or a server's text would be.
// Covers: engine/text

#include <cstdlib>

#include "engine/engine.h"
#include "engine/text/text_layout.h"
#include "platform/desktop/desktop_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace engine;
  static platform::DesktopHost host({.isolated = true});
  static const Engine running(host, {});

  const std::vector<Letter> letters = ParseRichText({reinterpret_cast<const char*>(bytes), size}, 40);
  const TextLayout layout = LayOutText(letters, {.size = {400, 120}, .minScale = 0.6f});
  for (const TextLayout::Glyph& glyph : layout.glyphs) {
    const bool isSound = glyph.letter < letters.size() && std::isfinite(glyph.origin.x + glyph.origin.y + glyph.size);
    if (!isSound) std::abort();
  }
  return 0;
}
