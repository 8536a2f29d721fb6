/*
 * Draws scene markers as real objects. DrawGizmos lets each gizmo add lines and icons to one
 * sketch, then builds an object from a template for each entry, all under one holder. The holder
 * is kept for the run, so that the next call can clear the old markers through it.
 */
#include "game/devtools/gizmos.h"

#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"

namespace game {

REGISTER_COMPONENT(LobbySlotGizmo);
REGISTER_COMPONENT(ArrowGizmo);
REGISTER_COMPONENT(GizmoTemplate);

namespace {

struct ShownGizmos {
  Ref<Object> holder;
};

}  // namespace

void DrawGizmos() {
  GizmoSketch sketch;
  for (const Ref<Gizmo>& gizmo : FindComponents<Gizmo>()) gizmo->Draw(sketch);

  Ref<Object>& holder = PerRun<ShownGizmos>().holder;
  if (holder) holder->Destroy();
  holder = Object::Create("Gizmos");
  for (const auto& [from, to, color] : sketch.lines) {
    const Ref<Object> line = Template::Load("GizmoLine").InstantiateUnder(holder);
    line->SetPosition(from);
    line->LookAt(to);
    // The line starts at one end and faces the other, so stretching its z axis by the distance
    // makes a template one unit long reach across.
    line->SetLocalScale({1, 1, Distance(from, to)});
    line->Get<MeshRenderer>()->color = color;
  }
  for (const auto& [position, sprite] : sketch.icons) {
    const Ref<Object> icon = Template::Load("GizmoIcon").InstantiateUnder(holder);
    icon->SetPosition(position);
    icon->Get<Image>()->sprite = Sprite::Load(sprite);
  }
}

void LobbySlotGizmo::Draw(GizmoSketch& sketch) const { sketch.icons.push_back({object->Position(), "spawn"}); }

void ArrowGizmo::Describe(Fields& fields) {
  fields("ArrowHeadLength", ArrowHeadLength);
  fields("ArrowHeadAngle", ArrowHeadAngle);
  fields("Color", Color);
}

void ArrowGizmo::Draw(GizmoSketch& sketch) const {
  const Vec3 tip = object->Position() + object->Forward();
  sketch.lines.push_back({object->Position(), tip, Color});
  // With the default of 20 the angles are 200 and 160, so both barbs run back from the tip, 20
  // degrees to either side of the shaft.
  for (const float angle : {180 + ArrowHeadAngle, 180 - ArrowHeadAngle}) {
    const Vec3 barb = LookRotation(object->Forward()) * AngleAxis(angle, kUp) * kForward;
    sketch.lines.push_back({tip, tip + barb * ArrowHeadLength, Color});
  }
}

void GizmoTemplate::Draw(GizmoSketch& sketch) const {
  constexpr float kLength = 60;
  constexpr Color kYellow{1, 235 / 255.f, 4 / 255.f, 1};
  sketch.lines.push_back({object->Position(), object->Position() + object->Right() * kLength, kYellow});
}

}  // namespace game
