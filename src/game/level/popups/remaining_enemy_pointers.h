#pragma once

#include <vector>

#include "engine/ui/sprite.h"
#include "game/core/prelude.h"

namespace engine {
class Camera;
}

namespace game {

class DamageTaker;

/// An overlay that marks the last enemies of a level: an arrow over each head, or on the screen's border for one that
/// is out of sight.
class RemainingEnemyPointers : public Component {
 public:
  // In canvas units. The margins keep the arrows clear of the HUD.
  static constexpr float ReferenceHeight = 1080;
  static constexpr float ArrowSize = 72;
  static constexpr float MarginLeft = 230;
  static constexpr float MarginRight = 230;
  static constexpr float MarginTop = 130;
  static constexpr float MarginBottom = 100;
  static constexpr float BobAmount = 10;
  /// Metres above a target's feet.
  static constexpr float HeadHeight = 2.6f;
  static constexpr Color ArrowColor{1, 0.82f, 0.1f};

  /// Makes an object for the overlay. The caller destroys it; it also goes when the camera does.
  static Ref<RemainingEnemyPointers> Create(const Ref<Camera>& camera, const std::vector<Ref<Object>>& targets);

  void OnLateUpdate() override;

  /// A white triangle that points up, with a grey rim and a soft outer edge; made once a run.
  static Sprite GetArrowSprite();

 private:
  void Init(const Ref<Camera>& camera, const std::vector<Ref<Object>>& targets);
  Ref<Object> CreateArrow() const;
  void Aim(const Object& target, const Ref<Object>& arrow, float bob) const;

  Ref<Camera> _camera;
  // Index i of each belongs to the i-th target. A target without health has none.
  std::vector<Ref<Object>> _targets;
  std::vector<Ref<DamageTaker>> _takers;
  std::vector<Ref<Object>> _arrows;
};

}  // namespace game
