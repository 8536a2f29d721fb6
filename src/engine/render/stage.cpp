/*
 * Works out in the visibility phase what the cameras see. UpdateVisibility rebuilds the views that
 * Sees tests, then switches figures, then moves the followers of visible ones; each step reads
 * what the one before it left.
 */
#include "engine/render/stage.h"

#include "engine/engine.h"

namespace engine {

Stage::Stage() {
  Engine::Current().At(Phase::Visibility, [this] { UpdateVisibility(); });
}

Stage& Stage::Get() { return PerRun<Stage>(); }

// One view is enough; without cameras nothing is seen.
bool Stage::Sees(const Bounds& bounds, int layer) const {
  return std::ranges::any_of(_views,
                             [&](const View& view) { return view.mask.Has(layer) && view.frustum.Touches(bounds); });
}

void Stage::UpdateVisibility() {
  _views.clear();
  for (const Camera* camera : cameras.All()) {
    _views.push_back({Frustum(camera->ProjectionMatrix() * camera->ViewMatrix()), camera->cullingMask});
  }

  // Told afterwards: whoever hears of it may switch figures on or off.
  std::vector<std::pair<Ref<SkinnedMeshRenderer>, bool>> changes;
  for (SkinnedMeshRenderer* figure : figures.All()) {
    const bool visible = Sees(figure->WorldBounds(), figure->object->Layer());
    if (visible != figure->IsVisible()) changes.emplace_back(figure, visible);
  }
  for (const auto& [figure, visible] : changes) {
    // An earlier SetVisible may have ended or switched off this figure, so it is checked again.
    if (figure && figure->IsLive()) figure->SetVisible(visible);
  }

  for (JointFollower* follower : followers.All()) {
    if (follower->_figure && follower->_figure->IsVisible()) follower->Follow();
  }
}

}  // namespace engine
