#pragma once

#include <string_view>

#include "engine/base/math.h"

namespace engine {

/// How far a joint is from rest, in its parent's axes.
struct JointPose {
  Vec3 move = kZero;
  Quat turn = kNoRotation;
  Vec3 scale = kOne;
};

/// What moves a figure's joints.
class IPoseSource {
 public:
  virtual ~IPoseSource() = default;

  /// -1 for a joint that it never moves.
  virtual int ChannelOf(std::string_view joint) const = 0;
  virtual JointPose Sample(int channel) const = 0;
};

}  // namespace engine
