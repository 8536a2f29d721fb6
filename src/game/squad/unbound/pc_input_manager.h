#pragma once

#include "game/squad/input/input_manager.h"

namespace game {

/// The touch manager's twin for mouse and keyboard. The squad's spawner removes it as the level starts.
class PcInputManager : public AbstractInputManager {
 public:
  /// Degrees of the field of view for each notch of the wheel.
  float Sensitivity = 20;

  void Describe(Fields& fields) override;
  void OnUpdate() override;
};

}  // namespace game
