#pragma once

#include "engine/ui/widget.h"
#include "game/core/prelude.h"

/// The movements with which a panel presents something. They run on real time, and begin `at` seconds from now.
namespace game::Flourish {

inline constexpr float kPopSeconds = 0.8f;
/// The scale of the shadow under something that floats at its lowest.
inline constexpr float kNearShadow = 0.8f;

/// Vanishes now, then grows to that scale with a little overshoot.
void PopIn(const Ref<Object>& part, float at, float scale = 1, float seconds = kPopSeconds);

/// Rises to the anchored height `top`, then bobs between there and `dip` for good. Gives the rise.
Tween Float(const Ref<Widget>& trophy, const Ref<Object>& shadow, float at, float top, float dip);

}  // namespace game::Flourish
