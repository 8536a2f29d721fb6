#pragma once

#include "engine/ui/widget.h"

namespace engine {

class Painter;

/// Something that shows in its object's rectangle, below a Canvas. Disabling it hides it alone.
class Graphic : public Component {
 public:
  void Describe(Fields& fields) override;

  /// Tweens whose target is this component.
  Tween FadeTo(float alpha, float seconds);
  Tween TintTo(Color to, float seconds) { return Tween::Field(Ref(this), &Graphic::color, to, seconds); }

  virtual void Paint(Painter& painter, Rect rect) const = 0;

  Color color = kWhite;
  /// Whether it takes pointers, for itself or a handler above it, and keeps them from what lies beneath.
  bool touchable = false;
};

}  // namespace engine
