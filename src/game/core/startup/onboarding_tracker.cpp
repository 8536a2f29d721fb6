#include "game/core/startup/onboarding_tracker.h"

#include <array>
#include <charconv>

#include "engine/engine.h"
#include "platform/host.h"

namespace game::OnboardingTracker {

namespace {

constexpr std::array kFunnel{AppOpen, ConnWait, ConnOk, Bundles, UserData, Lobby, LevelStart, FirstWin};
constexpr auto kLaunchesKey = "ob_launches";
constexpr auto kBlockedKey = "ob_blockedLaunches";
constexpr auto kLastLaunchKey = "ob_lastLaunchAt";

platform::IPreferences& Preferences() { return *engine::Host().preferences; }

std::string StepKey(std::string_view step) { return "ob_step_" + std::string(step); }

void StoreNow(std::string_view key) {
  Preferences().SetString(key, std::to_string(engine::Host().clock->UnixSeconds()));
}

/// 0 when there is none or it does not parse.
std::int64_t StoredTime(std::string_view key) {
  const std::string text = Preferences().GetString(key);
  const char* const end = text.data() + text.size();
  std::int64_t seconds = 0;
  return std::from_chars(text.data(), end, seconds).ptr == end ? seconds : 0;
}

void Increment(std::string_view key) { Preferences().SetInt(key, Preferences().GetInt(key) + 1); }

}  // namespace

void Step(std::string_view step) {
  if (!step.empty() && !Preferences().HasKey(StepKey(step))) StoreNow(StepKey(step));
}

void CountLaunch(bool connectionAvailable) {
  Increment(kLaunchesKey);
  if (!connectionAvailable) Increment(kBlockedKey);
  StoreNow(kLastLaunchKey);
}

std::string FurthestStep() {
  std::string furthest;
  for (const char* step : kFunnel) {
    if (StoredTime(StepKey(step)) > 0) furthest = step;
  }
  return furthest;
}

std::vector<std::pair<std::string, std::int64_t>> Snapshot() {
  std::vector<std::pair<std::string, std::int64_t>> snapshot;
  for (const char* step : kFunnel) snapshot.emplace_back(step, StoredTime(StepKey(step)));
  snapshot.emplace_back("launches", Preferences().GetInt(kLaunchesKey));
  snapshot.emplace_back("blockedLaunches", Preferences().GetInt(kBlockedKey));
  snapshot.emplace_back("lastLaunchAt", StoredTime(kLastLaunchKey));
  std::erase_if(snapshot, [](const auto& entry) { return entry.second <= 0; });
  return snapshot;
}

}  // namespace game::OnboardingTracker
