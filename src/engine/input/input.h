#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger in one frame, in screen pixels from the bottom left. The left mouse button is finger 0.
struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 rawPosition{0};  ///< Where it began.
  Vec2 deltaPosition{0};
  float deltaTime = 0;  ///< Real seconds since the last frame.
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Began;
  bool isMouse = false;

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class MouseButton { Left, Right, Middle };

// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Back,  ///< Escape. Panels hear of it through IBackKeyHandler.
  Enter, Backspace, Space, Left, Right, Up, Down, Shift, Control, Alt, F8,
};
// clang-format on

/// What the player does in this frame. It changes only in the Input phase.
namespace Input {

/// Oldest first. A finger is listed from the frame it lands to the frame it lifts, which are never the same.
const std::vector<Touch>& Touches();

/// The primary pointer is the first touch, or else the mouse.
Vec2 PointerPosition();
Vec2 PointerDelta();
/// The left button is the primary pointer, so it also answers for a real finger.
bool WasPressed(MouseButton button = MouseButton::Left);
bool IsHeld(MouseButton button = MouseButton::Left);
bool WasReleased(MouseButton button = MouseButton::Left);
/// Notches, positive away from the player.
float Wheel();
/// A locked cursor is hidden and held in the window, and the mouse moves without meeting an edge.
void LockCursor(bool locked);
bool IsCursorLocked();

bool WasPressed(Key key);
bool IsHeld(Key key);
bool WasReleased(Key key);
/// UTF-8, with "\b" for each Backspace and "\n" for each Enter.
const std::string& TypedText();

}  // namespace Input

/// How a window or a script reports input. It shows in the next frame; a second change of the same button, key or
/// finger, and all that follows it, waits a frame more, so that no press is lost however short.
namespace InputFeed {

void MouseMove(Vec2 position);
void MousePress(MouseButton button, bool down);
void MouseWheel(float notches);

/// `device` is any number that tells the fingers apart. Do not also report the mouse events made up for a finger.
void FingerDown(std::int64_t device, Vec2 position);
void FingerMove(std::int64_t device, Vec2 position);
void FingerUp(std::int64_t device, Vec2 position);

/// A repeat of a held key is another `down`: it types, but is no new press.
void KeyPress(Key key, bool down);
void Type(std::string_view text);

/// Cancels every touch and lets go of every key, as when the window loses the focus.
void ReleaseAll();

}  // namespace InputFeed

}  // namespace engine
