#pragma once

#include "engine/ui/canvas.h"

// Where everything on the canvases is just now: the one walk that drawing, pointers and inspection share.

namespace engine {

/// An object on a canvas, with what it inherits from above. Good for the present call only.
struct Placement {
  Object* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;
  /// To screen pixels, or to the world for a canvas in the scene.
  Mat4 matrix{1};
  /// Applied after `matrix` for the eye alone: the dip of a pressed control.
  Mat4 feedback{1};
  std::optional<Rect> clip;
  float alpha = 1;
  bool grey = false;
  bool touchable = true;
  int depth = 0;

  std::optional<Vec2> FromScreen(Vec2 point) const;
  /// Nothing when any of it is behind the camera.
  std::optional<Rect> ScreenRect() const;
};

/// The active objects of the enabled canvases, in drawing order, without those that are scaled or faded to nothing.
std::vector<Placement> PlaceVisible();
/// Without the inherited looks. `canvas` is null for an object on none.
Placement PlacementOf(const Object& object);

/// The enabled canvases that are inside no other, oldest first.
std::vector<Ref<Canvas>> OutermostCanvases();

}  // namespace engine
