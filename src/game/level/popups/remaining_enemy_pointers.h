#pragma once

#include <vector>

#include "game/core/prelude.h"

namespace engine {
class Camera;
}

namespace game {

/// An overlay that marks the last enemies of a level: an arrow over each head, or on the screen's border for one that
/// is out of sight.
class RemainingEnemyPointers : public Component {
 public:
  /// Makes an object for the overlay. The caller destroys it; it also goes when the camera does.
  static Ref<RemainingEnemyPointers> Create(const Ref<Camera>& camera, const std::vector<Ref<Object>>& targets);

  void OnLateUpdate() override;

 private:
  struct Pointer {
    Ref<Object> target;
    Ref<Object> arrow;
  };

  void Init(const Ref<Camera>& camera, const std::vector<Ref<Object>>& targets);
  Ref<Object> CreateArrow() const;
  void Aim(const Pointer& pointer, float bob) const;

  Ref<Camera> _camera;
  std::vector<Pointer> _pointers;
};

}  // namespace game
