#pragma once

#include "game/core/prelude.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// The mark over the captain's head. Every trooper has one, hidden unless it leads.
class CaptainIconView : public Component {
 public:
  Ref<MeshRenderer> CaptainIcon;

  void Show();
  void Hide();
  bool IsShown() const { return _active; }

  void Describe(Fields& fields) override;
  void OnLateUpdate() override;

 private:
  bool _active = false;
};

/// Marks a child of a target that stays in the world when the target goes.
class EnemyCursor : public Component {
 public:
  /// Moves the marker below `owner`, if there is one, to the top of the scene.
  static void Detach(const Object& owner);
};

/// Gives the object the level camera's rotation, so that it is seen face on. Nothing without a level camera.
void AlignWithCamera(Object& object);

}  // namespace game
