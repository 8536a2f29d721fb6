/*
 * Models an on-screen keyboard by its height: the dummy works visibility out from Height instead
 * of storing it.
 */
#pragma once

#include <cmath>
#include <string>

namespace game {

/// The on-screen keyboard.
class IKeyboardService {
 public:
  virtual ~IKeyboardService() = default;

  virtual bool Visible() const = 0;

  float Height = 0;  ///< Pixels.
};

class DummyKeyboardService : public IKeyboardService {
 public:
  // Height is public and may hold any value. A magnitude up to 0.1 counts as hidden, so 0.05 is
  // hidden and -200 is visible.
  bool Visible() const override { return std::abs(Height) > kLeastVisibleHeight; }
  void Open() { Height = kOpenHeight; }
  void Close() { Height = 0; }

  std::string Text;

 private:
  static constexpr float kOpenHeight = 500;
  static constexpr float kLeastVisibleHeight = 0.1f;
};

}  // namespace game
