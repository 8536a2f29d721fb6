#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {

/// Moves a child that is larger than itself, by drag, fling and mouse wheel, on real time. Add a Mask to cut it off.
class ScrollView : public Component, public IDragHandler {
 public:
  void Describe(Fields& fields) override;
  void OnLateUpdate() override;
  void OnDisable() override { _dragging = false; }
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer&) override { _dragging = false; }

  /// (0, 0) shows the content's bottom left and (1, 1) its top right.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  /// Positive notches go towards the top, or the left.
  void ScrollByWheel(float notches);

 private:
  int Axis() const { return _horizontal ? 0 : 1; }
  /// How far the content has moved from showing its start, and how far it can.
  float Offset() const;
  float Range() const;
  void SetOffset(float offset);
  float Along(Vec2 screenPoint) const;
  void Coast(float seconds);
  void ShowThumb();

  Ref<Widget> _content;
  Ref<Widget> _thumb;
  bool _horizontal = false;
  bool _dragging = false;
  float _grip = 0;
  float _lastOffset = 0;
  float _velocity = 0;
};

}  // namespace engine
