#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

struct TextLayout;

/// What sets letters off from their background. Lengths are fractions of the font size.
struct TextEffect {
  void Describe(Fields& fields);

  float outline = 0;
  /// How far a copy in the outline's colour lies below.
  float shadow = 0;
  Color outlineColor = kBlack;
};

/// Rich text in any of the game's scripts, given in reading order. It is laid out only when drawn or measured, so its
/// fields can be written every frame.
class Text : public Graphic {
 public:
  void Describe(Fields& fields) override;
  void Paint(Painter& painter, Rect rect) const override;

  /// The room it takes at full size, wrapped to `maxWidth`, or unwrapped for 0.
  Vec2 Measure(float maxWidth = 0) const;
  /// Whether it is too big for its rectangle even at its smallest.
  bool Overflows() const;
  /// Without tags.
  std::string PlainText() const;

  std::string text;
  float fontSize = 40;
  /// The fraction of its size that it may shrink to in order to fit; 1 for never.
  float shrink = 0.6f;
  Align align = Align::Center;
  bool wrap = true;
  bool bold = true;
  /// Off for what a player has typed: tags then show as they stand.
  bool rich = true;
  TextEffect effect;
  /// Shows a bar after the last character.
  bool caret = false;

 private:
  struct Cached;

  const TextLayout& LaidOut(std::shared_ptr<Cached>& cache, Vec2 box, float minScale) const;

  mutable std::shared_ptr<Cached> _shown;
  mutable std::shared_ptr<Cached> _measured;
};

}  // namespace engine
