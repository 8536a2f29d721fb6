#pragma once

#include <string>

#include "game/squad/pool.h"

namespace engine {
class Text;
}

namespace game {

/// A pooled text that rises and fades over the place where something was scored or taken.
class ScoreFlyer : public Pooled<ScoreFlyer> {
 public:
  static constexpr std::string_view PoolName = "ScoreFlyer";

  /// Green with a plus sign for a gain, red otherwise. Empty when the pool is.
  static Ref<ScoreFlyer> Get(const Ref<Object>& origin, int score);
  /// Green. Empty when the pool is.
  static Ref<ScoreFlyer> Get(const Ref<Object>& origin, const std::string& text, bool addPlus);

  void Describe(Fields& fields) override;
  void OnUpdate() override;

  void Remove();
  /// Parked, it is switched off.
  static void Prepare(Object& copy);

  Ref<engine::Text> Text;

 private:
  void Wake(const Ref<Object>& origin, int score);
  void Wake(const Ref<Object>& origin, const std::string& text, bool addPlus);
  void SetUp(const Ref<Object>& origin);

  bool _active = false;
};

}  // namespace game
