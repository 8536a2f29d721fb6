#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

/// Flat, blended triangles, drawn in order: what the interface hands to the renderer.
struct DrawList {
  struct Vertex {
    Vec3 position;  ///< Screen pixels from the bottom left, or world space for a list that stands in the scene.
    Vec2 uv;        ///< (0, 0) is the texture's top left.
    std::array<std::uint8_t, 4> color;
  };

  struct Batch {
    std::shared_ptr<const Texture> texture;  ///< Null for plain colour.
    std::optional<Rect> clip;                ///< In screen pixels.
    bool grey = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
};

/// The interface's share of one frame, in drawing order.
struct InterfaceDrawing {
  DrawList inScene;       ///< World space, hidden by what stands in front of it.
  DrawList overScene;     ///< World space, never hidden: bubbles and markers.
  DrawList behindModels;  ///< Screen space, under what overlay cameras draw.
  DrawList onScreen;      ///< Screen space, on top.
};

}  // namespace engine
