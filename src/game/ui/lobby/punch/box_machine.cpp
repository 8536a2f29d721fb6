/*
 * Runs the machine's counter and bag, and turns a moment of a figure's punch animation into a game
 * event. The animation calls HitBox on the figure's BoxingAnimation, its mediator passes that on
 * as BoxingHit, and the lobby room answers by calling HitBox on the machine. So the bag swings
 * when the fist lands, not when the punch begins.
 */
#include "game/ui/lobby/punch/box_machine.h"

#include "engine/anim/animation.h"
#include "engine/ui/text.h"
#include "game/core/events/events.h"
#include "game/ui/lobby/room/lobby_room.h"

namespace game {

REGISTER_COMPONENT(BoxMachine);
REGISTER_COMPONENT(BoxingAnimation);

void BoxMachine::Describe(Fields& fields) {
  fields.Require("Texter", Texter);
  fields.Require("BoxingAnimation", BoxingAnimation);
}

void BoxMachine::Animate(int from, int to, float time, float delayTime) {
  // Rounds each step and pads it to three digits, so 7.4 shows as 007.
  const auto show = [this](float count) { Texter->text = fmt::format("{:03}", RoundToInt(count)); };
  Tween::To(
      Ref(this), [from] { return from; }, show, static_cast<float>(to), time)
      .Ease(Ease::OutQuart)
      .RealTime()
      .Delay(delayTime);
}

void BoxMachine::HitBox() { BoxingAnimation->Play(); }

void BoxingAnimation::Describe(Fields& fields) {
  fields.Operation("HitBox", &BoxingAnimation::HitBox);
  fields.Operation("BackToBoxingIdle", &BoxingAnimation::BackToBoxingIdle);
}

void BoxingAnimation::BackToBoxingIdle() { SetLobbyPose(*object, LobbyLocation::boxingIdle); }

void BoxingAnimationMediator::OnRegister() {
  Listen(view, BoxingAnimationEvent::Hit, [this] { Dispatch(GamePlayEvent::BoxingHit); });
}

}  // namespace game
