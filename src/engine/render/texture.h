#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A picture in main memory. The renderer uploads it when it is first drawn and again whenever `version` changes, so
/// textures can be made and used with no GPU.
struct Texture {
  int width = 0;
  int height = 0;
  /// RGBA, 8 bits each, alpha not premultiplied, top row first. Empty for a texture that a camera renders into.
  std::vector<std::uint8_t> pixels;
  std::uint32_t version = 0;
  /// For a texture that is filled piece by piece: the area (left, top, width, height) that each step of `version`
  /// added. Only those are uploaded, and it gets no smaller copies for drawing at a distance.
  std::vector<glm::ivec4> patches;
  /// The renderer's copy is kept for as long as this token lives.
  mutable std::shared_ptr<void> uploaded;
};

/// Decodes PNG, JPEG or SVG. An SVG is drawn `svgHeight` pixels high, or at its own size for 0.
/// Null when the bytes are no picture, or one of unreasonable size.
std::shared_ptr<Texture> DecodeTexture(std::string_view bytes, int svgHeight = 0);

}  // namespace engine
