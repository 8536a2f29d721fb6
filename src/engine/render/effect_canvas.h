#pragma once

#include <span>

#include "engine/render/bounds.h"
#include "engine/render/draw_list.h"
#include "engine/render/effects.h"

namespace engine {

/// Collects the particles, trails and decals that one camera sees. Its lists hold premultiplied colours.
class EffectCanvas {
 public:
  struct Brush {
    EffectShape shape = EffectShape::Glow;
    Color color;
    /// From 0, which covers what is behind, to 1, which only adds light to it.
    float glow = 0;
  };

  struct RibbonPoint {
    Vec3 position;
    float width;
    Color color;
  };

  EffectCanvas(Vec3 eye, Quat rotation, bool orthographic, const Frustum& frustum);

  /// Faces the camera, turned by `radians`.
  void Sprite(const Brush& brush, Vec3 center, float size, float radians);
  /// Faces the camera, drawn out along `stretch`.
  void Streak(const Brush& brush, Vec3 center, float size, Vec3 stretch);
  /// Lies level, under everything else.
  void Mark(const Brush& brush, Vec3 center, float size, float radians);
  void Ribbon(std::span<const RibbonPoint> points);

  DrawList marks;
  DrawList sprites;

 private:
  Vec3 TowardsEye(Vec3 point) const;
  void Quad(DrawList& list, const Brush& brush, Vec3 center, Vec3 right, Vec3 up);

  Vec3 _eye;
  Quat _rotation;
  bool _orthographic;
  Frustum _frustum;
};

}  // namespace engine
