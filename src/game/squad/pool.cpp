/*
 * Keeps spare copies in a queue: Fill makes and parks them, Take hands out the front one and Park
 * puts one back at the end.
 */
#include "game/squad/pool.h"

#include <algorithm>

namespace game {

void ObjectPool::Fill(std::string_view name, int count, const std::function<void(Object&)>& prepare) {
  _manager = FindObject("PoolableManager");
  if (!_manager) Log::Warning("Please add PoolableManager prefab to this scene.");
  _parked.clear();

  const Template source = Template::Load(name);
  for (int i = 0; i < count; ++i) {
    const Ref<Object> copy = source.Instantiate();
    copy->name = name;
    Park(copy);
    // Runs after Park, which would otherwise reset any position, rotation or scale set here.
    if (prepare) prepare(*copy);
  }
}

Ref<Object> ObjectPool::Take() {
  while (!_parked.empty()) {
    const Ref<Object> copy = _parked.front();
    _parked.pop_front();
    // A copy destroyed while parked reads as empty and is dropped.
    if (copy) return copy;
  }
  return nullptr;
}

void ObjectPool::Park(const Ref<Object>& copy) {
  copy->SetParent(_manager, Keep::LocalPose);
  copy->SetLocalPosition(SleepPosition);
  copy->SetLocalRotation(kNoRotation);
  copy->SetLocalScale(kOne);
  _parked.push_back(copy);
}

int ObjectPool::ParkedCount() const {
  return static_cast<int>(std::ranges::count_if(_parked, [](const Ref<Object>& copy) { return bool(copy); }));
}

}  // namespace game
