#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

/// Records that several models index. No entry is null.
template <class T>
using SharedList = std::vector<std::shared_ptr<T>>;

/// The first record whose `field` has that value, or null.
template <class T, class Field, class Value>
std::shared_ptr<T> FindBy(const SharedList<T>& list, Field field, const Value& value) {
  for (const auto& record : list) {
    if (std::invoke(field, *record) == value) return record;
  }
  return nullptr;
}

/// Every record whose `field` has that value, in order.
template <class T, class Field, class Value>
SharedList<T> AllBy(const SharedList<T>& list, Field field, const Value& value) {
  SharedList<T> found;
  for (const auto& record : list) {
    if (std::invoke(field, *record) == value) found.push_back(record);
  }
  return found;
}

/// A small map that keeps its entries in the order they were added.
template <class Key, class Value>
class OrderedMap {
 public:
  /// Adds the key with a default value when it is absent.
  Value& operator[](const Key& key) {
    const auto found = std::find_if(_entries.begin(), _entries.end(), Matches(key));
    return found != _entries.end() ? found->second : _entries.emplace_back(key, Value{}).second;
  }

  /// A default value when the key is absent.
  Value Get(const Key& key) const {
    const auto found = std::find_if(begin(), end(), Matches(key));
    return found != end() ? found->second : Value{};
  }

  bool contains(const Key& key) const { return std::any_of(begin(), end(), Matches(key)); }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  static auto Matches(const Key& key) {
    return [&key](const auto& entry) { return entry.first == key; };
  }

  std::vector<std::pair<Key, Value>> _entries;
};

}  // namespace game
