/*
 * Helps to take pictures of the game: one component holds a character in a chosen pose, another
 * saves the screen. A capture runs as a routine that waits for the end of the frame, requests the
 * picture and then calls the stored callback.
 */
#include "game/devtools/screenshots.h"

#include <fmt/chrono.h>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "platform/host.h"

namespace game {

REGISTER_COMPONENT(ScreenShotCharPoser);
REGISTER_COMPONENT(ScreenCapture);
REGISTER_COMPONENT(ToolsTestBootstrap);

void ScreenShotCharPoser::Describe(Fields& fields) {
  fields("PoseGreet", PoseGreet);
  fields("PoseDie", PoseDie);
  fields("PoseShoot", PoseShoot);
}

void ScreenShotCharPoser::OnStart() { _animator = object->GetInChildren<Animator>(); }

void ScreenShotCharPoser::OnUpdate() {
  if (!_animator) return;
  // With PoseGreet and PoseDie both set, only the greeting is triggered.
  if (PoseGreet) {
    _animator->SetTrigger("Greet");
  } else if (PoseDie) {
    _animator->SetBool("Die", true);
  } else if (PoseShoot) {
    _animator->SetBool("Shoot", true);
  }
}

void ScreenCapture::OnLateUpdate() {
  if (Input::WasPressed(Key::F8)) Start(CaptureScreen());
}

void ScreenCapture::StartCapture(OnCompleted onScreenCaptured) {
  _onScreenCaptured = std::move(onScreenCaptured);
  Start(CaptureScreen());
}

Routine ScreenCapture::CaptureScreen() {
  co_await EndOfFrame();
  const std::tm now = fmt::localtime(static_cast<std::time_t>(Host().clock->UnixSeconds()));
  const std::string name = fmt::format("screen_{}x{}_{:%Y-%m-%d_%H-%M-%S}.png", Screen::Width(), Screen::Height(), now);
  const std::filesystem::path file = Host().application->Facts().dataFolder / ".." / "Screenshots" / name;
  RequestScreenshot(file);
  Log::Info("{}", file.string());
  // A capture by F8 may come before any StartCapture, and calling an empty std::function would
  // throw.
  if (_onScreenCaptured) _onScreenCaptured();
}

}  // namespace game
