/*
 * Centres a camera over the terrain and lets it draw into a texture of its own. Camera and texture
 * are kept in one record per run, which the static methods read and the next MapCamera to wake
 * replaces.
 */
#include "game/level/cameras/map_camera.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"

namespace game {

namespace {

constexpr int kPixels = 512;

struct LastMapCamera {
  Ref<Camera> camera;
  std::shared_ptr<Texture> texture;
};

}  // namespace

REGISTER_COMPONENT(MapCamera);

Ref<Camera> MapCamera::main() { return PerRun<LastMapCamera>().camera; }

std::shared_ptr<Texture> MapCamera::RTexture() { return PerRun<LastMapCamera>().texture; }

void MapCamera::SetEnabled(bool enabled) {
  if (main()) main()->SetEnabled(enabled);
}

void MapCamera::OnAwake() {
  if (TerrainMap) {
    const Vec3 centre = TerrainMap->Get<MeshRenderer>()->mesh.GetBounds().Center();
    // Only x and z come from the mesh; the height set in the scene stays.
    object->SetPosition(WithY(centre, object->Position().y));
  }
  // Must be filled first, since main() and RTexture() below read it.
  PerRun<LastMapCamera>() = {object->Get<Camera>(), MakeRenderTexture(kPixels, kPixels)};
  main()->target = RTexture();
}

void MapCameraMediator::OnRegister() {
  Listen(GamePlayEvent::SetMapCamera, [](bool enabled) { MapCamera::SetEnabled(enabled); });
}

}  // namespace game
