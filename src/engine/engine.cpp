/*
 * Runs the game's frames and holds what lives as long as one run. Frame advances the clocks, then
 * runs the work registered through At, phase by phase, repeating the fixed phases as often as game
 * time demands. Only one engine may run at a time; Time, Screen and Host reach its state through a
 * global and throw when there is none.
 */
#include "engine/engine.h"

#include <array>
#include <deque>

#include "engine/scene/world.h"
#include "platform/host.h"

namespace engine {

struct Engine::State {
  platform::Host& host;
  EngineOptions options;
  bool quitRequested = false;

  /// Deques, because a phase's work may add more while it runs.
  std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(Phase::EndOfFrame) + 1> phases;
  std::vector<std::shared_ptr<void>> perRun;
  // Slots in order of creation; the destructor walks it backwards.
  std::vector<std::size_t> perRunOrder;

  std::int64_t frame = 0;
  double now = 0;
  double realNow = 0;
  double unstepped = 0;  ///< Game time that no fixed step has covered yet.
  float delta = 0;
  float realDelta = 0;
  float scale = 1;

  void Run(Phase first, Phase last) {
    for (auto phase = static_cast<std::size_t>(first); phase <= static_cast<std::size_t>(last); ++phase) {
      // The size is read anew each time, so work added to this phase during the loop still runs in
      // this pass.
      for (std::size_t i = 0; i < phases[phase].size(); ++i) Guarded("Frame", phases[phase][i]);
    }
  }
};

namespace {

Engine* gEngine = nullptr;
Engine::State* gState = nullptr;

Engine::State& Running() {
  if (!gState) throw std::logic_error("no engine is running");
  return *gState;
}

}  // namespace

Engine::Engine(platform::Host& host, EngineOptions options) : _state(new State{host, std::move(options)}) {
  if (gEngine) throw std::logic_error("an engine is running already");
  gEngine = this;
  gState = _state.get();
  // Registered first, so polling precedes all other work of its phase.
  At(Phase::Loads, [&host] { host.Poll(); });
  World::Get();
}

// The globals stay set until the end, since what is torn down may still ask for the engine.
// Preferences are committed after the world is cleared, to include changes made by that. Per-run
// objects go newest first; one created by a dying object lands on top and goes next.
Engine::~Engine() {
  World::Get().Clear();
  _state->host.preferences->Commit();
  _state->phases = {};
  while (!_state->perRunOrder.empty()) {
    // Taken out first: its destructor may ask for others.
    const std::shared_ptr<void> newest = std::move(_state->perRun[_state->perRunOrder.back()]);
    _state->perRunOrder.pop_back();
  }
  gEngine = nullptr;
  gState = nullptr;
}

Engine& Engine::Current() {
  Running();
  return *gEngine;
}

bool Engine::IsRunning() { return gEngine != nullptr; }

void Engine::Frame(double realSeconds) {
  State& state = *_state;
  // Taken once, so a scale set during the frame counts from the next one.
  const double seconds = realSeconds * state.scale;
  ++state.frame;
  state.realNow += realSeconds;
  state.realDelta = static_cast<float>(realSeconds);
  state.now += seconds;
  state.delta = static_cast<float>(seconds);

  state.Run(Phase::Input, Phase::Interface);

  state.delta = Time::kFixedDelta;
  // If a step were 0.02 with 0.05 to cover, two steps would run and 0.01 would wait for the next
  // frame. At scale 0 no step is due, though the other phases still run.
  for (state.unstepped += seconds; state.unstepped >= Time::kFixedDelta; state.unstepped -= Time::kFixedDelta) {
    state.Run(Phase::FixedUpdate, Phase::Physics);
  }
  state.delta = static_cast<float>(seconds);

  state.Run(Phase::Update, Phase::EndOfFrame);
  state.host.preferences->Commit();
}

void Engine::At(Phase phase, std::function<void()> work) {
  _state->phases[static_cast<std::size_t>(phase)].push_back(std::move(work));
}

void Engine::RequestQuit() { _state->quitRequested = true; }
bool Engine::QuitRequested() const { return _state->quitRequested; }
const EngineOptions& Engine::Options() const { return _state->options; }

platform::Host& Host() { return Running().host; }

std::size_t detail::NewPerRunSlot() {
  // Counts for the whole process, so a slot number stays valid for a later engine, whose own list
  // grows on demand.
  static std::size_t count = 0;
  return count++;
}

void* detail::FindPerRun(std::size_t slot) {
  const auto& perRun = Running().perRun;
  return slot < perRun.size() ? perRun[slot].get() : nullptr;
}

void detail::KeepPerRun(std::size_t slot, std::shared_ptr<void> instance) {
  Engine::State& state = Running();
  state.perRun.resize(std::max(state.perRun.size(), slot + 1));
  state.perRun[slot] = std::move(instance);
  state.perRunOrder.push_back(slot);
}

void detail::ReportException(std::string_view where, const std::exception& error) {
  Log::Error("{}: {}", where, error.what());
}

double Time::Now() { return Running().now; }
double Time::RealNow() { return Running().realNow; }
float Time::Delta() { return Running().delta; }
float Time::RealDelta() { return Running().realDelta; }
float Time::Scale() { return Running().scale; }
// A negative scale becomes 0, so it cannot turn game time back.
void Time::SetScale(float scale) { Running().scale = std::max(scale, 0.f); }
std::int64_t Time::FrameCount() { return Running().frame; }

glm::ivec2 Screen::Size() { return Running().options.screenSize; }
void Screen::Resize(glm::ivec2 size) { Running().options.screenSize = glm::max(size, 1); }

}  // namespace engine
