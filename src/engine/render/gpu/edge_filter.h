#pragma once

#include "engine/render/gpu/gl.h"

namespace engine {

/// Smooths the steps along the edges of a picture in one pass over it, where multisampling would cost several times as
/// much: each pixel whose neighbours differ enough is blended along the edge that runs through it.
class EdgeFilter {
 public:
  EdgeFilter();

  /// Smooths the picture onto the surface, which must hold the same picture already: pixels away from edges are left
  /// as they are. Leaves blending and the depth test off.
  void Draw(const gl::Texture& picture, const gl::Surface& onto) const;

 private:
  gl::Program _program;
  gl::VertexArray _layout;
};

}  // namespace engine
