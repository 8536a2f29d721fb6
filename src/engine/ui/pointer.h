#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// A finger, or the mouse with its button down, in screen pixels.
struct Pointer {
  int id = 0;
  Vec2 position{0};
  Vec2 delta{0};
  Vec2 pressPosition{0};
  bool dragging = false;
};

/// For components. A press goes to the nearest object with an enabled handler, from the topmost touchable graphic
/// under it upwards; so does a drag, separately.
class IPressHandler {
 public:
  virtual ~IPressHandler() = default;

  virtual void OnPointerDown(const Pointer&) {}
  /// Wherever the pointer is by then; or as soon as another object takes it for a drag.
  virtual void OnPointerUp(const Pointer&) {}
  /// After OnPointerUp, when it was released over the object that it pressed.
  virtual void OnPointerClick(const Pointer&) {}
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;

  /// Once the pointer has moved a little from where it pressed.
  virtual void OnBeginDrag(const Pointer&) {}
  /// In each frame in which it moves.
  virtual void OnDrag(const Pointer&) {}
  /// After OnPointerUp.
  virtual void OnEndDrag(const Pointer&) {}
};

/// The objects of the touchable graphics under a screen point, topmost first.
std::vector<Ref<Object>> WidgetsAt(Vec2 screenPoint);
inline bool IsOverInterface(Vec2 screenPoint) { return !WidgetsAt(screenPoint).empty(); }

/// Whether the interface has this finger in this frame: it came down on a touchable graphic, or it lifts over one. The
/// world beneath (its cameras, its orders, its taps) leaves such a finger alone, also when the panel that took it has
/// gone by then. Known from the Interface phase on.
bool IsTakenByInterface(int fingerId);
/// The same for the primary pointer, the first touch. False while nothing touches.
bool IsPointerTakenByInterface();

}  // namespace engine
