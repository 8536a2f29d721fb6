#pragma once

#include <vector>

#include "engine/render/gpu/mesh_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace engine {

/// The start of a vertex shader for ModelQueue::Draw.
inline constexpr std::string_view kModelAttributes = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 paint;
layout(location = 3) in mat3x4 toWorld;
layout(location = 6) in vec4 tint;
)";

/// Collects models, and draws all copies of a section with one call.
class ModelQueue {
 public:
  explicit ModelQueue(MeshStore& store) : _store(store) {}

  /// Leaves out the tiles that lie outside the frustum.
  void Add(const MeshRenderer& model, bool coarse, const Frustum& frustum);
  /// Only what can cast a shadow, in its coarse form.
  void AddCaster(const MeshRenderer& model, const Frustum& frustum);
  /// Draws with the program in use, and empties the queue. `upsideDown` when the projection mirrors the picture.
  void Draw(bool upsideDown, FrameStatistics& statistics);

 private:
  struct Instance {
    glm::mat3x4 toWorld;  ///< The rows of the matrix.
    Vec4 tint;
  };

  struct Entry {
    const MeshSection* section;
    bool mirrored;
    std::uint32_t instance;

    /// Level sections come last, when most of what hides them is there.
    auto Order() const { return std::tuple(section->IsLevel(), section->serial, mirrored); }
  };

  void Add(const MeshRenderer& model, const std::vector<MeshSection>& sections, const Frustum& frustum, bool casting);

  MeshStore& _store;
  std::vector<Entry> _entries;
  std::vector<Instance> _instances;
  std::vector<Instance> _sorted;
  std::vector<Mat4> _joints;
  gl::Buffer _instanceBuffer;
};

}  // namespace engine
