#pragma once

#include <memory>

#include "game/core/prelude.h"

namespace engine {
class Camera;
struct Texture;
}  // namespace engine

namespace game {

/// Looks down on the whole level and draws into a texture, while the map screen is open.
class MapCamera : public View {
 public:
  /// Both are those of the map camera that woke last; empty before the first.
  static Ref<Camera> main();
  static std::shared_ptr<Texture> RTexture();

  /// Does nothing when there is no map camera.
  static void SetEnabled(bool enabled);

  void Describe(Fields& fields) override { fields("TerrainMap", TerrainMap); }
  void OnAwake() override;

  /// The camera moves over the centre of this object's mesh. May be empty.
  Ref<Object> TerrainMap;
};

class MapCameraMediator : public Mediator<MapCamera> {
  void OnRegister() override;
};

}  // namespace game
