#pragma once

#include "engine/assets/fields.h"

namespace engine {

/// One sun, and light from all round that shades from the sky's colour above to the ground's below.
struct Light {
  Vec2 sunAngles{50, 42};  ///< The pitch and yaw along which the sun shines.
  Color sun{0.86f, 0.79f, 0.66f};
  Color sky{0.65f, 0.71f, 0.84f};
  Color ground{0.66f, 0.62f, 0.58f};
  Color fog{0.75f, 0.84f, 0.9f};
  Vec2 fogRange{120, 500};  ///< The distances at which fog begins and hides everything.
  /// How far from the camera shadows are drawn. The shorter, the sharper.
  float shadowDistance = 110;

  Vec3 TowardsSun() const { return -(FromEuler({sunAngles, 0}) * kForward); }
  /// For models shown among the panels: from the upper left of a viewer who looks along that yaw.
  static Light Studio(float viewYaw);
};

/// Lights the scene. The one enabled last holds; with none it is a fair afternoon.
class Lighting : public Component {
 public:
  Light light;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
};

/// 0: plain models and no cast shadows. 1: shadows. 2: soft shadows and smooth edges.
namespace Quality {

inline constexpr int kHighest = 2;

/// The highest until it is set.
int Level();
/// Clamped to the levels there are.
void SetLevel(int level);

}  // namespace Quality

}  // namespace engine
