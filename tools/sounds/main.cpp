// Synthesises one recipe of content/sounds into a WAV file.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "synth.h"

namespace {

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> 8 * i));
}

/// 16-bit stereo.
std::string EncodeWav(const std::vector<sounds::Frame>& frames) {
  constexpr std::uint32_t kFrameBytes = 4;
  const auto dataBytes = static_cast<std::uint32_t>(frames.size()) * kFrameBytes;
  std::string bytes = "RIFF";
  AppendLittleEndian(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  AppendLittleEndian(bytes, 16, 4);  // the size of this chunk
  AppendLittleEndian(bytes, 1, 2);   // uncompressed
  AppendLittleEndian(bytes, 2, 2);   // channels
  AppendLittleEndian(bytes, sounds::kSampleRate, 4);
  AppendLittleEndian(bytes, sounds::kSampleRate * kFrameBytes, 4);
  AppendLittleEndian(bytes, kFrameBytes, 2);
  AppendLittleEndian(bytes, 16, 2);  // bits a sample
  bytes += "data";
  AppendLittleEndian(bytes, dataBytes, 4);
  for (const sounds::Frame& frame : frames) {
    for (const float sample : {frame.left, frame.right}) {
      AppendLittleEndian(bytes, static_cast<std::uint32_t>(std::lrint(sample * INT16_MAX)), 2);
    }
  }
  return bytes;
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 4) {
    std::cerr << "Usage: pointman-sounds RECIPE INSTRUMENTS OUTPUT.wav\n";
    return 2;
  }
  try {
    const std::string wav = EncodeWav(sounds::Render(sounds::ReadRecipe(arguments[1], arguments[2])));
    // A running game has the old file mapped, and must not see it shrink.
    std::filesystem::remove(arguments[3]);
    std::ofstream output(arguments[3], std::ios::binary);
    if (!(output << wav << std::flush)) throw std::runtime_error(std::string(arguments[3]) + ": cannot be written");
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
