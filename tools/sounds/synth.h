#pragma once

#include <vector>

#include "recipe.h"

namespace sounds {

inline constexpr int kSampleRate = 44100;

/// -1 to 1.
struct Frame {
  float left = 0;
  float right = 0;
};

/// Exactly the recipe's length, and the same every time. What rings past the end of a loop is heard at its start.
std::vector<Frame> Render(const Recipe& recipe);

}  // namespace sounds
