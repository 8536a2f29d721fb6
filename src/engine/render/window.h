#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/math.h"

namespace engine {

/// There is no display, or no OpenGL ES 3.0. The message is meant for the player.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title;
  glm::ivec2 size{1280, 720};
  /// Draws without a display, for frames that are only read back.
  bool offscreen = false;
};

/// What has happened to the window, apart from input.
struct WindowState {
  bool closeRequested = false;
  bool focused = true;
  bool minimized = false;
};

/// A resizable window with its OpenGL ES 3.0 context. There is at most one at a time.
class Window {
 public:
  /// Throws DisplayError.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Hands touches, the mouse and keys to the running engine's input, and the window's size to Screen. Call it before
  /// each frame.
  WindowState PumpEvents();
  /// Shows what was drawn. Offscreen it waits until drawing has finished.
  void Present();

  /// In pixels.
  glm::ivec2 Size() const;
  bool IsOffscreen() const;

  /// A box with the text and one button, on the desktop's display if there is one; returns once it is closed.
  static void ShowFailure(const std::string& title, const std::string& text);

 private:
  struct Native;
  std::unique_ptr<Native> _native;
};

}  // namespace engine
