/*
 * Pulses markers by scaling them: Animate starts itself again when its last tween ends, so Open
 * and Close kill the running tweens first to break that loop.
 */
#include "game/ui/lobby/camera/markers.h"

namespace game {

REGISTER_COMPONENT(Marker);
REGISTER_COMPONENT(GiftBox);

void Marker::Open() {
  Tween::KillAll(object);
  Tween::Scale(object, 1, 0.9f).Delay(0.9f).Ease(Ease::OutBack).OnComplete([this] { Animate(); });
}

void Marker::Close() {
  Tween::KillAll(object);
  Tween::Scale(object, 0.f, 0.3f).Ease(Ease::InBack);
}

// The shrinking ends after 1 + 0.3 seconds, just when the growing begins; a round takes 2.3.
void Marker::Animate() {
  Tween::Scale(object, 0.8f, 0.3f).Delay(1).Ease(Ease::InQuad);
  Tween::Scale(object, 1, 1).Delay(1.3f).Ease(Ease::OutElastic).OnComplete([this] { Animate(); });
}

}  // namespace game
