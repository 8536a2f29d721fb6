/*
 * Keeps the Stage's list of lights in step with which of them are enabled, and reads and writes
 * the quality level, which the Stage holds as well.
 */
#include "engine/render/lighting.h"

#include "engine/render/stage.h"

namespace engine {

REGISTER_COMPONENT(Lighting);

Light Light::Studio(float viewYaw) {
  // The sun keeps 35 to the side of the view: for a view along yaw 90 it shines along yaw 125.
  return {.sunAngles{35, viewYaw + 35},
          .sun{0.8f, 0.76f, 0.68f},
          .sky{0.76f, 0.8f, 0.88f},
          .ground{0.58f, 0.56f, 0.58f},
          .fogRange{1e5f, 2e5f}};
}

void Lighting::Describe(Fields& fields) {
  fields("SunAngles", light.sunAngles);
  fields("Sun", light.sun);
  fields("Sky", light.sky);
  fields("Ground", light.ground);
  fields("Fog", light.fog);
  fields("FogRange", light.fogRange);
  fields("ShadowDistance", light.shadowDistance);
  if (light.fogRange.y <= light.fogRange.x) fields.Source()["FogRange"].Expected("a nearer and a farther distance");
}

void Lighting::OnEnable() { Stage::Get().lightings.Add(this); }

void Lighting::OnDisable() { Stage::Get().lightings.Remove(this); }

int Quality::Level() { return Stage::Get().quality; }

void Quality::SetLevel(int level) { Stage::Get().quality = std::clamp(level, 0, kHighest); }

}  // namespace engine
