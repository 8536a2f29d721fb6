#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// A sum that stops at the ends of the range instead of overflowing. A save may hold any number.
inline int SaturatedSum(int a, int b) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, Limits::min(), Limits::max()));
}

}  // namespace game
