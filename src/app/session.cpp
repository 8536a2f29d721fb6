/*
 * Starts the engine on the desktop host with the chosen options and first scene, then steps it and
 * passes changes of focus, pause and quit on to the components.
 */
#include "app/session.h"

#include "app/stand_ins/stand_in_screens.h"
#include "engine/assets/template.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Component;

engine::EngineOptions EngineOptionsFor(const SessionOptions& options) {
  engine::EngineOptions made{options.extraContent, options.seed, options.screenSize};
  // Comes last in the list, so that the extra folders lie over it.
  made.contentRoots.push_back(ResourceFolder() / "content");
  return made;
}

}  // namespace

fs::path ResourceFolder() {
  // A program in /usr/bin with no content beside it gets /usr/share/pointman.
  const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path();
  return fs::exists(beside / "content") ? beside : beside.parent_path() / "share" / "pointman";
}

Session::Session(const SessionOptions& options) : host(options.host), engine(host, EngineOptionsFor(options)) {
  if (options.firstScene.empty()) return;
  engine::LoadScene(options.firstScene);
  AddStandInScreens(host);
}

Session::~Session() {
  // Runs before the members are destroyed, while the engine and host still exist.
  engine::BroadcastToAll([](Component& component) { component.OnApplicationQuit(); });
}

void Session::Frame(double seconds) {
  if (host.virtualClock) host.virtualClock->Advance(seconds);
  engine.Frame(seconds);
}

void Session::SetFocused(bool focused) {
  // Stores the new value and compares the old one, so a call on each frame announces a change just
  // once.
  if (std::exchange(_focused, focused) == focused) return;
  engine::BroadcastToAll([=](Component& component) { component.OnApplicationFocus(focused); });
}

void Session::SetPaused(bool paused) {
  if (std::exchange(_paused, paused) == paused) return;
  engine::BroadcastToAll([=](Component& component) { component.OnApplicationPause(paused); });
}

}  // namespace app
