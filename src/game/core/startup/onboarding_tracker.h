#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// How far this device has come through the game's first steps, and how often it was launched. Kept in the preferences.
namespace game::OnboardingTracker {

inline constexpr auto AppOpen = "appOpen";
inline constexpr auto ConnWait = "connWait";
inline constexpr auto ConnOk = "connOk";
inline constexpr auto Bundles = "bundles";
inline constexpr auto UserData = "userData";
inline constexpr auto Lobby = "lobby";
inline constexpr auto LevelStart = "levelStart";
inline constexpr auto FirstWin = "firstWin";
/// Of each step's preference key.
inline constexpr auto StepPrefix = "ob_step_";
inline constexpr auto LaunchesKey = "ob_launches";
/// Launches made without a connection.
inline constexpr auto BlockedKey = "ob_blockedLaunches";
inline constexpr auto LastLaunchKey = "ob_lastLaunchAt";

/// The steps in their order.
inline constexpr std::array Funnel{AppOpen, ConnWait, ConnOk, Bundles, UserData, Lobby, LevelStart, FirstWin};

/// Records when the step was first reached.
void Step(std::string_view step);
void CountLaunch(bool connectionAvailable);
/// By the funnel's order, not by time; empty when no step was reached.
std::string FurthestStep();
/// Each reached step in order, with its Unix seconds, then "launches", "blockedLaunches" and "lastLaunchAt" when above
/// 0.
std::vector<std::pair<std::string, std::int64_t>> Snapshot();

}  // namespace game::OnboardingTracker
