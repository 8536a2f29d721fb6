/*
 * Maps points between world, viewport and screen, and lists the camera with the stage while it is
 * enabled. The point conversions rest on HalfExtent, the half size of the view at a distance, and
 * the screen versions merely scale by PixelSize. Depth passes through unchanged as the distance
 * along the forward axis.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/stage.h"

namespace engine {

REGISTER_COMPONENT(Camera);

Ref<Camera> Camera::Main() {
  Camera* tagged = nullptr;
  Camera* onScreen = nullptr;
  for (Camera* camera : Stage::Get().cameras.All()) {
    // The tag counts even on an overlay or a camera with a target. The loop runs on after a match,
    // so the last one wins.
    if (camera->object->tag == "MainCamera") tagged = camera;
    if (!camera->overlay && !camera->target) onScreen = camera;
  }
  return tagged ? tagged : onScreen;
}

Vec2 Camera::PixelSize() const { return target ? Vec2(target->width, target->height) : Vec2(Screen::Size()); }

Mat4 Camera::ViewMatrix() const {
  // The inverse of the object's pose: move the eye to the origin, then undo the rotation. The
  // object's scale plays no part.
  return glm::translate(glm::mat4_cast(glm::conjugate(object->Rotation())), -object->Position());
}

Mat4 Camera::ProjectionMatrix() const {
  if (!orthographic) return glm::perspectiveLH_NO(fieldOfView * kDegToRad, Aspect(), nearClip, farClip);
  const Vec2 half = HalfExtent(0);
  return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec2 Camera::HalfExtent(float distance) const {
  // An orthographic size of 5 at aspect 2 gives (10, 5) at any distance; a 90 degree field of view
  // at distance 3 gives a half height of 3.
  return Vec2(Aspect(), 1) * (orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDegToRad / 2));
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec3 local = glm::conjugate(object->Rotation()) * (point - object->Position());
  const Vec2 half = HalfExtent(local.z);
  // A perspective view has no extent at distance 0, which would divide by zero. Behind the camera
  // the extent is negative and mirrors the point, so callers must look at z.
  return {half.y == 0 ? Vec2(0) : Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(PixelSize(), 1); }

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  return object->Position() + object->Rotation() * Vec3((Vec2(point) * 2.f - 1.f) * HalfExtent(point.z), point.z);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const { return ViewportToWorld(point / Vec3(PixelSize(), 1)); }

Ray Camera::ViewportToRay(Vec2 point) const {
  const Vec3 direction = orthographic ? kForward : Normalized(Vec3((point * 2.f - 1.f) * HalfExtent(1), 1));
  return {ViewportToWorld({point, nearClip}), object->Rotation() * direction};
}

void Camera::Describe(Fields& fields) {
  fields("FieldOfView", fieldOfView);
  fields("Orthographic", orthographic);
  fields("OrthographicSize", orthographicSize);
  fields("NearClip", nearClip);
  fields("FarClip", farClip);
  fields("CullingMask", cullingMask);
  fields("Depth", depth);
  fields("Background", background);
  fields("Overlay", overlay);
}

void Camera::OnEnable() { Stage::Get().cameras.Add(this); }

void Camera::OnDisable() { Stage::Get().cameras.Remove(this); }

std::shared_ptr<Texture> MakeRenderTexture(int width, int height) {
  return std::make_shared<Texture>(Texture{.width = width, .height = height});
}

}  // namespace engine
