#pragma once

#include <cstdint>

namespace engine {

/// Numbers that look random and follow from a seed alone. For looks only: it leaves the run's generator untouched.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed, std::uint32_t stream = 0) : _state(Mix(Mix(seed) + stream)) {}

  /// In [0, 1).
  float Value() {
    _state += 0x9e3779b9u;
    return static_cast<float>(Mix(_state) >> 8) / (1 << 24);
  }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  float Signed() { return Range(-1, 1); }

 private:
  static std::uint32_t Mix(std::uint32_t bits) {
    bits = (bits ^ bits >> 16) * 0x7feb352du;
    bits = (bits ^ bits >> 15) * 0x846ca68bu;
    return bits ^ bits >> 16;
  }

  std::uint32_t _state;
};

}  // namespace engine
