/*
 * Turns PNG, JPEG or SVG bytes into tightly packed RGBA pixels, and textures back into PNG, by way
 * of SDL surfaces. Decoding tests the byte count first, then the size that a PNG or JPEG header
 * states, then the size of the decoded surface, and only then converts and copies the pixels.
 * Bytes that cannot be decoded give null, while a failed encode or save throws.
 */
#include "engine/render/texture.h"

#include <SDL_image.h>

#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int kLongestSide = 8192;
constexpr std::size_t kMostBytes = 64 << 20;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Running past the end is no error: the offset is clamped and substr shortens the count, so
// missing bytes simply add nothing. The bytes 01 02 give 1 * 256 + 2 = 258, and no bytes give 0.
std::uint32_t BigEndian(std::string_view bytes, std::size_t offset, std::size_t count) {
  std::uint32_t value = 0;
  for (const char byte : bytes.substr(std::min(offset, bytes.size()), count)) {
    value = value << 8 | static_cast<std::uint8_t>(byte);
  }
  return value;
}

// The width follows the 8-byte signature and the length and type of the first chunk, 4 bytes each,
// hence offset 16; the height is next.
std::uint32_t LongerSideOfPng(std::string_view bytes) {
  return std::max(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

/// From the first frame header; too long when there is none.
std::uint32_t LongerSideOfJpeg(std::string_view bytes) {
  // Starts behind the two-byte start marker. A segment's length counts itself but not its marker,
  // hence the extra 2: a segment at 2 with length 16 leads to 20. Even a length of 0 moves on by
  // 2, so the loop ends.
  for (std::size_t at = 2; at < bytes.size(); at += 2 + BigEndian(bytes, at + 2, 2)) {
    const std::uint32_t marker = BigEndian(bytes, at, 2);
    if (marker >= 0xffc0 && marker <= 0xffc2) return std::max(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 7, 2));
  }
  return kLongestSide + 1;
}

/// Sizes are checked before decoding, so that a small file cannot ask for gigabytes.
SDL_Surface* Decode(std::string_view bytes, int svgHeight) {
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
  if (!stream) return nullptr;
  if (IMG_isPNG(stream.get())) return LongerSideOfPng(bytes) > kLongestSide ? nullptr : IMG_LoadPNG_RW(stream.get());
  if (IMG_isJPG(stream.get())) return LongerSideOfJpeg(bytes) > kLongestSide ? nullptr : IMG_LoadJPG_RW(stream.get());
  // An SVG that was cut off has no closing tag and is refused.
  const bool isWholeSvg = IMG_isSVG(stream.get()) && bytes.find("</svg>") != std::string_view::npos;
  return isWholeSvg ? IMG_LoadSizedSVG_RW(stream.get(), 0, svgHeight) : nullptr;
}

// The surface borrows the picture's pixels, so the picture must outlive it. Freeing the surface
// leaves them alone.
Surface SurfaceOver(const Texture& picture) {
  return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()), picture.width,
                                             picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32),
          SDL_FreeSurface};
}

}  // namespace

std::shared_ptr<Texture> DecodeTexture(std::string_view bytes, int svgHeight) {
  if (bytes.size() > kMostBytes || svgHeight > kLongestSide) return nullptr;
  const Surface decoded(Decode(bytes, svgHeight), SDL_FreeSurface);
  if (!decoded || std::min(decoded->w, decoded->h) < 1 || std::max(decoded->w, decoded->h) > kLongestSide)
    return nullptr;
  const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return nullptr;

  auto texture = std::make_shared<Texture>(Texture{.width = rgba->w, .height = rgba->h});
  texture->pixels.reserve(std::size_t{4} * rgba->w * rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad each row, so the pitch can exceed width * 4; copying row by row drops the
    // padding.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    texture->pixels.insert(texture->pixels.end(), row, row + rgba->w * 4);
  }
  return texture;
}

std::string EncodePng(const Texture& picture) {
  // Room for a picture that does not compress at all.
  std::string bytes(picture.pixels.size() * 2 + 1024, '\0');
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
      SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
  const Surface surface = SurfaceOver(picture);
  // The 0 keeps SDL_image from closing the stream, which is still asked for its position below and
  // is closed by its owner.
  if (!stream || !surface || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
    throw std::runtime_error(std::string("Cannot encode a picture: ") + SDL_GetError());
  }
  return bytes.substr(0, static_cast<std::size_t>(SDL_RWtell(stream.get())));
}

void SavePng(const Texture& picture, const std::filesystem::path& file) {
  const Surface surface = SurfaceOver(picture);
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    throw std::runtime_error("Cannot write " + file.string() + ": " + SDL_GetError());
  }
}

}  // namespace engine
