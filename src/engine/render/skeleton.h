#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/pose.h"

namespace engine {

/// For each joint, from model space at rest to model space in the pose that `poseOf(index)` gives.
template <class F>
void PoseJoints(const std::vector<Joint>& joints, const F& poseOf, std::vector<Mat4>& matrices) {
  matrices.clear();
  for (const Joint& joint : joints) {
    const JointPose pose = poseOf(static_cast<int>(matrices.size()));
    Mat4 local = glm::mat4_cast(pose.turn);
    for (int axis = 0; axis < 3; ++axis) local[axis] *= pose.scale[axis];
    local[3] = Vec4(joint.pivot + pose.move - Vec3(local * Vec4(joint.pivot, 0)), 1);
    matrices.push_back(joint.parent < 0 ? local : matrices[joint.parent] * local);
  }
}

}  // namespace engine
