#pragma once

#include "game/core/prelude.h"

namespace engine {
class Animator;
}

namespace game {

/// Holds the figure below it in a pose: the first of these that is set.
class ScreenShotCharPoser : public Component {
 public:
  bool PoseGreet = false;
  bool PoseDie = false;
  bool PoseShoot = false;

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<Animator> _animator;
};

/// On F8, saves the picture into "Screenshots" beside the data folder.
class ScreenCapture : public Component {
 public:
  using OnCompleted = std::function<void()>;

  void OnLateUpdate() override;
  /// The callback is kept for later captures too. The file is there once the frame has been drawn.
  void StartCapture(OnCompleted onScreenCaptured);
  Routine CaptureScreen();

 private:
  OnCompleted _onScreenCaptured;
};

/// Stands in a scene for trying tools in place of a real bootstrap, and starts nothing.
class ToolsTestBootstrap : public Component {};

}  // namespace game
