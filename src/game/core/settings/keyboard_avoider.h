#pragma once

#include "engine/ui/widget.h"
#include "game/core/prelude.h"

namespace game {

/// Slides a widget up, on real time, out of the way of an on-screen keyboard. Lengths are canvas units.
class KeyboardAvoider : public Component {
 public:
  /// Its own widget unless set.
  Ref<Widget> Target;
  /// The target's edges at rest, from the middle of the screen.
  float RestBottomFromCenter = -205;
  float RestTopFromCenter = 205;
  float Padding = 24;
  /// 0 or less moves at once.
  float SlideTime = 0.15f;
  /// Of the screen's height, for a keyboard that does not report its own.
  float AssumedKeyboardShare = 0.6f;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override { ShowShift(0); }
  void OnUpdate() override;

 private:
  /// In screen pixels.
  float KeyboardHeight() const;
  float RequiredShift() const;
  void ShowShift(float shift);

  std::optional<Vec2> _restPosition;
  float _shownShift = 0;
};

}  // namespace game
