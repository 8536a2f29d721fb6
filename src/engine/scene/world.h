#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/object.h"

namespace engine {

/// Owns every scene and object, and takes components through their lives. Internal to the engine.
class World {
 public:
  World();
  static World& Get() { return PerRun<World>(); }

  Scene& AddScene(std::string name);
  /// Destroys the scene, its objects, and whatever else is doomed. No component's call may be under way.
  void DestroyNow(Scene& scene);
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
  /// Destroys everything now, the newest scene first.
  void Clear();

  /// An object that stays dormant until its RefreshActive. Without a parent it joins the newest scene.
  Object& MakeObject(std::string name, Object* parent);
  Object* FindById(std::uint32_t id) const;
  /// Frees the object and all below it at once, without any call.
  void Free(Object& root);
  void Free(Scene& scene);

  void Doom(Object& object) { _doomedObjects.emplace_back(&object); }
  void Doom(Object& object, double at) { _timedDooms.push_back({&object, at}); }
  void Doom(Component& component) { _doomedComponents.emplace_back(&component); }

  /// Wakes and enables components whose objects have just become active.
  void Activate(const std::vector<Component*>& components);
  /// Calls OnEnable or OnDisable if one is due.
  void SyncLive(Component& component);

 private:
  struct TimedDoom {
    Ref<Object> object;
    double at;
  };

  void CallEach(const std::vector<Component*>& components, void (Component::*call)());
  void RunLifecycle();
  void StartNew();
  void DestroyDoomed();
  bool EndAllDoomed();
  bool End(Component& component);

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unordered_map<std::uint32_t, std::unique_ptr<Object>> _objects;
  std::uint32_t _lastId = 0;

  std::vector<Ref<Component>> _unstarted;
  std::vector<Component*> _fixedUpdating, _updating, _lateUpdating;

  Ref<Scene> _doomedScene;
  std::vector<Ref<Object>> _doomedObjects;
  std::vector<Ref<Component>> _doomedComponents;
  std::vector<TimedDoom> _timedDooms;
};

}  // namespace engine
