#pragma once

#include <memory>

#include "engine/assets/fields.h"
#include "engine/render/texture.h"

namespace engine {

/// Looks along its object's forward axis while it is enabled.
///
/// Screen points are pixels from the bottom left; viewport points run from (0, 0) there to (1, 1). The z of both is the
/// distance in front of the camera, negative behind it.
class Camera : public Component {
 public:
  /// The enabled camera tagged "MainCamera" that was enabled last, else the last one that shows the scene on the
  /// screen. Empty when there is neither.
  static Ref<Camera> Main();

  float fieldOfView = 60;  ///< From bottom to top, in degrees.
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the height of the view.
  float nearClip = 0.5f;
  float farClip = 400;
  LayerMask cullingMask = LayerMask::All();
  /// Of the cameras that show the scene on the screen, the one with the highest is seen. Overlays go in rising order.
  int depth = 0;
  Color background{0.62f, 0.78f, 0.9f};
  /// Draws among the panels, over what is there and in a light of its own, instead of showing the scene.
  bool overlay = false;
  /// Draws into this instead of the screen; see MakeRenderTexture.
  std::shared_ptr<Texture> target;

  /// Of its target, or of the screen.
  Vec2 PixelSize() const;
  float Aspect() const { return PixelSize().x / PixelSize().y; }
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 point) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;
  Vec2 ScreenToViewport(Vec2 point) const { return point / PixelSize(); }
  /// Both start on the near plane.
  Ray ViewportToRay(Vec2 point) const;
  Ray ScreenToRay(Vec2 point) const { return ViewportToRay(ScreenToViewport(point)); }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Half the width and height of the view at that distance.
  Vec2 HalfExtent(float distance) const;
};

/// A texture for a camera to draw into.
std::shared_ptr<Texture> MakeRenderTexture(int width, int height);

}  // namespace engine
