#pragma once

#include "engine/physics/shape.h"
#include "engine/scene/object.h"

namespace engine {

struct ColliderProxy;

/// A volume that follows its object while it is live. It needs no Rigidbody to be hit, to block or to raise triggers.
///
/// Where the layers of two colliders touch (content/layers.json) and one is a trigger, the components on both their
/// objects get OnTriggerEnter, then OnTriggerStay in each later step, then OnTriggerExit. Disabling or destroying
/// either ends the contact without an exit.
class Collider : public Component {
 public:
  /// Content: "IsTrigger", "Center".
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);
  /// In the object's space, like every measure of a collider.
  Vec3 Center() const { return _center; }
  void SetCenter(Vec3 center);

  /// The volume as it now stands in the world.
  virtual Shape WorldShape() const = 0;

 protected:
  void Reshaped();

 private:
  friend class Dynamics;

  bool _isTrigger = false;
  Vec3 _center = kZero;
  ColliderProxy* _proxy = nullptr;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = kOne) : _size(size) {}

  /// Content: "Size".
  void Describe(Fields& fields) override;
  Shape WorldShape() const override;

  Vec3 Size() const { return _size; }
  void SetSize(Vec3 size);

 private:
  Vec3 _size;
};

/// Grows with the largest axis of its object's scale.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : _radius(radius) {}

  /// Content: "Radius".
  void Describe(Fields& fields) override;
  Shape WorldShape() const override;

  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  float _radius;
};

/// Stands along its object's y axis. The height includes both caps.
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2) : _radius(radius), _height(height) {}

  /// Content: "Radius", "Height".
  void Describe(Fields& fields) override;
  Shape WorldShape() const override;

 private:
  float _radius;
  float _height;
};

/// A touch of two solid colliders, at least one of them on a moving Rigidbody. It is told to the components beside
/// each side's Rigidbody, or beside the collider where it has none.
struct Collision {
  Collider& other;
  Vec3 point;
};

}  // namespace engine
