#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/gpu/scene_painter.h"
#include "engine/render/stage.h"

namespace engine {
namespace {

constexpr int kSmoothSamples = 4;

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
    _lists.Tidy();
    _scene.Tidy();
    const CameraPlan plan;
    for (const Camera* camera : plan.intoTextures) _scene.Draw(*camera, _lists.SurfaceOf(*camera->target), statistics);

    if (!frame || frame->size != Screen::Size()) frame.emplace(Screen::Size(), 0);
    const gl::Surface* surface = &SurfaceForModels(plan);
    const auto resolve = [&] {
      if (surface != &*frame) std::exchange(surface, &*frame)->CopyColorTo(frame->Id());
      frame->Bind();
    };
    DrawScene(plan.scene, *surface, interface);
    // Blending into a smoothed surface costs several times as much, so panels wait for the plain one where they can.
    if (plan.overlays.empty()) resolve();
    DrawOnScreen(interface.behindModels);
    for (const Camera* camera : plan.overlays) _scene.Draw(*camera, *surface, statistics);
    resolve();
    DrawOnScreen(interface.onScreen);
    if (!_window.IsOffscreen()) frame->CopyColorTo(0);
  }

  std::optional<gl::Surface> frame;
  FrameStatistics statistics;

 private:
  const gl::Surface& SurfaceForModels(const CameraPlan& plan) {
    if (Quality::Level() < Quality::kHighest || (!plan.scene && plan.overlays.empty())) return *frame;
    if (!_smooth || _smooth->size != frame->size) _smooth.emplace(frame->size, kSmoothSamples);
    return *_smooth;
  }

  void DrawScene(const Camera* camera, const gl::Surface& surface, const InterfaceDrawing& interface) {
    if (!camera) {
      surface.Bind();
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      return;
    }
    const Mat4 toClip = _scene.Draw(*camera, surface, statistics);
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
  std::optional<gl::Surface> _smooth;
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
