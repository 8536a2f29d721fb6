/*
 * Keeps a first-in, first-out queue of free copies for each key. Pool fills it, Get takes from the
 * front and Return adds at the back, so a copy that is in use is in no queue and HideAll doesn't
 * touch it. A key has to be pooled before Get or Return does anything with it.
 */
#include "game/core/unbound/object_pool_model.h"

#include "engine/ioc/context.h"

namespace game {

void ObjectPoolModel::Pool(const std::string& key, const Template& source, int count, int sleepPadding) {
  if (Has(key)) return Log::Warning("Already have {}", key);
  _poolVos[key] = {source, key, count};
  auto& queue = _objectQueues[key];
  for (int i = 0; i < count; ++i) {
    const Ref<Object> copy = queue.emplace_back(source.Instantiate());
    copy->name = key;
    Park(*copy, sleepPadding);
  }
}

Ref<Object> ObjectPoolModel::Get(const std::string& key) {
  if (!Has(key) || _objectQueues[key].empty()) return nullptr;
  const Ref<Object> copy = _objectQueues[key].front();
  _objectQueues[key].pop_front();
  return copy;
}

void ObjectPoolModel::Return(const std::string& key, const Ref<Object>& used, int sleepPadding) {
  if (!Has(key)) return;
  // Sleep runs before the copy is moved and deactivated, so its parts still find it where it was
  // used.
  for (const Ref<IPoolable>& part : used->GetAll<IPoolable>()) part->Sleep();
  Park(*used, sleepPadding);
  used->SetActive(false);
  _objectQueues[key].push_back(used);
}

void ObjectPoolModel::HideAll() {
  for (const auto& [key, queue] : _objectQueues) {
    for (const Ref<Object>& copy : queue) copy->SetActive(false);
  }
}

void ObjectPoolModel::Park(Object& copy, int sleepPadding) const {
  constexpr float kParkingStep = -5;
  copy.SetParent(context->contextView);
  // A padding of 3 puts the copy at -15 on each axis.
  copy.SetLocalPosition(Vec3(kParkingStep * static_cast<float>(sleepPadding)));
  copy.SetLocalRotation(kNoRotation);
  copy.SetLocalScale(kOne);
}

}  // namespace game
