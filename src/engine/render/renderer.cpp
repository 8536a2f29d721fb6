#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/memory.h"
#include "engine/engine.h"
#include "engine/render/gpu/edge_filter.h"
#include "engine/render/gpu/scene_painter.h"
#include "engine/render/stage.h"

namespace engine {
namespace {

constexpr int kSmoothSamples = 4;
/// Small pieces of work that the renderer gives the GPU after letting go of something (see Settle).
constexpr int kSettlingFlushes = 8;

/// The enabled cameras by what they draw into, each list by rising depth.
struct CameraPlan {
  CameraPlan() {
    std::vector<Camera*> cameras = Stage::Get().cameras.All();
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    for (const Camera* camera : cameras) {
      if (camera->target) {
        intoTextures.push_back(camera);
      } else if (camera->overlay) {
        overlays.push_back(camera);
      } else {
        scene = camera;
      }
    }
  }

  std::vector<const Camera*> intoTextures;
  const Camera* scene = nullptr;
  std::vector<const Camera*> overlays;
};

}  // namespace

class Renderer::Passes {
 public:
  explicit Passes(Window& window) : _window(window) {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
  }

  void Draw(const InterfaceDrawing& interface) {
    statistics = {};
    bool letGo = _lists.Tidy();
    letGo = _scene.Tidy() || letGo;
    const CameraPlan plan;
    for (const Camera* camera : plan.intoTextures) _scene.Draw(*camera, _lists.SurfaceOf(*camera->target), statistics);

    if (!frame || frame->size != Screen::Size()) {
      _picture.reset();
      frame.emplace(Screen::Size(), 0);
    }
    const bool smooth = Quality::Level() == Quality::kHighest;
    if (smooth && !plan.overlays.empty()) {
      // Models among the panels are smoothed by multisampling, with the panels behind them: dear on a software
      // renderer, but only a few panels show such models.
      if (!_multisampled || _multisampled->size != frame->size) _multisampled.emplace(frame->size, kSmoothSamples);
      DrawScene(plan.scene, *_multisampled, interface);
      DrawOnScreen(interface.behindModels);
      for (const Camera* camera : plan.overlays) _scene.Draw(*camera, *_multisampled, statistics);
      _multisampled->CopyColorTo(frame->Id());
      frame->Bind();
      _kept.reset();
    } else {
      // Dear to keep too: at 1280x720 it holds 28 MiB, and the few screens that need it are soon closed.
      letGo = std::exchange(_multisampled, std::nullopt) || letGo;
      DrawKeptScene(plan.scene, interface, smooth, plan.overlays.empty());
      DrawOnScreen(interface.behindModels);
      for (const Camera* camera : plan.overlays) _scene.Draw(*camera, *frame, statistics);
      // They leave their own depth behind, which a kept picture of the scene would not match.
      if (!plan.overlays.empty()) _kept.reset();
    }
    DrawOnScreen(interface.onScreen);
    if (!_window.IsOffscreen()) frame->CopyColorTo(0);
    statistics.surfaceBytes = SurfaceBytes();
    if (letGo) Settle();
  }

  std::optional<gl::Surface> frame;
  FrameStatistics statistics;

 private:
  /// A copy of the scene as drawn, before anything went on top.
  struct Picture {
    explicit Picture(glm::ivec2 size) : color(Color(size)), surface(size, color) {}

    static gl::Texture Color(glm::ivec2 size) {
      gl::Texture color;
      gl::BindClamped(color);
      glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
      return color;
    }

    gl::Texture color;
    gl::Surface surface;
  };

  /// Hands back what was let go. A software renderer that draws on threads of its own keeps, in each of its idle queues
  /// of work, what that queue last drew into and read from, until it takes the queue up again: a surface let go would
  /// stay until the end of the run, and when it is made again it is held twice. Small pieces of work given one after
  /// the other, each before the one ahead of it is done, make it take its queues up again, and they cost nothing on
  /// a GPU.
  void Settle() {
    _settling.Bind();
    for (int i = 0; i < kSettlingFlushes; ++i) {
      glClear(GL_COLOR_BUFFER_BIT);
      glFlush();
    }
    frame->Bind();
    ReturnFreedMemory();
  }

  /// A colour and a depth of 4 bytes each, for every sample.
  std::size_t SurfaceBytes() const {
    const auto bytes = [](const gl::Surface* surface, int samples) {
      return surface ? std::size_t{8} * samples * surface->size.x * surface->size.y : 0;
    };
    return bytes(frame ? &*frame : nullptr, 1) + bytes(_picture ? &_picture->surface : nullptr, 1) +
           bytes(_multisampled ? &*_multisampled : nullptr, kSmoothSamples);
  }

  /// Draws the scene into the frame, or when nothing in it has changed brings back the picture kept of it, whose depth
  /// the frame still holds. Smoothing filters its edges. `keeps` when nothing else will draw depth into the frame.
  void DrawKeptScene(const Camera* camera, const InterfaceDrawing& interface, bool smooth, bool keeps) {
    if (!camera) return DrawScene(camera, *frame, interface);
    std::uint64_t digest = 0;
    bool restored = false;
    const Mat4 toClip = _scene.Draw(*camera, *frame, statistics, [&](std::uint64_t seen) {
      digest = seen;
      restored = _picture && _kept == seen;
      if (restored) _picture->surface.CopyColorTo(frame->Id());
      return restored;
    });
    // A scene that moves is kept only where it must be filtered. One that has stood still for a frame is likely to
    // stand still for more.
    const bool still = std::exchange(_lastDigest, digest) == digest;
    if (!restored && (smooth || (still && keeps))) {
      if (!_picture) _picture.emplace(frame->size);
      frame->CopyColorTo(_picture->surface.Id());
      _kept = digest;
    }
    if (smooth) _filter.Draw(_picture->color, *frame);
    frame->Bind();
    DrawLists(interface, toClip);
  }

  void DrawScene(const Camera* camera, const gl::Surface& surface, const InterfaceDrawing& interface) {
    _kept.reset();
    if (!camera) {
      surface.Bind();
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      return;
    }
    DrawLists(interface, _scene.Draw(*camera, surface, statistics));
  }

  /// What the interface has standing in the scene.
  void DrawLists(const InterfaceDrawing& interface, const Mat4& toClip) {
    glEnable(GL_DEPTH_TEST);
    _lists.Draw(interface.inScene, toClip);
    glDisable(GL_DEPTH_TEST);
    _lists.Draw(interface.overScene, toClip);
  }

  void DrawOnScreen(const DrawList& list) {
    const Vec2 size = frame->size;
    glDisable(GL_DEPTH_TEST);
    _lists.Draw(list, glm::scale(glm::translate(Mat4(1), {-1, -1, 0}), Vec3(2.f / size, 0)));
  }

  Window& _window;
  ListPainter _lists;
  ScenePainter _scene{_lists};
  EdgeFilter _filter;
  std::optional<gl::Surface> _multisampled;
  gl::Surface _settling{{1, 1}, 0};
  std::optional<Picture> _picture;
  std::optional<std::uint64_t> _kept;  ///< What the picture was drawn from.
  std::uint64_t _lastDigest = 0;
};

Renderer::Renderer(Window& window) : _passes(std::make_unique<Passes>(window)) {}

Renderer::~Renderer() = default;

namespace {

struct ScreenshotRequests {
  std::vector<std::filesystem::path> files;
};

}  // namespace

void RequestScreenshot(std::filesystem::path file) { PerRun<ScreenshotRequests>().files.push_back(std::move(file)); }

bool IsScreenshotRequested() { return !PerRun<ScreenshotRequests>().files.empty(); }

void Renderer::Draw(const InterfaceDrawing& interface) {
  _passes->Draw(interface);
  for (const std::filesystem::path& file : std::exchange(PerRun<ScreenshotRequests>().files, {})) {
    Guarded("Screenshot", [&] {
      std::filesystem::create_directories(file.parent_path());
      SavePng(ReadFrame(), file);
    });
  }
}

Texture Renderer::ReadFrame() const {
  if (!_passes->frame) return {};
  const glm::ivec2 size = _passes->frame->size;
  const std::ptrdiff_t stride = size.x * 4;
  Texture picture{.width = size.x, .height = size.y, .pixels = std::vector<std::uint8_t>(stride * size.y)};
  _passes->frame->Bind();
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  const auto row = [&](int y) { return picture.pixels.begin() + y * stride; };
  for (int y = 0; y < size.y / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(size.y - 1 - y));
  return picture;
}

FrameStatistics Renderer::Statistics() const { return _passes->statistics; }

}  // namespace engine
