#pragma once

#include <cstdint>
#include <iterator>
#include <random>

#include "engine/base/math.h"

namespace engine {

/// Random numbers that are the same for one seed with every standard library.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed) : _bits(seed) {}

  /// In [0, 1).
  float Value();
  /// In [min, max); `min` when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max) { return min + (max - min) * Value(); }
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();

  /// One element of a list that is not empty.
  template <class List>
  decltype(auto) Pick(List& list) {
    return list.at(Range(0, static_cast<int>(std::size(list))));
  }

 private:
  std::mt19937_64 _bits;
};

/// The run's one generator. Whatever happens only when drawing must use a generator of its own.
RandomGenerator& Random();

}  // namespace engine
