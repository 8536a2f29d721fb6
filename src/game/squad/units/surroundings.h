#pragma once

#include "game/core/prelude.h"

// All that units need to know of the level they stand in. The level's camera rig and exit answer to these.

namespace engine {
class Camera;
}

namespace game {

/// The level's camera; its parent is the rig. Empty outside a level, and until the rig has started.
struct MainLevelCamera {
  static Ref<Camera> Get() { return PerRun<MainLevelCamera>().camera; }

  Ref<Camera> camera;
};

/// The rig that carries the level's camera. Explosions find it among the camera's parents.
class ICameraRig {
 public:
  virtual ~ICameraRig() = default;

  /// Shakes the camera and plays the blast's sound.
  virtual void OnExplosion() = 0;
};

/// Where the squad leaves the level.
class IExit {
 public:
  virtual ~IExit() = default;

  /// The way the exit faces.
  virtual Vec3 Facing() const = 0;
};

}  // namespace game
