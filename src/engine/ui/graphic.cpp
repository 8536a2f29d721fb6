/*
 * Lists the fields that graphics share, and fades one by tweening its alpha alone, so the tint
 * itself stays.
 */
#include "engine/ui/graphic.h"

#include "engine/assets/fields.h"

namespace engine {

void Graphic::Describe(Fields& fields) {
  fields("Color", color);
  fields("Touchable", touchable);
}

Tween Graphic::FadeTo(float alpha, float seconds) {
  return Tween::To(
      Ref(this), [this] { return color.a; }, [this](float value) { color.a = value; }, alpha, seconds);
}

}  // namespace engine
