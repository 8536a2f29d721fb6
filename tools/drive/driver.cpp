/*
 * Turns scripted gestures into input events and game frames, and finds the things on screen that
 * they aim at. Here the session advances only in Frame; the waits and gestures all come down to
 * it, so they share one fixed step. A name is resolved by Named into active objects, by Reach into
 * a point, and by Locate into a point that has stopped moving. Drawing is separate and optional,
 * on a display made at first use.
 */
#include "drive/driver.h"

#include <fmt/ranges.h>

#include <chrono>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drawing.h"
#include "engine/ui/inspect.h"

namespace drive {
namespace {

std::string_view PlainName(const Object& object) {
  // Without the suffix, find gives npos and substr keeps the whole name.
  return std::string_view(object.name).substr(0, object.name.find("(Clone)"));
}

/// The path's last name is the object's, and the others are those of ancestors, in order.
bool Matches(const Object& object, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (PlainName(object) != path.substr(slash + 1)) return false;
  if (slash == std::string_view::npos) return true;
  // Ancestors in between may be left out: "Shop/Close" also matches a Close deeper inside Shop,
  // since each ancestor is tried in turn.
  for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
    if (Matches(*above, path.substr(0, slash))) return true;
  }
  return false;
}

std::optional<Vec2> OnScreen(const Object& object) {
  const Ref<Camera> camera = Camera::Main();
  const Vec3 point = camera ? camera->WorldToScreen(object.Position()) : kZero;
  // With no camera the point is kZero, so its z of 0 is rejected along with whatever lies behind
  // the camera.
  if (point.z <= 0 || !Rect{Vec2(0), Screen::Size()}.Contains(point)) return std::nullopt;
  return Vec2(point);
}

app::SessionOptions Isolated(app::SessionOptions options) {
  options.host.isolated = true;
  return options;
}

}  // namespace

struct Driver::Display {
  Window window{{.title = "Pointman", .size = Screen::Size(), .offscreen = true}};
  Renderer renderer{window};
};

Driver::Driver(DriverOptions options, std::ostream& out)
    : out(out),
      _logTap([this](Log::Level level, std::string_view) { _errors += level == Log::Level::Error; }),
      _render(options.render),
      session(Isolated(std::move(options.session))) {}

// Defined here, where Display is complete, because unique_ptr needs that to delete it.
Driver::~Driver() = default;

void Driver::Frame() {
  const auto began = std::chrono::steady_clock::now();
  session.Frame(kFrame);
  if (_render || IsScreenshotRequested()) Draw();
  _frameTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

void Driver::Pass(double seconds) {
  PassUntil([] { return false; }, seconds);
}

bool Driver::PassUntil(const std::function<bool()>& condition, double seconds) {
  // The condition is tested before each frame and once more after the last: 5 seconds allow 150
  // frames and 151 tests.
  for (int left = RoundToInt(seconds / kFrame); !condition(); --left) {
    if (left <= 0) return false;
    Frame();
  }
  return true;
}

void Driver::Hold(Vec2 point, double seconds) {
  InputFeed::MouseMove(point);
  InputFeed::MousePress(MouseButton::Left, true);
  // A tap asks for 0 seconds, yet the button must stay down for one frame to be seen; the release
  // takes another.
  Pass(std::max(seconds, kFrame));
  InputFeed::MousePress(MouseButton::Left, false);
  Frame();
}

void Driver::Drag(Vec2 from, Vec2 to) {
  constexpr int kMoves = 10;
  InputFeed::MouseMove(from);
  InputFeed::MousePress(MouseButton::Left, true);
  Frame();
  for (int move = 1; move <= kMoves; ++move) {
    InputFeed::MouseMove(Lerp(from, to, static_cast<float>(move) / kMoves));
    Frame();
  }
  InputFeed::MousePress(MouseButton::Left, false);
  Frame();
}

void Driver::Back() {
  for (const bool down : {true, false}) {
    InputFeed::KeyPress(Key::Back, down);
    Frame();
  }
}

std::vector<Ref<Object>> Driver::Named(std::string_view name) {
  std::vector<Ref<Object>> found;
  for (const Ref<Object>& root : RootObjects()) {
    root->Walk(Inactive::Skip, [&](Object& object) {
      if (object.IsActive() && Matches(object, name)) found.emplace_back(&object);
    });
  }
  return found;
}

std::optional<Vec2> Driver::Reach(std::string_view name) {
  for (const Ref<Object>& object : Named(name)) {
    if (const auto point = object->GetInParent<Canvas>() ? PressPoint(*object) : OnScreen(*object)) return point;
  }
  return std::nullopt;
}

Vec2 Driver::Locate(const std::string& target) {
  constexpr double kPatience = 5;
  Vec2 point;
  char rest;
  // The %c catches anything after the numbers: "12,40" yields 2 conversions, but "12,40x" yields 3
  // and is taken for a name.
  if (std::sscanf(target.c_str(), "%f,%f%c", &point.x, &point.y, &rest) == 2) return point;

  // What is still sliding in would be gone from under the finger when it lifts.
  std::optional<Vec2> now, before;
  const auto isAtRest = [&] {
    before = std::exchange(now, Reach(target));
    return now && before && Distance(*now, *before) < 2;
  };
  // If time runs out while the thing still moves, its latest position is used.
  if (PassUntil(isAtRest, kPatience) || now) return *now;
  throw StepError(fmt::format("\"{}\" is {} (open panels: {})", target,
                              Named(target).empty() ? "not there" : "hidden or covered",
                              fmt::join(PanelNames(), ", ")));
}

std::vector<std::string> Driver::PanelNames() {
  std::vector<std::string> names;
  for (const Ref<Object>& panel : OpenPanels()) names.emplace_back(PlainName(*panel));
  return names;
}

void Driver::Draw() {
  if (!_display) _display = std::make_unique<Display>();
  _display->renderer.Draw(DrawInterface());
  _display->window.Present();
}

Texture Driver::Picture() {
  Draw();
  return _display->renderer.ReadFrame();
}

}  // namespace drive
