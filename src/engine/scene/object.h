#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

/// A set of objects that is loaded and unloaded as one.
class Scene : public Tracked {
 public:
  explicit Scene(std::string name) : name(std::move(name)) {}

  /// The objects without a parent, oldest first.
  std::vector<Ref<Object>> Roots() const { return {_roots.begin(), _roots.end()}; }

  const std::string name;

 private:
  friend class Object;
  friend class World;

  std::vector<Object*> _roots;
};

enum class Inactive { Skip, Include };
enum class Keep { LocalPose, WorldPose };

/// A node of the scene tree: a pose, ordered children and ordered components. The World owns it.
class Object final : public Tracked {
 public:
  /// An empty, active object. Without a parent it belongs to the scene that was loaded last.
  static Ref<Object> Create(std::string name, const Ref<Object>& parent = nullptr);
  ~Object() override;

  /// Destroys it and all below it late in this frame; until then it works as before. Harmless twice.
  void Destroy();
  /// The same after that much game time, whether or not the object is active.
  void Destroy(float afterSeconds);
  bool IsDoomed() const { return _doomed; }

  std::string name;
  std::string tag;

  /// Counts up from 1 in order of creation: what to sort by where order must not depend on addresses.
  std::uint32_t Id() const { return _id; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  void SetActive(bool active);
  bool IsActiveSelf() const { return _activeSelf; }
  /// Whether it and all its ancestors are active.
  bool IsActive() const { return _active; }

  // The tree.

  Ref<Scene> GetScene() const { return _scene; }
  Ref<Object> Parent() const { return _parent; }
  /// Makes it the last child, in the parent's scene. With no parent it stays in its scene.
  void SetParent(const Ref<Object>& parent, Keep keep = Keep::WorldPose);
  /// A copy, so the tree may change while it is walked.
  std::vector<Ref<Object>> Children() const { return {_children.begin(), _children.end()}; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  /// Throws when there is no such child.
  Ref<Object> Child(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  int SiblingIndex() const;
  /// A child by name, or a descendant by "child/grandchild", active or not. Empty when there is none.
  Ref<Object> Find(std::string_view path) const;
  /// The shallowest descendant of that name, active or not.
  Ref<Object> FindDescendant(std::string_view name) const;
  /// True for the object itself too.
  bool IsBelow(const Object& ancestor) const;
  /// The names from the root down, joined by "/".
  std::string Path() const;

  // The pose. Names without "Local" are in world space.

  Vec3 LocalPosition() const { return _localPosition; }
  Quat LocalRotation() const { return _localRotation; }
  Vec3 LocalEuler() const { return ToEuler(_localRotation); }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return WorldMatrix()[3]; }
  Quat Rotation() const;
  Vec3 Euler() const { return ToEuler(Rotation()); }
  /// The product of the scales from the root down.
  Vec3 Scale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  /// Does nothing when the point is the object's own position.
  void LookAt(Vec3 point, Vec3 up = kUp);

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
  /// An axis of scale 0 gives 0.
  Vec3 ToLocal(Vec3 worldPoint) const;

  const Mat4& WorldMatrix() const {
    if (_poseStale) RefreshPose();
    return _worldMatrix;
  }
  /// Differs from its last reading whenever the world pose may have changed since.
  std::uint32_t PoseVersion() const {
    if (_poseStale) RefreshPose();
    return _poseVersion;
  }

  // Components. T is a class or an interface; a look-up that finds nothing gives an empty handle.

  /// The component wakes at once when the object is active.
  template <class T, class... Args>
  Ref<T> Add(Args&&... arguments) {
    return Attach(MakeComponent<T>(std::forward<Args>(arguments)...)).template As<T>();
  }
  Ref<Component> Attach(std::unique_ptr<Component> component);

  template <class T>
  Ref<T> Get() const {
    for (const auto& component : _components) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> all;
    Collect(all);
    return all;
  }

  /// On itself, else on the nearest ancestor.
  template <class T>
  Ref<T> GetInParent() const {
    for (const Object* object = this; object; object = object->_parent) {
      if (Ref<T> found = object->Get<T>()) return found;
    }
    return nullptr;
  }

  /// On itself, else depth first below it. Inactive::Skip passes over children that are switched off themselves.
  template <class T>
  Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
    if (Ref<T> found = Get<T>()) return found;
    for (const Object* child : _children) {
      if (inactive == Inactive::Skip && !child->_activeSelf) continue;
      if (Ref<T> found = child->GetInChildren<T>(inactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<Ref<T>> all;
    Walk(inactive, [&](const Object& object) { object.Collect(all); });
    return all;
  }

  /// Visits itself and what is below it, parents first. The visitor must leave the tree as it is.
  template <class F>
  void Walk(Inactive inactive, const F& visit) const {
    visit(const_cast<Object&>(*this));
    for (const Object* child : _children) {
      if (inactive == Inactive::Include || child->_activeSelf) child->Walk(inactive, visit);
    }
  }

  /// Makes a call on each component that has woken, enabled or not. An exception is logged and ends one call.
  void Broadcast(const std::function<void(Component&)>& call);

 private:
  friend class World;
  friend class Builder;

  Object() = default;

  template <class T>
  void Collect(std::vector<Ref<T>>& all) const {
    for (const auto& component : _components) {
      if (T* found = dynamic_cast<T*>(component.get())) all.emplace_back(found);
    }
  }

  std::vector<Object*>& Siblings() const { return _parent ? _parent->_children : _scene->_roots; }
  void InvalidatePose();
  void RefreshPose() const;
  void RefreshActive();

  std::uint32_t _id = 0;
  int _layer = 0;
  bool _activeSelf = true;
  bool _active = false;
  bool _doomed = false;
  Scene* _scene = nullptr;
  Object* _parent = nullptr;
  std::vector<Object*> _children;
  std::vector<std::unique_ptr<Component>> _components;

  Vec3 _localPosition = kZero;
  Quat _localRotation = kNoRotation;
  Vec3 _localScale = kOne;
  mutable bool _poseStale = true;
  mutable std::uint32_t _poseVersion = 0;
  mutable Quat _worldRotation = kNoRotation;
  mutable Mat4 _worldMatrix{1};
};

/// The objects without a parent, scene by scene.
std::vector<Ref<Object>> RootObjects();

/// The first active object of that name or tag, scene by scene and parents first. These walk the whole world.
Ref<Object> FindObject(std::string_view name);
Ref<Object> FindWithTag(std::string_view tag);
std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);

/// Every T on an active object.
template <class T>
std::vector<Ref<T>> FindComponents() {
  std::vector<Ref<T>> all;
  for (const Ref<Object>& root : RootObjects()) {
    if (!root->IsActive()) continue;
    for (Ref<T>& found : root->GetAllInChildren<T>()) all.push_back(std::move(found));
  }
  return all;
}

template <class T>
Ref<T> FindComponent() {
  for (const Ref<Object>& root : RootObjects()) {
    if (Ref<T> found = root->IsActive() ? root->GetInChildren<T>() : nullptr) return found;
  }
  return nullptr;
}

/// Makes a call on every component that has woken on an active object; how the host announces focus and quitting.
void BroadcastToAll(const std::function<void(Component&)>& call);

/// A digest of every object's name, activity and pose: equal for two runs that went the same way.
std::uint64_t WorldHash();

}  // namespace engine
