#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/window.h"

namespace engine {

/// What the last frame asked of the GPU, shadows apart.
struct FrameStatistics {
  int models = 0;
  int triangles = 0;
  int drawCalls = 0;
  int shadowRedraws = 0;         ///< Times that the scenery's shadows were drawn anew.
  std::size_t surfaceBytes = 0;  ///< Of the surfaces that it keeps for the frames to come, shadows apart.
};

/// Draws the running engine's world. It only reads it, so it can be made at any time and draw any frames or none.
class Renderer {
 public:
  /// The window must outlive it. Throws DisplayError.
  explicit Renderer(Window& window);
  ~Renderer();

  /// Draws one frame of Screen::Size(), for Window::Present to show.
  void Draw(const InterfaceDrawing& interface);
  /// The frame drawn last.
  Texture ReadFrame() const;
  FrameStatistics Statistics() const;

 private:
  class Passes;
  std::unique_ptr<Passes> _passes;
};

/// Has the next frame that is drawn saved as a PNG file, making the folders on the way. A failure is logged.
void RequestScreenshot(std::filesystem::path file);
/// For a loop that does not draw every frame.
bool IsScreenshotRequested();

/// The bytes of a PNG file. Throws std::runtime_error for a picture without pixels.
std::string EncodePng(const Texture& picture);
/// Throws std::runtime_error when the file cannot be written.
void SavePng(const Texture& picture, const std::filesystem::path& file);

}  // namespace engine
