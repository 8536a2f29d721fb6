#pragma once

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/controls.h"

namespace engine {

/// Hands each frame's touches, wheel and back key to the widgets, in the Interface phase. There is one for each run.
class PointerRouter {
 public:
  PointerRouter();

  Ref<Control> focused;

  bool Took(int fingerId) const { return std::ranges::find(_taken, fingerId) != _taken.end(); }

 private:
  /// A pointer that came down on the interface.
  struct Press {
    Pointer pointer;
    Ref<Object> pressed;
    Ref<Object> dragged;
  };

  void Route();
  /// False when it came down on no widget.
  bool Begin(const Touch& touch);
  static void Move(Press& press, const Touch& touch);
  static void End(const Press& press, const Touch& touch);
  void GoBack();

  std::vector<Press> _presses;
  /// The fingers of this frame that are the interface's: see IsTakenByInterface.
  std::vector<int> _taken;
};

}  // namespace engine
