#pragma once

#include <functional>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

/// Makes the objects of one description. Internal to the engine.
class Builder {
 public:
  /// Makes them all, fills their fields, calls `place` with the top one, and only then wakes them. Throws
  /// ContentError, and then leaves nothing behind. The description must be written out, as a Template's is.
  static Ref<Object> Build(const Data& description, const std::function<void(Object&)>& place);

  /// The object that a reference, written on `from`, names.
  static Ref<Object> Resolve(const Data& reference, Object& from);

  /// Work for when every component has been described.
  void Defer(std::function<void()> link) { _links.push_back(std::move(link)); }

 private:
  void Make(const Data& description, Object& object);
  void AddComponent(std::string_view key, const Data& fields, Object& object);

  std::vector<std::pair<Component*, Data>> _undescribed;
  std::vector<std::function<void()>> _links;
};

/// The index of the layer that the text names. Throws ContentError.
int ReadLayer(const Data& name);

}  // namespace engine
