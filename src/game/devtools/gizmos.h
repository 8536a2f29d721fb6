#pragma once

#include "game/core/prelude.h"

// Markers for whoever works on a scene. A player never sees them: only the driver's step "gizmos" draws them.

namespace game {

/// What markers are made of, in world space.
struct GizmoSketch {
  struct Line {
    Vec3 from, to;
    Color color;
  };
  struct Icon {
    Vec3 position;
    std::string sprite;
  };

  std::vector<Line> lines;
  std::vector<Icon> icons;
};

class Gizmo : public Component {
 public:
  virtual void Draw(GizmoSketch& sketch) const = 0;
};

/// Shows the markers of the active objects as they stand now, in place of those shown before.
void DrawGizmos();

/// A place where a figure will stand.
class LobbySlotGizmo : public Gizmo {
 public:
  void Draw(GizmoSketch& sketch) const override;
};

/// Points a metre ahead.
class ArrowGizmo : public Gizmo {
 public:
  float ArrowHeadLength = 0.25f;
  float ArrowHeadAngle = 20;
  engine::Color Color{1, 0, 0, 1};

  void Describe(Fields& fields) override;
  void Draw(GizmoSketch& sketch) const override;
};

/// A long ruler to the right.
class GizmoTemplate : public Gizmo {
 public:
  void Draw(GizmoSketch& sketch) const override;
};

}  // namespace game
