#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "game/core/prelude.h"

namespace game {

/// Ready-made copies of one template, parked out of sight below the level's "PoolableManager". The copies belong to
/// the level's scene, so the pool is empty once that is gone.
class ObjectPool {
 public:
  /// Local to the manager.
  static constexpr Vec3 SleepPosition{1000, 1000, 1000};

  /// Drops what was left, then parks `count` copies of the template, each named like it. `prepare` sees each copy.
  void Fill(std::string_view name, int count, const std::function<void(Object&)>& prepare = {});
  /// The copy that has been parked longest; empty when there is none.
  Ref<Object> Take();
  /// Does not check whether the copy is parked already.
  void Park(const Ref<Object>& copy);
  int ParkedCount() const;

 private:
  Ref<Object> _manager;
  std::deque<Ref<Object>> _parked;
};

/// Base of a class whose objects are pooled. T names its template in `static constexpr std::string_view PoolName`, and
/// offers its own `Get`, which wakes what Take gives.
template <class T>
class Pooled : public Component {
 public:
  /// Fills the pool for the level that has just loaded.
  static void Pool(int count) { Copies().Fill(T::PoolName, count, &T::Prepare); }
  static int ParkedCount() { return Copies().ParkedCount(); }

 protected:
  /// Warns and gives nothing when every copy is out.
  static Ref<T> Take() {
    if (const Ref<Object> copy = Copies().Take()) return copy->Get<T>();
    Log::Warning("No object in pool with key {}. Increase pool count.", T::PoolName);
    return nullptr;
  }

  /// Parks this copy. Call it once for each outing.
  void Return() { Copies().Park(object); }
  /// What a new copy needs before it is parked; T may hide it with its own.
  static void Prepare(Object&) {}

 private:
  struct PoolOfClass : ObjectPool {};

  static ObjectPool& Copies() { return PerRun<PoolOfClass>(); }
};

}  // namespace game
