#pragma once

#include "game/core/prelude.h"

namespace game {

enum class SwipeDirection { None, Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

enum class SwipeEvent { Down };

/// A touch so far, in screen pixels and game seconds.
struct SwipeAction {
  SwipeDirection direction = SwipeDirection::None;
  Vec2 rawDirection{0};
  Vec2 startPosition{0};
  Vec2 endPosition{0};
  double startTime = 0;
  double endTime = 0;
  double duration = 0;
  bool longPress = false;
  float distance = 0;
  float longestDistance = 0;
};

/// Watches the first finger for swipes and long presses.
class SwipeManager : public View {
 public:
  /// The nearest of the eight; no movement counts as Up.
  static SwipeDirection GetSwipeDirection(Vec2 movement);

  std::function<void(const SwipeAction&)> onSwipe;
  std::function<void(const SwipeAction&)> onLongPress;
  float minSwipeLength = 100;
  float longPressDuration = 0.5f;
  /// The last movement followed, which a new touch does not clear.
  Vec2 currentSwipe{0};
  SwipeAction currentSwipeAction;

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  /// Each frame: follows the first finger, and tells of a long press or a finished swipe.
  void DetectSwipe();
  /// Updates the action to where the finger is now.
  void Follow(Vec2 position);

  /// False for a finger that was down before this woke, whose start it has not seen.
  bool _following = false;
};

/// A swipe downward makes the squad lie down.
class SwipeManagerMediator : public Mediator<SwipeManager> {
 public:
  void OnRegister() override;
};

}  // namespace game
