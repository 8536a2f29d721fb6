#pragma once

#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace engine {

/// One of the nine places in a rectangle.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 AlignPoint(Align align);

/// A rectangle anchored in its parent's, in canvas units with y up. Its pivot is the object's own position, so moving,
/// turning or scaling the object does the same to the widget.
class Widget : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnAwake() override { Place(); }

  /// Fractions of the parent's rectangle. Where the two differ, the widget stretches with its parent.
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  /// A fraction of its own rectangle.
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot);

  /// The pivot's offset from its place between the anchors.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  /// The size less the distance between the anchors.
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);
  Vec2 Size() const;
  void SetSize(Vec2 size);
  /// In the object's own space.
  Rect LocalRect() const;

  /// Tweens of the anchored position. Their target is the object, like that of any other move.
  Tween MoveTo(Vec2 position, float seconds);
  Tween MoveToX(float x, float seconds) { return MoveAlong(0, x, seconds); }
  Tween MoveToY(float y, float seconds) { return MoveAlong(1, y, seconds); }

  /// Brings the object to where the anchors say. Every frame does so before it draws.
  void Place();

 private:
  Rect ParentRect() const;
  Vec2 AnchorPoint() const;
  Tween MoveAlong(int axis, float to, float seconds);

  Vec2 _anchorMin{0.5f};
  Vec2 _anchorMax{0.5f};
  Vec2 _pivot{0.5f};
  Vec2 _sizeDelta{100};
  Vec2 _anchored{0};
  /// The local position as Place left it; any other means that someone has moved the object since.
  Vec2 _placedAt{0};
};

/// An object's rectangle in its own space. One without a Widget has its parent's.
Rect RectOf(const Object& object);

}  // namespace engine
