/*
 * Owns scenes and objects and moves their components through waking, enabling, starting, updating
 * and dying. Three engine phases call the update lists; the lifecycle phase dooms objects whose
 * time is up, then alternates between destroying what is doomed and starting what is new until
 * nothing waits to start. A component enters the update lists only as it starts. Death has two
 * stages: the last calls are made, round after round, until no component is left to end, and only
 * then is anything freed.
 */
#include "engine/scene/world.h"

namespace engine {
namespace {

template <class F>
void Call(Component& component, const F& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error("{} on {}: {}", component.ClassName(), component.object->Path(), error.what());
  }
}

}  // namespace

World::World() {
  Engine& engine = Engine::Current();
  engine.At(Phase::FixedUpdate, [this] { CallEach(_fixedUpdating, &Component::OnFixedUpdate); });
  engine.At(Phase::Update, [this] { CallEach(_updating, &Component::OnUpdate); });
  engine.At(Phase::LateUpdate, [this] { CallEach(_lateUpdating, &Component::OnLateUpdate); });
  engine.At(Phase::Lifecycle, [this] { RunLifecycle(); });
}

Scene& World::AddScene(std::string name) { return *_scenes.emplace_back(std::make_unique<Scene>(std::move(name))); }

void World::DestroyNow(Scene& scene) {
  _doomedScene = &scene;
  DestroyDoomed();
}

void World::Clear() {
  while (!_scenes.empty()) DestroyNow(*_scenes.back());
}

Object& World::MakeObject(std::string name, Object* parent) {
  if (_scenes.empty()) AddScene("");
  Object& object = *_objects.emplace(++_lastId, new Object).first->second;
  object.name = std::move(name);
  object._id = _lastId;
  object._parent = parent;
  object._layer = parent ? parent->_layer : 0;
  object._scene = parent ? parent->_scene : _scenes.back().get();
  // Siblings looks at the parent and the scene, so both must be set first.
  object.Siblings().push_back(&object);
  return object;
}

Object* World::FindById(std::uint32_t id) const {
  const auto found = _objects.find(id);
  return found == _objects.end() ? nullptr : found->second.get();
}

void World::Free(Object& root) {
  std::erase(root.Siblings(), &root);
  std::vector<std::uint32_t> ids;
  // The walk lists parents before children, so going through the ids backwards deletes children
  // first: 4, 5, 6 go as 6, 5, 4. Everything is expired before the first deletion.
  root.Walk(Inactive::Include, [&](Object& object) {
    object.Expire();
    for (const auto& component : object._components) component->Expire();
    ids.push_back(object._id);
  });
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) _objects.extract(*id);
}

void World::Free(Scene& scene) {
  while (!scene._roots.empty()) Free(*scene._roots.back());
  std::erase_if(_scenes, [&](const auto& kept) { return kept.get() == &scene; });
}

void World::Activate(const std::vector<Component*>& components) {
  std::vector<Component*> woken;
  for (Component* component : components) {
    // An earlier component may have switched this one's object off again.
    if (!component->_awake && !component->_dead && component->object->IsActive()) {
      // Set before the call, so that a nested Activate does not wake it twice.
      component->_awake = true;
      woken.push_back(component);
      Call(*component, [&] { component->OnAwake(); });
    }
    SyncLive(*component);
  }
  // For A and B, both enabled, the order is: OnAwake and OnEnable for A, the same for B, then
  // Woken for A and B, then Settled for A and B.
  for (const Component::Step step : {Component::Step::Woken, Component::Step::Settled}) {
    for (Component* component : woken) Call(*component, [&] { component->OnStep(step); });
  }
}

void World::SyncLive(Component& component) {
  const bool live = component._awake && component._enabled && !component._dead && component.object->IsActive();
  if (live == component._live) return;
  component._live = live;
  // Going off and on again before its start queues it twice; StartNew skips the second entry by
  // _started.
  if (live && !component._started) _unstarted.emplace_back(&component);
  Call(component, [&] { live ? component.OnEnable() : component.OnDisable(); });
}

void World::CallEach(const std::vector<Component*>& components, void (Component::*call)()) {
  for (Component* component : components) {
    if (component->_live) Call(*component, [&] { (component->*call)(); });
  }
}

void World::RunLifecycle() {
  std::erase_if(_timedDooms, [](const TimedDoom& doom) {
    // Destroy only dooms the object, so the entry stays until the handle is empty.
    if (doom.object && Time::Now() >= doom.at) doom.object->Destroy();
    return !doom.object;
  });
  for (DestroyDoomed(); !_unstarted.empty(); DestroyDoomed()) StartNew();
}

void World::StartNew() {
  for (const Ref<Component>& waiting : std::exchange(_unstarted, {})) {
    Component* component = waiting.Get();
    // One disabled before its turn is dropped here; SyncLive queues it again when it is next
    // enabled.
    if (!component || !component->_live || component->_started) continue;
    component->_started = true;
    if (component->_fixedUpdates) _fixedUpdating.push_back(component);
    if (component->_updates) _updating.push_back(component);
    if (component->_lateUpdates) _lateUpdating.push_back(component);
    Call(*component, [&] { component->OnStep(Component::Step::Starting); });
    Call(*component, [&] { component->OnStart(); });
  }
}

void World::DestroyDoomed() {
  if (!_doomedScene && _doomedObjects.empty() && _doomedComponents.empty()) return;

  // The last calls may doom or make more. Nothing is freed until they have all been made.
  while (EndAllDoomed()) {
  }

  // The lists hold bare pointers, so the dead must leave them before they are deleted below.
  for (auto* list : {&_fixedUpdating, &_updating, &_lateUpdating}) {
    std::erase_if(*list, [](const Component* component) { return component->_dead; });
  }
  for (const Ref<Component>& component : std::exchange(_doomedComponents, {})) {
    if (!component) continue;
    std::erase_if(component->object->_components,
                  [doomed = component.Get()](const auto& kept) { return kept.get() == doomed; });
  }
  for (const Ref<Object>& object : std::exchange(_doomedObjects, {})) {
    // An object below another doomed one may already have been freed with it.
    if (object) Free(*object);
  }
  if (_doomedScene) Free(*_doomedScene);
}

/// Whether any component was still left to end.
bool World::EndAllDoomed() {
  // Done in each round, since last calls may have added roots to the scene.
  if (_doomedScene) {
    for (Object* root : _doomedScene->_roots) root->Destroy();
  }

  std::vector<Ref<Component>> dying = _doomedComponents;
  for (const Ref<Object>& root : _doomedObjects) {
    if (!root) continue;
    root->Walk(Inactive::Include, [&](const Object& object) { object.Collect(dying); });
  }

  bool any = false;
  for (const Ref<Component>& component : dying) any |= component && End(*component);
  return any;
}

bool World::End(Component& component) {
  // False for one that has already ended, which is what lets the loop in DestroyDoomed finish.
  if (std::exchange(component._dead, true)) return false;
  if (component._awake) {
    Call(component, [&] { component.OnStep(Component::Step::Dying); });
    // With _dead set this calls OnDisable if it was live, so that falls between the Dying step and
    // OnDestroy.
    SyncLive(component);
    Call(component, [&] { component.OnDestroy(); });
  }
  component.StopAllRoutines();
  component.UnlistenAll();
  return true;
}

}  // namespace engine
