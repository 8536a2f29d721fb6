#include "game/core/prelude.h"

namespace game {

/// Turns a widget clockwise, also while time stands still.
class Spinner : public Component {
 public:
  float DegreesPerSecond = 300;

  void Describe(Fields& fields) override { fields("DegreesPerSecond", DegreesPerSecond); }
  void OnUpdate() override {
    object->SetLocalEuler(object->LocalEuler() - Vec3(0, 0, DegreesPerSecond * Time::RealDelta()));
  }
};

REGISTER_COMPONENT(Spinner);

}  // namespace game
