/*
 * Runs the game in a window. The flags fill the options, then Play builds the window, session and
 * renderer and loops until the window is closed or the engine is asked to quit. Each pass hands
 * window changes to the session, then steps and draws a frame unless minimized. A standard
 * exception from Play ends in main, which reports it and returns 1.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <random>
#include <thread>

#include "app/session.h"
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/ui/drawing.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// After a longer hitch the game slows down rather than jumps.
constexpr double kLongestFrame = 0.1;

void Play(const app::SessionOptions& options) {
  // Declared first, so destroyed last, after the renderer made for it.
  engine::Window window({.title = "Pointman", .size = options.screenSize});
  app::Session session(options);
  engine::Renderer renderer(window);
  engine::Audio::OpenDevice(app::ResourceFolder() / "sounds");

  Clock::time_point last = Clock::now();
  while (!session.engine.QuitRequested()) {
    const engine::WindowState state = window.PumpEvents();
    if (state.closeRequested) break;
    session.SetFocused(state.focused);
    session.SetPaused(state.minimized);

    const Clock::time_point now = Clock::now();
    // Moves last on even while minimized, so the time away is not charged to the next frame.
    const Seconds elapsed = now - std::exchange(last, now);
    if (!state.minimized) {
      session.Frame(std::min(elapsed.count(), kLongestFrame));
      renderer.Draw(engine::DrawInterface());
      window.Present();
    }
    // Counts from the start of the pass: at 60 frames a second, 10 ms of work leaves about 6.7 ms
    // of sleep.
    std::this_thread::sleep_until(now + Seconds(1.0 / session.engine.targetFrameRate));
  }
}

}  // namespace

int main(int argc, char** argv) {
  app::SessionOptions options;
  // Set before parsing, so that --seed can replace it.
  options.seed = std::random_device()();

  CLI::App commandLine("Pointman: a tactical squad shooter. The mouse is your finger; Escape goes back.", "pointman");
  commandLine.set_version_flag("--version", "Pointman " POINTMAN_VERSION);
  app::AddFlags(commandLine, options);
  bool verbose = false;
  commandLine.add_flag("--verbose", verbose, "Show the log's information lines too");
  // Returns from main by itself on --help, --version or a bad flag.
  CLI11_PARSE(commandLine, argc, argv);
  platform::Log::SetConsoleLevel(verbose ? platform::Log::Level::Info : platform::Log::Level::Warning);

  try {
    Play(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "pointman: {}\n", error.what());
    // Started from the desktop, the game has no terminal to say it in.
    engine::Window::ShowFailure("Pointman", error.what());
    return 1;
  }
}
