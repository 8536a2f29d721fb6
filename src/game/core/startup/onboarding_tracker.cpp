/*
 * Keeps a time for each first step and counters for launches, all in the preferences, so they
 * outlast a run. Steps and launches are written as they happen, and the two reading functions walk
 * the funnel's fixed order, treating a time of 0 as not reached.
 */
#include "game/core/startup/onboarding_tracker.h"

#include <charconv>

#include "engine/engine.h"
#include "platform/host.h"

namespace game::OnboardingTracker {

namespace {

platform::IPreferences& Preferences() { return *engine::Host().preferences; }

std::string StepKey(std::string_view step) { return StepPrefix + std::string(step); }

/// UTC.
std::int64_t NowSeconds() { return engine::Host().clock->UnixSeconds(); }

void StoreNow(std::string_view key) { Preferences().SetString(key, std::to_string(NowSeconds())); }

/// 0 when there is none or it does not parse.
std::int64_t StoredTime(std::string_view key) {
  const std::string text = Preferences().GetString(key);
  const char* const end = text.data() + text.size();
  std::int64_t seconds = 0;
  // The whole text must be digits: "12x" stops at the x and gives 0. Empty text and a number too
  // large leave the initial 0.
  return std::from_chars(text.data(), end, seconds).ptr == end ? seconds : 0;
}

std::int64_t GetStep(std::string_view step) { return StoredTime(StepKey(step)); }

void Increment(std::string_view key) { Preferences().SetInt(key, Preferences().GetInt(key) + 1); }

}  // namespace

void Step(std::string_view step) {
  // An existing key is left alone, so reaching a step again keeps its first time.
  if (!step.empty() && !Preferences().HasKey(StepKey(step))) StoreNow(StepKey(step));
}

void CountLaunch(bool connectionAvailable) {
  // Each call adds one, so it belongs once in a launch. A blocked launch counts in both counters.
  Increment(LaunchesKey);
  if (!connectionAvailable) Increment(BlockedKey);
  StoreNow(LastLaunchKey);
}

std::string FurthestStep() {
  std::string furthest;
  for (const char* step : Funnel) {
    // A later step wins even over a gap: with bundles and lobby stored but not userData, the
    // answer is lobby.
    if (GetStep(step) > 0) furthest = step;
  }
  return furthest;
}

std::vector<std::pair<std::string, std::int64_t>> Snapshot() {
  std::vector<std::pair<std::string, std::int64_t>> snapshot;
  for (const char* step : Funnel) snapshot.emplace_back(step, GetStep(step));
  snapshot.emplace_back("launches", Preferences().GetInt(LaunchesKey));
  snapshot.emplace_back("blockedLaunches", Preferences().GetInt(BlockedKey));
  snapshot.emplace_back("lastLaunchAt", StoredTime(LastLaunchKey));
  std::erase_if(snapshot, [](const auto& entry) { return entry.second <= 0; });
  return snapshot;
}

}  // namespace game::OnboardingTracker
