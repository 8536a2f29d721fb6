#pragma once

#include <functional>
#include <optional>

#include "engine/render/gpu/list_painter.h"
#include "engine/render/gpu/shadow_map.h"

namespace engine {

/// Draws what a camera sees: solid models, marks on the ground, see-through models, then particles and trails.
class ScenePainter {
 public:
  explicit ScenePainter(ListPainter& lists);

  /// Clears the surface first, or for an overlay only its depth. Gives the matrix from world to clip space. `isKept`
  /// hears a digest of all that the picture is drawn from, and answers whether the surface still holds that picture:
  /// then nothing is drawn.
  Mat4 Draw(const Camera& camera, const gl::Surface& surface, FrameStatistics& statistics,
            const std::function<bool(std::uint64_t)>& isKept = {});
  bool Tidy() { return _store.Tidy(); }

 private:
  struct Shot;
  /// From the cheapest pixel to the dearest, which is drawn last, when most of what hides it is there.
  enum class Shading { Unlit, Lit, Shadows, SoftShadows };

  const ShadowMap* CastShadows(const Shot& shot, FrameStatistics& statistics);
  void UseProgram(const Shot& shot, Shading shading) const;
  void DrawSolids(const Shot& shot, const ShadowMap* shadows, FrameStatistics& statistics);
  void DrawSeeThrough(const Shot& shot, FrameStatistics& statistics);

  ListPainter& _lists;
  MeshStore _store;
  ModelQueue _queue{_store};
  gl::Program _unshadowed;
  gl::Program _shadowed;
  gl::Program _softShadowed;
  std::optional<ShadowMap> _shadows;
};

}  // namespace engine
