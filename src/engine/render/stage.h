#pragma once

#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

/// The enabled components of one class, in the order in which they were enabled. Each adds and removes itself.
template <class T>
class Roster {
 public:
  void Add(T* member) { _members.push_back(member); }
  void Remove(T* member) {
    const auto found = std::find(_members.rbegin(), _members.rend(), member);
    if (found != _members.rend()) _members.erase(std::next(found).base());
  }

  const std::vector<T*>& All() const { return _members; }

 private:
  std::vector<T*> _members;
};

/// Everything that can be seen, and what the cameras had in view. The renderer reads it; it needs no renderer.
class Stage {
 public:
  Stage();
  static Stage& Get();

  /// Whether a camera had that box of that layer in view in the last frame.
  bool Sees(const Bounds& bounds, int layer) const;

  Roster<Camera> cameras;
  Roster<Lighting> lightings;
  Roster<MeshRenderer> meshes;
  Roster<SkinnedMeshRenderer> figures;
  Roster<JointFollower> followers;
  Roster<Visual> visuals;
  int quality = Quality::kHighest;

 private:
  struct View {
    Frustum frustum;
    LayerMask mask;
  };

  void UpdateVisibility();

  std::vector<View> _views;
};

}  // namespace engine
