#pragma once

#include <string>

#include "game/squad/pool.h"

namespace engine {
class Text;
}

namespace game {

/// A pooled speech bubble that hangs over its speaker and faces the camera.
class Bubble : public Pooled<Bubble> {
 public:
  static constexpr std::string_view PoolName = "Bubble";

  /// Shows the text for `time` seconds of game time. Empty when the pool is.
  static Ref<Bubble> Get(const Ref<Object>& origin, const std::string& text, float time, float scale);

  void Describe(Fields& fields) override;
  void OnUpdate() override;

  /// Ends it at once.
  void Remove();

  Ref<engine::Text> Text;

 private:
  void Wake(const Ref<Object>& origin, const std::string& text, float time, float scale);

  bool _active = false;
};

}  // namespace game
