/*
 * Keeps the tree of objects: their links, active state, poses and components, along with searches
 * over all scenes. Local poses are what is stored; a change marks the object and those below it
 * stale, and the world pose is computed when next asked for. Active state works the other way: it
 * is pushed down the tree at once, and the World is then told which components are affected.
 */
#include "engine/scene/object.h"

#include <bit>

#include "engine/scene/world.h"

namespace engine {
namespace {

// An axis scaled to 0 has no inverse, so it gives 0 instead of infinity: (6, 4, 2) by (2, 0, 1) is
// (3, 0, 2).
Vec3 DivideOrZero(Vec3 a, Vec3 b) {
  return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y, b.z == 0 ? 0 : a.z / b.z};
}

template <class F>
void WalkWorld(Inactive inactive, const F& visit) {
  for (const Ref<Object>& root : RootObjects()) {
    if (inactive == Inactive::Include || root->IsActive()) root->Walk(inactive, visit);
  }
}

std::vector<Ref<Object>> FindAll(std::string Object::*field, std::string_view value) {
  std::vector<Ref<Object>> found;
  WalkWorld(Inactive::Skip, [&](Object& object) {
    if (object.*field == value) found.emplace_back(&object);
  });
  return found;
}

Ref<Object> First(const std::vector<Ref<Object>>& objects) { return objects.empty() ? nullptr : objects.front(); }

}  // namespace

Ref<Object> Object::Create(std::string name, const Ref<Object>& parent) {
  Object& object = World::Get().MakeObject(std::move(name), parent.Get());
  object.RefreshActive();
  return &object;
}

// Components go in reverse order of attachment, which the vector's own destructor does not
// promise.
Object::~Object() {
  while (!_components.empty()) _components.pop_back();
}

void Object::Destroy() {
  // Repeated calls doom the object once. The delayed form leaves the flag alone, so a plain
  // Destroy can still come first.
  if (!std::exchange(_doomed, true)) World::Get().Doom(*this);
}

void Object::Destroy(float afterSeconds) { World::Get().Doom(*this, Time::Now() + afterSeconds); }

void Object::SetActive(bool active) {
  if (std::exchange(_activeSelf, active) != active) RefreshActive();
}

void Object::RefreshActive() {
  // The parent's `_active` already accounts for everything above it. An object that is switched on
  // below an inactive parent therefore stays inactive until the parent changes.
  const bool active = _activeSelf && (!_parent || _parent->_active);
  if (active == _active) return;

  // The flags of the whole subtree change before any component is told, so none sees a
  // half-switched tree.
  std::vector<Component*> affected;
  Walk(Inactive::Skip, [&](Object& object) {
    object._active = active;
    for (const auto& component : object._components) affected.push_back(component.get());
  });

  World& world = World::Get();
  if (active) return world.Activate(affected);
  // All routines are stopped before the first component is synced.
  for (Component* component : affected) component->StopAllRoutines();
  for (Component* component : affected) world.SyncLive(*component);
}

void Object::SetParent(const Ref<Object>& parent, Keep keep) {
  if (parent == _parent) return;
  // IsBelow counts the object itself, so this also refuses an object as its own parent.
  if (parent && parent->IsBelow(*this)) throw std::logic_error(Path() + " cannot go below itself");

  // The world pose depends on the old parent, so it must be read before the links change.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = Scale();

  // Siblings() follows the current parent, so the object leaves the old list before `_parent`
  // changes and joins the new one after.
  std::erase(Siblings(), this);
  _parent = parent.Get();
  if (_parent && _parent->_scene != _scene) {
    Walk(Inactive::Include, [scene = _parent->_scene](Object& object) { object._scene = scene; });
  }
  Siblings().push_back(this);

  // The local values may stay as they are, and then the setters would not mark the pose stale,
  // although the new parent changes it.
  InvalidatePose();
  if (keep == Keep::WorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 2 below a parent of scale 4 becomes 0.5.
    SetLocalScale(_parent ? DivideOrZero(scale, _parent->Scale()) : scale);
  }
  RefreshActive();
}

int Object::SiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Ref<Object> Object::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // The first child with the leading name decides: if the rest of the path is not below it, later
  // children of the same name are not tried.
  for (Object* child : _children) {
    if (child->name != path.substr(0, slash)) continue;
    return slash == std::string_view::npos ? Ref(child) : child->Find(path.substr(slash + 1));
  }
  return nullptr;
}

Ref<Object> Object::FindDescendant(std::string_view wanted) const {
  // Breadth first, so the match nearest to this object wins. The loop uses an index because the
  // insertion may move the vector's storage.
  std::vector<Object*> queue = _children;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    Object* object = queue[i];
    if (object->name == wanted) return object;
    queue.insert(queue.end(), object->_children.begin(), object->_children.end());
  }
  return nullptr;
}

bool Object::IsBelow(const Object& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsBelow(ancestor));
}

std::string Object::Path() const { return _parent ? _parent->Path() + "/" + name : name; }

void Object::SetLocalPosition(Vec3 position) {
  if (std::exchange(_localPosition, position) != position) InvalidatePose();
}

void Object::SetLocalRotation(Quat rotation) {
  if (rotation == _localRotation) return;
  // Kept at unit length because SetRotation and ToLocal use the conjugate as the inverse.
  _localRotation = glm::normalize(rotation);
  InvalidatePose();
}

void Object::SetLocalScale(Vec3 scale) {
  if (std::exchange(_localScale, scale) != scale) InvalidatePose();
}

Quat Object::Rotation() const {
  if (_poseStale) RefreshPose();
  return _worldRotation;
}

// Multiplies axis by axis and ignores rotations between the levels: 2 below 3 gives 6.
Vec3 Object::Scale() const { return _parent ? _parent->Scale() * _localScale : _localScale; }

void Object::SetPosition(Vec3 position) { SetLocalPosition(_parent ? _parent->ToLocal(position) : position); }

void Object::SetRotation(Quat rotation) {
  // The world rotation is parent * local, so the local one is the parent's inverse * world.
  SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Object::LookAt(Vec3 point, Vec3 up) {
  const Vec3 direction = Normalized(point - Position());
  // A point at the object's own position gives no direction, and the rotation stays.
  if (direction != kZero) SetRotation(LookRotation(direction, up));
}

// Undoes the transforms from the root downwards, and at each level the position, then the
// rotation, then the scale. With position 10, no rotation and scale 2, the point 14 becomes (14 -
// 10) / 2 = 2.
Vec3 Object::ToLocal(Vec3 worldPoint) const {
  const Vec3 inParent = _parent ? _parent->ToLocal(worldPoint) : worldPoint;
  return DivideOrZero(glm::conjugate(_localRotation) * (inParent - _localPosition), _localScale);
}

void Object::InvalidatePose() {
  // Below a stale object everything is stale already.
  if (std::exchange(_poseStale, true)) return;
  for (Object* child : _children) child->InvalidatePose();
}

void Object::RefreshPose() const {
  const glm::mat3 axes = glm::mat3_cast(_localRotation);
  const Mat4 local(Vec4(axes[0] * _localScale.x, 0), Vec4(axes[1] * _localScale.y, 0), Vec4(axes[2] * _localScale.z, 0),
                   Vec4(_localPosition, 1));
  // Asking for the parent's matrix brings the parent up to date first. The next line relies on
  // that when it reads the parent's rotation directly, and so does InvalidatePose, which stops at
  // stale objects.
  _worldMatrix = _parent ? _parent->WorldMatrix() * local : local;
  _worldRotation = _parent ? _parent->_worldRotation * _localRotation : _localRotation;
  _poseStale = false;
  ++_poseVersion;
}

Ref<Component> Object::Attach(std::unique_ptr<Component> component) {
  Component* added = _components.emplace_back(std::move(component)).get();
  added->object = this;
  // On an inactive object the component waits until RefreshActive activates it with the others.
  if (_active) World::Get().Activate({added});
  return added;
}

void Object::Broadcast(const std::function<void(Component&)>& call) {
  // The count is taken once, so components attached during a call are not reached. The index stays
  // valid if attaching moves the vector's storage.
  for (std::size_t i = 0, count = _components.size(); i < count; ++i) {
    Component& component = *_components[i];
    if (component._awake && !component._dead) Guarded(component.ClassName(), [&] { call(component); });
  }
}

std::vector<Ref<Object>> RootObjects() {
  std::vector<Ref<Object>> all;
  for (const auto& scene : World::Get().Scenes()) {
    for (Ref<Object>& root : scene->Roots()) all.push_back(std::move(root));
  }
  return all;
}

Ref<Object> FindObject(std::string_view name) { return First(FindAll(&Object::name, name)); }
Ref<Object> FindWithTag(std::string_view tag) { return First(FindAllWithTag(tag)); }
std::vector<Ref<Object>> FindAllWithTag(std::string_view tag) { return FindAll(&Object::tag, tag); }

void BroadcastToAll(const std::function<void(Component&)>& call) {
  // Collected before the first call, because a call may change the tree that is being walked.
  std::vector<Object*> active;
  WalkWorld(Inactive::Skip, [&](Object& object) { active.push_back(&object); });
  for (Object* object : active) object->Broadcast(call);
}

std::uint64_t WorldHash() {
  // FNV-1a, a word at a time.
  std::uint64_t hash = 0xcbf29ce484222325;
  const auto add = [&](std::uint32_t word) { hash = (hash ^ word) * 0x100000001b3; };
  WalkWorld(Inactive::Include, [&](const Object& object) {
    for (const unsigned char letter : object.name) add(letter);
    add(object.IsActiveSelf());
    // Exact bits are hashed, so the smallest difference in a pose changes the words, and even 0
    // and -0 differ.
    for (int i = 0; i < 4; ++i) add(std::bit_cast<std::uint32_t>(object.LocalRotation()[i]));
    for (const Vec3 v : {object.LocalPosition(), object.LocalScale()}) {
      for (int i = 0; i < 3; ++i) add(std::bit_cast<std::uint32_t>(v[i]));
    }
  });
  return hash;
}

}  // namespace engine
