#pragma once

#include <optional>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

/// The way an image grows as its fill amount rises.
enum class Fill { Rightward, Leftward, Upward, Downward, Clockwise, CounterClockwise };

/// A sprite tinted with its colour, or a plain rectangle of that colour. It is touchable unless told otherwise.
class Image : public Graphic {
 public:
  Image() { touchable = true; }

  void Describe(Fields& fields) override;
  void Paint(Painter& painter, Rect rect) const override;

  /// Gives the object's Widget the size of the sprite.
  void SetNativeSize();

  Sprite sprite;
  /// Stretches a plain picture over the whole rectangle, where it would otherwise keep its proportions.
  bool stretch = false;
  /// How wide the rim of a sliced sprite is drawn, which sets the radius of its corners; 0 for its own width.
  float corner = 0;
  /// The tint at the bottom edge, when it differs from that at the top.
  std::optional<Color> gradient;
  bool grey = false;
  /// Cuts a plain picture to the ellipse that fits it, in place of any fill.
  bool round = false;
  /// Also covers everything outside the rectangle with its colour: with the sprite "hole", a spotlight.
  bool surround = false;

  /// The part that shows, 0 to 1.
  float fillAmount = 1;
  Fill fill = Fill::Rightward;
  /// Where a round fill starts, in degrees clockwise from the top.
  float fillStart = 0;
};

}  // namespace engine
