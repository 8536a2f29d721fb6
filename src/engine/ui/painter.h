#pragma once

#include <span>

#include "engine/render/draw_list.h"
#include "engine/ui/atlas.h"
#include "engine/ui/placement.h"

namespace engine {

/// Adds one object's graphics to a draw list. Positions are in that object's own space.
class Painter {
 public:
  struct Corner {
    Vec2 position;
    Vec2 uv;
    Color color;
  };

  /// `density` is about how many screen pixels one of the object's units takes.
  Painter(DrawList& list, const Placement& place, float density);

  float Density() const { return _density; }
  /// To the nearest pixel, when the object lies square on the screen at rest; otherwise as it is.
  Vec2 Snap(Vec2 point) const;

  /// A convex polygon, or any that its first corner sees all of. A null texture gives plain colour.
  void Fan(const std::shared_ptr<const Texture>& texture, std::span<const Corner> corners, bool grey = false);
  void Quad(const Region& region, Rect rect, Color color);

 private:
  DrawList::Batch& BatchFor(const std::shared_ptr<const Texture>& texture, bool grey);

  DrawList& _list;
  const Placement& _place;
  Mat4 _matrix;
  float _density;
  bool _snaps;
};

}  // namespace engine
