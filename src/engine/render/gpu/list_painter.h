#pragma once

#include <list>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/gpu/gl.h"

namespace engine {

/// Draws blended triangle lists, and keeps the GPU's copies of their textures.
class ListPainter {
 public:
  enum class Alpha { Straight, Premultiplied };

  ListPainter();

  /// Leaves the depth test as the caller has set it, and writes no depth.
  void Draw(const DrawList& list, const Mat4& toClip, Alpha vertexAlpha = Alpha::Straight);
  /// For drawing into a texture that has no pixels of its own. Its top row is the surface's lowest.
  const gl::Surface& SurfaceOf(const Texture& texture);
  /// Frees the copies of textures that have gone, and tells whether there were any.
  bool Tidy();

 private:
  struct Copy {
    std::weak_ptr<void> original;
    std::optional<std::uint32_t> version;
    gl::Texture name;
    std::optional<gl::Surface> surface;
  };

  /// Brings it up to date and binds it.
  Copy& Bind(const Texture& texture);

  gl::Program _plain;
  gl::Program _textured;
  gl::Program _grey;
  gl::VertexArray _layout;
  gl::Buffer _vertices;
  gl::Buffer _indices;
  std::list<Copy> _copies;
};

}  // namespace engine
