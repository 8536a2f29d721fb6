#pragma once

#include "game/core/prelude.h"

namespace game {

/// Flies freely through a scene. Shift switches mouse-look on and off, and Escape off. While it is on, W, A, S, D or
/// the arrows fly, Q rises and E sinks.
class GhostCamera : public View {
 public:
  /// The whole range of yaw and of pitch; 360 or more is no limit.
  Vec2 clampInDegrees{360, 180};
  Vec2 sensitivity{2};
  /// About how many frames the view takes to catch up with the mouse.
  Vec2 smoothing{3};
  /// The pitch and yaw that looking starts from, read at the start.
  Vec2 targetDirection{0};
  Vec2 targetCharacterDirection{0};
  /// Takes the yaw in the camera's place. May be empty.
  Ref<Object> characterBody;
  /// Metres a frame.
  float flySpeed = 0.5f;
  /// Its axes steer the flight. The camera's own object unless set.
  Ref<Object> defaultCamera;

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void SetMouselook(bool enabled);
  void Look();
  void Fly();

  /// Degrees to the right and up.
  Vec2 _mouseAbsolute{0};
  Vec2 _smoothMouse{0};
  bool _mouselookEnabled = false;
  /// Shift has switched mouse-look, and has not been let go since.
  bool _shifted = false;
};

class GhostCameraMediator : public Mediator<GhostCamera> {};

}  // namespace game
