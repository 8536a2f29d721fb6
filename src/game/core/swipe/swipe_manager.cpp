/*
 * Follows one finger from its start to its end and sorts the touch into a swipe, a long press or
 * neither. Each frame the first touch updates the shared action, from which the long press is told
 * while the finger is down and the swipe once it lifts. A swipe straight down is also dispatched
 * as an event, which the mediator passes on as the order to lie down.
 */
#include "game/core/swipe/swipe_manager.h"

#include "game/core/events/events.h"
#include "game/core/swipe/input_helper.h"

namespace game {

REGISTER_COMPONENT(SwipeManager);

SwipeDirection SwipeManager::GetSwipeDirection(Vec2 movement) {
  using enum SwipeDirection;
  constexpr std::array kRightward{Up, UpRight, Right, DownRight, Down};
  constexpr std::array kLeftward{Up, UpLeft, Left, DownLeft, Down};
  // The angle from straight up, 0 to 180 on either side, so rounding to 45s gives an index of 0 to
  // 4. A movement of (100, 100) gives 45 and UpRight; (-100, -100) gives 135 and DownLeft.
  const float fromUp = glm::degrees(std::atan2(std::abs(movement.x), movement.y));
  return (movement.x > 0 ? kRightward : kLeftward)[std::lround(fromUp / 45)];
}

void SwipeManager::Describe(Fields& fields) {
  fields("minSwipeLength", minSwipeLength);
  fields("longPressDuration", longPressDuration);
}

void SwipeManager::OnUpdate() { DetectSwipe(); }

void SwipeManager::DetectSwipe() {
  const std::vector<Touch> touches = InputHelper::GetTouches();
  if (touches.empty()) return;
  const Touch& touch = touches.front();
  SwipeAction& swipe = currentSwipeAction;

  if (touch.phase == TouchPhase::Began) {
    // Replacing the whole action also clears the long press and the longest distance of the touch
    // before.
    swipe = {.startPosition = touch.position,
             .endPosition = touch.position,
             .startTime = Time::Now(),
             .endTime = Time::Now()};
    _following = true;
  } else if (_following && (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)) {
    Follow(touch.position);
    // Tests the longest distance, not the present one, so a finger that strayed and came back is
    // no long press. The flag makes it tell once a touch.
    if (!swipe.longPress && swipe.duration > longPressDuration && swipe.longestDistance < minSwipeLength) {
      swipe.longPress = true;
      swipe.direction = SwipeDirection::None;
      if (onLongPress) onLongPress(swipe);
    }
  } else if (_following && touch.phase == TouchPhase::Ended) {
    Follow(touch.position);
    // A touch already told as a long press never becomes a swipe, however far it moves afterwards.
    if (swipe.distance < minSwipeLength || swipe.longPress) {
      swipe.direction = SwipeDirection::None;
    } else {
      if (swipe.direction == SwipeDirection::Down) Dispatch(SwipeEvent::Down);
      if (onSwipe) onSwipe(swipe);
    }
  }
  if (touch.IsOver()) _following = false;
}

void SwipeManager::Follow(Vec2 position) {
  SwipeAction& swipe = currentSwipeAction;
  swipe.endPosition = position;
  swipe.endTime = Time::Now();
  swipe.duration = swipe.endTime - swipe.startTime;
  currentSwipe = swipe.rawDirection = position - swipe.startPosition;
  swipe.direction = GetSwipeDirection(swipe.rawDirection);
  swipe.distance = glm::length(swipe.rawDirection);
  swipe.longestDistance = std::max(swipe.longestDistance, swipe.distance);
}

void SwipeManagerMediator::OnRegister() {
  Listen(view, SwipeEvent::Down, [this] { Dispatch(TrooperEvent::LayDown); });
}

}  // namespace game
