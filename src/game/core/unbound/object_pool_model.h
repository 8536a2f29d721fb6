#pragma once

#include <deque>
#include <map>

#include "game/core/prelude.h"

namespace game {

/// For the components of a pooled object.
class IPoolable {
 public:
  virtual ~IPoolable() = default;

  virtual void Wake() = 0;
  virtual void Sleep() = 0;
};

struct ObjectPoolVo {
  engine::Template Template;
  std::string Key;
  int Count = 0;  ///< The copies that were made.
};

/// Pools of copies, by key. Free copies are parked under the context's object, `sleepPadding` steps from its origin.
class IObjectPoolModel {
 public:
  virtual ~IObjectPoolModel() = default;

  /// The copies stay active. A key that is taken only gives a warning.
  virtual void Pool(const std::string& key, const Template& source, int count, int sleepPadding) = 0;
  /// The copy that has been free the longest, just as it is; empty when there is none.
  virtual Ref<Object> Get(const std::string& key) = 0;
  /// Puts it to sleep and deactivates it. Does nothing for an unknown key.
  virtual void Return(const std::string& key, const Ref<Object>& used, int sleepPadding) = 0;
  /// Deactivates every free copy.
  virtual void HideAll() = 0;
  virtual bool Has(const std::string& key) const = 0;
};

class ObjectPoolModel : public Service, public IObjectPoolModel {
 public:
  void Pool(const std::string& key, const Template& source, int count, int sleepPadding) override;
  Ref<Object> Get(const std::string& key) override;
  void Return(const std::string& key, const Ref<Object>& used, int sleepPadding) override;
  void HideAll() override;
  bool Has(const std::string& key) const override { return _poolVos.contains(key); }

 private:
  void Park(Object& copy, int sleepPadding) const;

  std::map<std::string, ObjectPoolVo> _poolVos;
  std::map<std::string, std::deque<Ref<Object>>> _objectQueues;
};

}  // namespace game
