#pragma once

#include <vector>

#include "engine/ui/text.h"

namespace engine {

/// Sizes or places widgets once a frame, before drawing, after those below it have had their turn.
class Arranger : public Component {
 public:
  virtual void Arrange() = 0;
};

/// Lines up the active children that have a Widget, each at its own size. It acts when they or their sizes change, and
/// when it is enabled, so they can be animated in between.
class StackLayout : public Arranger {
 public:
  enum class Direction { Column, Row };

  void Describe(Fields& fields) override;
  void OnEnable() override { _arranged.clear(); }
  void Arrange() override;

 private:
  Direction _direction = Direction::Column;
  int _wrapAfter = 0;
  Vec2 _spacing{0};
  Vec2 _padding{0};
  Align _align = Align::Center;
  bool _fitContent = false;
  /// What the last arrangement was made from.
  std::vector<Vec3> _arranged;
};

/// Keeps its Widget just large enough for a text: a speech bubble, or a paragraph in a scrolling list.
class FitToText : public Arranger {
 public:
  void Describe(Fields& fields) override;
  void Arrange() override;

 private:
  Ref<Text> _text;
  Vec2 _padding{0};
  float _maxWidth = 0;
};

}  // namespace engine
