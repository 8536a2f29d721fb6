#pragma once

#include <memory>
#include <optional>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

/// A picture of a model on a clear background, drawn without the GPU.
struct Portrait {
  Mesh mesh;
  Material material;
  /// A file of content/animations and a clip in it, whose first frame poses a figure.
  std::string animation;
  std::string clip;
  Vec2 size{256, 256};  ///< In pixels.
  Vec2 view{10, 200};   ///< The pitch and yaw of the viewer: 180 sees the front, 270 the right side.
  /// The point in the middle of the picture, and the metres from its bottom to its top. Without them it all fits.
  std::optional<Vec3> focus;
  std::optional<float> height;

  void Describe(Fields& fields);
};

/// Draws it anew each time.
std::shared_ptr<Texture> DrawPortrait(const Portrait& portrait);
/// The picture that content/portraits/<name> describes, drawn once and shared. Null when there is no such file.
std::shared_ptr<Texture> LoadPortrait(std::string_view name);

}  // namespace engine
