/*
 * Turns input reports into one snapshot per frame of touches, buttons, keys and text. The
 * InputFeed functions only queue closures. In the Input phase the run's one Devices first ages the
 * state of the last frame, then applies the reports in order until one refuses by returning false.
 * That report stays at the front and holds back all behind it for a frame, which keeps the order
 * of events. The Input queries read the snapshot, in which the left mouse button exists only as a
 * touch.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <functional>

#include "engine/engine.h"

namespace engine {
namespace {

// The lowest number there is, so that the left button can share one list with fingers, whose
// device numbers come from the caller.
constexpr std::int64_t kMouseDevice = std::numeric_limits<std::int64_t>::min();

/// A set of keys or buttons.
struct Switches {
  // Indexed by the enumeration's value without a range check, so an enumeration used here may have
  // at most 64 members; Key has 38.
  std::bitset<64> held, pressed, released;

  /// False when it has already changed in this frame.
  template <class E>
  bool Set(E which, bool down) {
    const auto bit = static_cast<std::size_t>(which);
    // A repeat changes nothing but counts as done, or it would block the queue.
    if (held[bit] == down) return true;
    // For a press and release within one frame, the press sets `pressed`, so the release is
    // refused here and succeeds once NextFrame has cleared the bit.
    if (pressed[bit] || released[bit]) return false;
    held[bit] = down;
    (down ? pressed : released)[bit] = true;
    return true;
  }

  void NextFrame() {
    pressed.reset();
    released.reset();
  }

  void ReleaseAll() {
    released |= held;
    held.reset();
  }
};

class Devices {
 public:
  /// Gives false to wait for the next frame.
  using Report = std::function<bool(Devices&)>;

  Devices() {
    Engine::Current().At(Phase::Input, [this] { NextFrame(); });
  }

  bool Land(std::int64_t device, Vec2 position) {
    // A second landing of a live touch is dropped. If the touch is over but still listed, the
    // report waits until AgeTouches has removed it.
    if (const Touch* touch = Find(device)) return !touch->IsOver();
    // The id starts at 0 and rises to the lowest free one: with 0 and 2 in use, the new finger
    // gets 1.
    Touch touch{.position = position, .rawPosition = position, .deltaTime = Time::RealDelta(), .tapCount = 1};
    touch.isMouse = device == kMouseDevice;
    while (std::ranges::count(touches, touch.fingerId, &Touch::fingerId) > 0) ++touch.fingerId;
    touches.push_back(touch);
    _touchDevices.push_back(device);
    return true;
  }

  bool Move(std::int64_t device, Vec2 position) {
    Touch* touch = Find(device);
    if (!touch || touch->IsOver() || touch->position == position) return true;
    // Began has to last a whole frame, so movement waits rather than overwrite the phase.
    if (touch->phase == TouchPhase::Began) return false;
    // Several moves in a frame add up: x going from 10 to 14 to 20 gives a delta of 10.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Moved;
    return true;
  }

  bool Lift(std::int64_t device) {
    Touch* touch = Find(device);
    if (!touch) return true;
    if (touch->phase == TouchPhase::Began) return false;
    touch->phase = TouchPhase::Ended;
    return true;
  }

  std::deque<Report> reports;
  std::vector<Touch> touches;
  Switches buttons, keys;
  Vec2 mouse{0};
  Vec2 mouseDelta{0};
  float wheel = 0;
  bool cursorLocked = false;
  std::string typed;

 private:
  Touch* Find(std::int64_t device) {
    const auto found = std::ranges::find(_touchDevices, device);
    return found == _touchDevices.end() ? nullptr : &touches[found - _touchDevices.begin()];
  }

  void AgeTouches() {
    // Without a mouse touch, the mouse takes the first finger's place. This comes before the
    // erasing below, so the pointer stays where the last finger lifted.
    if (!touches.empty()) mouse = Find(kMouseDevice) ? mouse : touches.front().position;
    // Backwards, so that erasing does not shift entries still to be visited.
    for (std::size_t i = touches.size(); i-- > 0;) {
      if (touches[i].IsOver()) {
        touches.erase(touches.begin() + i);
        _touchDevices.erase(_touchDevices.begin() + i);
        continue;
      }
      touches[i].phase = TouchPhase::Stationary;
      touches[i].deltaPosition = Vec2(0);
      touches[i].deltaTime = Time::RealDelta();
    }
  }

  // Clearing comes before the reports are applied; the other way round would wipe out what they
  // had just set.
  void NextFrame() {
    AgeTouches();
    buttons.NextFrame();
    keys.NextFrame();
    mouseDelta = Vec2(0);
    wheel = 0;
    typed.clear();
    while (!reports.empty() && reports.front()(*this)) reports.pop_front();
  }

  // Parallel to `touches`: entry i is the device of touch i, so both must grow and shrink
  // together.
  std::vector<std::int64_t> _touchDevices;
};

const Devices& State() { return PerRun<Devices>(); }

void Queue(Devices::Report report) { PerRun<Devices>().reports.push_back(std::move(report)); }

const Touch* FirstTouch() { return State().touches.empty() ? nullptr : &State().touches.front(); }

}  // namespace

namespace Input {

const std::vector<Touch>& Touches() { return State().touches; }

void LockCursor(bool locked) { PerRun<Devices>().cursorLocked = locked; }
bool IsCursorLocked() { return State().cursorLocked; }

Vec2 PointerPosition() { return FirstTouch() ? FirstTouch()->position : State().mouse; }
Vec2 PointerDelta() { return FirstTouch() ? FirstTouch()->deltaPosition : State().mouseDelta; }

bool WasPressed(MouseButton button) {
  // Only the first touch counts, so a second finger landing beside it is no press.
  if (button == MouseButton::Left) return FirstTouch() && FirstTouch()->phase == TouchPhase::Began;
  return State().buttons.pressed[static_cast<std::size_t>(button)];
}

bool IsHeld(MouseButton button) {
  if (button == MouseButton::Left) return FirstTouch() && !FirstTouch()->IsOver();
  return State().buttons.held[static_cast<std::size_t>(button)];
}

bool WasReleased(MouseButton button) {
  if (button == MouseButton::Left) return FirstTouch() && FirstTouch()->IsOver();
  return State().buttons.released[static_cast<std::size_t>(button)];
}

float Wheel() { return State().wheel; }

bool WasPressed(Key key) { return State().keys.pressed[static_cast<std::size_t>(key)]; }
bool IsHeld(Key key) { return State().keys.held[static_cast<std::size_t>(key)]; }
bool WasReleased(Key key) { return State().keys.released[static_cast<std::size_t>(key)]; }

const std::string& TypedText() { return State().typed; }

}  // namespace Input

namespace InputFeed {

void MouseMove(Vec2 position) {
  Queue([=](Devices& devices) {
    // While the touch refuses the move, `mouse` and `mouseDelta` stay untouched too, so the retry
    // counts the distance once.
    if (!devices.Move(kMouseDevice, position)) return false;
    devices.mouseDelta += position - std::exchange(devices.mouse, position);
    return true;
  });
}

void MousePress(MouseButton button, bool down) {
  Queue([=](Devices& devices) {
    if (button != MouseButton::Left) return devices.buttons.Set(button, down);
    // The position is read when the report is applied, so moves queued earlier are already in it.
    return down ? devices.Land(kMouseDevice, devices.mouse) : devices.Lift(kMouseDevice);
  });
}

void MouseWheel(float notches) {
  Queue([=](Devices& devices) {
    devices.wheel += notches;
    return true;
  });
}

void FingerDown(std::int64_t device, Vec2 position) {
  Queue([=](Devices& devices) { return devices.Land(device, position); });
}

void FingerMove(std::int64_t device, Vec2 position) {
  Queue([=](Devices& devices) { return devices.Move(device, position); });
}

void FingerUp(std::int64_t device, Vec2 position) {
  // Lift replaces the phase that Move set but keeps its delta, so the last stretch of a drag is
  // not lost.
  Queue([=](Devices& devices) { return devices.Move(device, position) && devices.Lift(device); });
}

void KeyPress(Key key, bool down) {
  Queue([=](Devices& devices) {
    // Leaving before the text is touched keeps a retried report from typing twice.
    if (!devices.keys.Set(key, down)) return false;
    if (down && key == Key::Backspace) devices.typed += '\b';
    if (down && key == Key::Enter) devices.typed += '\n';
    return true;
  });
}

void Type(std::string_view text) {
  Queue([text = std::string(text)](Devices& devices) {
    devices.typed += text;
    return true;
  });
}

void ReleaseAll() {
  Queue([](Devices& devices) {
    // A touch that has just landed shows its Began frame before it is canceled.
    if (std::ranges::count(devices.touches, TouchPhase::Began, &Touch::phase) > 0) return false;
    for (Touch& touch : devices.touches) {
      if (!touch.IsOver()) touch.phase = TouchPhase::Canceled;
    }
    devices.buttons.ReleaseAll();
    devices.keys.ReleaseAll();
    return true;
  });
}

}  // namespace InputFeed

}  // namespace engine
