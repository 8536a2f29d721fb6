#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gpu/model_queue.h"
#include "engine/render/lighting.h"

namespace engine {

/// The scene's depth as the sun sees it, over the ground that a camera shows.
///
/// Scenery is drawn into a layer that is kept until some of it changes. When the camera leaves the layer's area, the
/// layer slides along with it and only the band that comes into the area is drawn. A frame then costs a copy of the
/// part of that layer that the last frame's moving things covered, and the few things that move.
class ShadowMap {
 public:
  explicit ShadowMap(int size);

  /// `floor` is the height of the lowest thing in view. Leaves its own framebuffer bound. Whether the scenery had to be
  /// drawn anew.
  bool Update(const Camera& camera, float floor, const Light& light, ModelQueue& queue);
  void BindTexture() const { glBindTexture(GL_TEXTURE_2D, _whole.depth); }

  /// Whether a shadow can fall on any of that box.
  bool Covers(const Bounds& bounds) const { return _frustum.Touches(bounds); }
  /// From world space to the texture's coordinates and depth.
  Mat4 ToTexture() const;
  /// In metres.
  float TexelSize() const { return _area.Size().x / static_cast<float>(size); }

  const int size;

 private:
  struct Layer {
    explicit Layer(int size);

    gl::Texture depth;
    gl::Framebuffer framebuffer;
  };

  /// How a caster was when last seen.
  struct Sighting {
    std::uint64_t state = 0;
    std::int64_t stillFrom = 0;
    std::int64_t seen = 0;
    std::uint32_t object = 0;  ///< Its object's id: the renderer's address may come to hold another.
    bool moves = false;
    std::int64_t covered = -1;  ///< The last frame in which it was in the area,
    bool scenery = false;       ///< and whether it was drawn as scenery then.
  };

  /// The texels by which the area slid, when the layer can slide along with it.
  glm::ivec2 Cover(const Camera& camera, float floor, Vec2 sunAngles, float distance);
  Sighting& Sight(const MeshRenderer& model, std::uint64_t state);
  /// The bands of texels that a slide by that many texels brings into the area.
  std::vector<glm::ivec4> Uncovered(glm::ivec2 shift) const;
  static bool Within(glm::ivec4 texels, const std::vector<glm::ivec4>& bands);
  static bool Overlap(glm::ivec4 a, glm::ivec4 b);
  /// Moves the scenery's layer along with the area, and draws what that brings in.
  void Slide(glm::ivec2 shift, const std::vector<const MeshRenderer*>& scenery,
             const std::vector<glm::ivec4>& uncovered, ModelQueue& queue);
  /// Within those texels, from the lower corner to the upper one.
  void DrawCasters(const std::vector<const MeshRenderer*>& casters, ModelQueue& queue,
                   glm::ivec4 texels = glm::ivec4(0, 0, 1 << 30, 1 << 30)) const;
  /// The texels, from the lower corner to the upper one, that the casters may have drawn on.
  glm::ivec4 TexelsUnder(const std::vector<const MeshRenderer*>& casters) const;
  glm::ivec4 TexelsUnder(const MeshRenderer& caster) const;

  gl::Program _program;
  Layer _scenery;
  Layer _whole;
  Vec2 _sunAngles{0};
  Bounds _area;  ///< In the sun's axes.
  Mat4 _toClip{1};
  Frustum _frustum{_toClip};
  std::uint64_t _sceneryDigest = 0;
  glm::ivec4 _moved{0};  ///< TexelsUnder the moving casters in `_whole`.
  std::int64_t _frame = 0;
  std::int64_t _coveredAt = 0;  ///< The frame in which the area was chosen.
  std::unordered_map<const MeshRenderer*, Sighting> _sightings;
};

}  // namespace engine
