#pragma once

#include <vector>

#include "game/core/prelude.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// Fades away the scenery that stands between a camera and its subject. Only the looks change: all of it still blocks.
class Cutaway {
 public:
  /// What the last call faded comes back, unless it is still in the way.
  void Open(Vec3 eye, const Object& subject, float seconds);
  void Close(float seconds);

 private:
  std::vector<Ref<MeshRenderer>> _faded;
};

}  // namespace game
