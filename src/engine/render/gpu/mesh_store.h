#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/gpu/gl.h"
#include "engine/render/mesh.h"

namespace engine {

/// A rigid piece of a mesh on the GPU: what one joint moves, or one tile of something wide.
struct MeshSection {
  int serial = 0;  ///< Counts up in order of upload.
  int joint = -1;
  Bounds bounds;
  int indexCount = 0;
  gl::VertexArray layout;
  gl::Buffer vertices;
  gl::Buffer indices;

  /// Ground, roads and the like: they hide nothing and cast no shadow.
  bool IsLevel() const { return bounds.Size().y < 0.02f; }
};

/// The GPU's copies of meshes, one for each material that a mesh is seen in.
class MeshStore {
 public:
  /// Valid until the next Tidy.
  const std::vector<MeshSection>& SectionsOf(const Mesh& mesh, const Material& material, bool coarse);
  /// Frees the copies of meshes and materials that have gone, and tells whether there were any.
  bool Tidy();

 private:
  using Key = std::tuple<const Geometry*, const Palette*, bool>;

  struct Copy {
    std::weak_ptr<const Geometry> geometry;
    std::weak_ptr<const Palette> palette;
    std::vector<MeshSection> sections;
  };

  std::map<Key, Copy> _copies;
  int _sectionCount = 0;
};

}  // namespace engine
