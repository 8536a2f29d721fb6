/*
 * Converts between bytes and Base64 text by shifting them through a 32-bit buffer, of which
 * bitCount low bits are still waiting to be used.
 */
#include "game/model/save/base64.h"

#include <cstdint>

namespace game {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kWhiteSpace = " \t\r\n";
}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    // Used bits stay above the waiting ones until the mask or the shift drops them. The byte of
    // "M", 01001101, gives 010011 for T and leaves 01, which is filled up to 010000 for Q: "TQ==".
    for (bitCount += 8; bitCount >= 6; bitCount -= 6) text += kAlphabet[bits >> (bitCount - 6) & 63];
  }
  if (bitCount > 0) text += kAlphabet[bits << (6 - bitCount) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes;
  std::uint32_t bits = 0;
  int bitCount = 0;
  int padding = 0;
  for (const char letter : text) {
    if (kWhiteSpace.find(letter) != std::string_view::npos) continue;
    if (letter == '=') {
      if (++padding > 2) return std::nullopt;
      continue;
    }
    const std::size_t digit = kAlphabet.find(letter);
    // No digit may follow padding, though white space may.
    if (digit == std::string_view::npos || padding > 0) return std::nullopt;
    bits = bits << 6 | static_cast<std::uint32_t>(digit);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes += static_cast<char>(bits >> bitCount);
    }
  }
  // Each padding character stands for two spare bits.
  if (bitCount != 2 * padding) return std::nullopt;
  return bytes;
}

}  // namespace game
