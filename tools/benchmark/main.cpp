// Measures the game as a player would meet it, and prints the figures as Markdown tables.

#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <numeric>

#include "drive/bot/bot.h"
#include "drive/level_steps.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/enemies/units/enemy.h"

namespace {

using namespace drive;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = Driver::kFrame * 1000;
constexpr int kBusiestLevel = 24;
constexpr int kCrowdLevel = 90;
/// For each row of the crowd table: the first frames drawn fill caches and are left out; then enough frames that the
/// median holds still from one run to the next.
constexpr double kCrowdWarmUpSeconds = 1, kCrowdDrawnSeconds = 10;

double MillisecondsSince(Clock::time_point then) {
  return std::chrono::duration<double, std::milli>(Clock::now() - then).count();
}

double Percentile(std::vector<double> values, std::size_t percent) {
  std::sort(values.begin(), values.end());
  return values.at(values.size() * percent / 100);
}

double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

/// The seconds that a player waits for what began then: a frame that is done early still lasts its thirtieth.
double SecondsWaited(Driver& driver, Clock::time_point began) {
  double waited = MillisecondsSince(began);
  for (const double frame : driver.TakeFrameTimes()) waited += std::max(0.0, kFrameMs - frame);
  return waited / 1000;
}

void AwaitPanel(Driver& driver, std::string_view panel) {
  const auto isShown = [&] {
    const auto open = Driver::PanelNames();
    return std::ranges::count(open, panel) > 0 && std::ranges::count(open, "LoadingScreen") == 0;
  };
  if (!driver.PassUntil(isShown, 30)) throw StepError(fmt::format("{} did not open", panel));
}

void Row(std::string_view measure, std::string_view result) {
  fmt::print("| {} | {} |\n", measure, result);
  std::fflush(stdout);
}

std::string Spread(const std::vector<double>& frames) {
  return fmt::format("median {:.1f} ms, 99th percentile {:.1f} ms", Percentile(frames, 50), Percentile(frames, 99));
}

void MeasureWaits(int level) {
  // Until now the process has done nothing but load its libraries.
  const auto launched = Clock::now() - std::chrono::microseconds(std::clock() * 1'000'000 / CLOCKS_PER_SEC);
  Driver driver({.render = true}, std::cout);
  AwaitPanel(driver, "LobbyScreen");
  Row("launch to a lobby that takes input", fmt::format("{:.2f} s", SecondsWaited(driver, launched)));

  driver.Pass(5);
  Row("lobby frame at 1280x720, quality 2", Spread(driver.TakeFrameTimes()));

  const auto started = Clock::now();
  StartLevel(driver, level);
  AwaitPanel(driver, "HudScreen");
  Row("start button to the level on screen", fmt::format("{:.2f} s", SecondsWaited(driver, started)));
}

/// The milliseconds of each frame while the bot plays, its own thinking left out. Without a quality nothing is drawn.
std::vector<double> Play(int level, std::optional<int> quality, const bot::Options& options) {
  // What the last game freed would otherwise count towards this one's peak.
  malloc_trim(0);
  Driver driver({.render = quality.has_value()}, std::cout);
  StartLevel(driver, level);
  if (quality) Quality::SetLevel(*quality);
  AwaitPanel(driver, "HudScreen");
  driver.TakeFrameTimes();
  bot::Play(driver, options);
  return driver.TakeFrameTimes();
}

void MeasurePlay(int level, double drawnSeconds) {
  const std::vector<double> unseen = Play(level, std::nullopt, {});
  Row("simulation without drawing",
      fmt::format("{:.0f} times real time", static_cast<double>(unseen.size()) * kFrameMs / Sum(unseen)));
  for (const int quality : {2, 0}) {
    Row(fmt::format("frame at 1280x720, quality {}", quality), Spread(Play(level, quality, {.seconds = drawnSeconds})));
  }
}

void MeasureMemory(int level) {
  constexpr int kWarmUp = 20, kLoads = 50, kAveraged = 10;
  Row("peak resident memory, drawing", fmt::format("{:.0f} MiB", Memory("VmHWM:")));

  // The first loads fill caches. After them resident memory still wanders by a MiB or so from one load to the next,
  // so the first loads are set against the last, each side averaged.
  Driver driver({}, std::cout);
  std::vector<double> resident;
  for (int i = 0; i < kWarmUp + kLoads; ++i) {
    StartLevel(driver, level);
    driver.Pass(5);
    driver.Picture();
    driver.TakeFrameTimes();
    malloc_trim(0);
    if (i >= kWarmUp) resident.push_back(Memory("VmRSS:"));
  }
  const auto average = [](auto begin, auto end) { return std::accumulate(begin, end, 0.0) / (end - begin); };
  const auto [least, most] = std::ranges::minmax(resident);
  Row(fmt::format("growth over {} level loads", kLoads),
      fmt::format(
          "{:+.1f} MiB, first {} against last {}; between {:.1f} and {:.1f} MiB",
          average(resident.end() - kAveraged, resident.end()) - average(resident.begin(), resident.begin() + kAveraged),
          kAveraged, kAveraged, least, most));
}

/// An open field on which that many soldiers, who neither hurt nor die, stand in view of the landing.
void WriteCrowdLevel(const fs::path& folder, int enemies) {
  constexpr int kRanks = 20;
  Data::List rows(21, std::string(21, '.'));
  rows[15] = "..........@..........";
  Data::List soldiers;
  for (int i = 0; i < enemies; ++i) {
    const Vec2 cell(10 + 0.5f * static_cast<float>(i % kRanks - kRanks / 2),
                    12 - 0.5f * static_cast<float>(i / kRanks));
    soldiers.push_back(Data::Map{{"template", "Soldier"}, {"at", cell}, {"health", 1e9}, {"damage", 0}});
  }
  const Data level = Data::Parse(R"({"expand": "Level", "mission": {
    "MaxTrooper": 4, "EnvironmentType": "RuralAreas", "TerrainKey": "terrain", "StarDownLimit": 1, "StarUpLimit": 2,
    "QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "Repair", "MetaKey": "GoToInfo"}]}})",
                                 "the crowd level");

  for (const char* kind : {"scenes", "tables"}) fs::create_directories(folder / kind);
  std::ofstream(folder / fmt::format("scenes/level{}.json", kCrowdLevel))
      << level.With("map", rows).With("place", soldiers).Dump();
  std::ofstream(folder / "tables/MissionData.json") << fmt::format(
      R"({{"MissionList": [{{"MetaIndex": 1, "FirstLevelId": {0}, "UnlockStarCount": 0}}],
          "LevelList": [{{"Id": {0}, "MissionId": 1, "NextLevelId": 0, "SlotIndex": 0}}]}})",
      kCrowdLevel);
}

void MeasureCrowds() {
  const fs::path folder = fs::temp_directory_path() / fmt::format("pointman-benchmark-{}", getpid());
  if (!fs::create_directory(folder)) throw std::runtime_error(folder.string() + " is in the way");
  fmt::print("\n| Enemies | In view | Median frame without drawing | Drawn at quality 2 |\n|---|---|---|---|\n");
  for (const int enemies : {10, 30, 100, 200, 300}) {
    WriteCrowdLevel(folder, enemies);
    Driver driver({.session = {.extraContent = {folder}}}, std::cout);
    StartLevel(driver, kCrowdLevel);
    driver.Pass(10);
    const auto medianFrame = [&](double seconds) {
      driver.TakeFrameTimes();
      driver.Pass(seconds);
      return Percentile(driver.TakeFrameTimes(), 50);
    };
    const double unseen = medianFrame(5);
    driver.SetRendering(true);
    driver.Pass(kCrowdWarmUpSeconds);
    const double drawn = medianFrame(kCrowdDrawnSeconds);
    const auto inView = std::ranges::count_if(FindComponents<game::Enemy>(), [](const Ref<game::Enemy>& enemy) {
      const Ref<SkinnedMeshRenderer> figure = enemy->object->GetInChildren<SkinnedMeshRenderer>();
      return figure && figure->IsVisible();
    });
    Row(std::to_string(enemies), fmt::format("{} | {:.2f} ms | {:.1f} ms", inView, unseen, drawn));
  }
  fs::remove_all(folder);
}

}  // namespace

cpu_set_t AllowedProcessors() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) throw std::runtime_error("cannot read the processors");
  return allowed;
}

/// Keeps this process, and the threads it starts, to the first `cores` of the processors it may use.
void UseCores(int cores) {
  const cpu_set_t allowed = AllowedProcessors();
  if (cores > CPU_COUNT(&allowed)) {
    throw std::runtime_error(fmt::format("--cores {}: it may use only {} processors", cores, CPU_COUNT(&allowed)));
  }
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  for (int cpu = 0; CPU_COUNT(&chosen) < cores; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &chosen);
  }
  if (sched_setaffinity(0, sizeof chosen, &chosen) != 0) throw std::runtime_error("cannot keep to the processors");
}

int main(int argc, char** argv) {
  int level = kBusiestLevel;
  double seconds = 120;
  int cores = 0;
  CLI::App commandLine("Measures Pointman's speed and memory with the bot playing.", "pointman-benchmark");
  commandLine.add_option("--level", level, "The level to play")->capture_default_str();
  commandLine.add_option("--seconds", seconds, "How much of it is drawn, at each quality")
      ->check(CLI::Range(1, 900))
      ->capture_default_str();
  commandLine
      .add_option(
          "--cores", cores,
          "How many processors it may use, the software renderer's threads included; all it is allowed when not given")
      ->check(CLI::Range(1, 1024));
  CLI11_PARSE(commandLine, argc, argv);

  Log::SetConsoleLevel(Log::Level::Error);
  try {
    // Before the renderer starts its threads, which count the processors they may use.
    if (cores > 0) UseCores(cores);
    const cpu_set_t used = AllowedProcessors();
    fmt::print("On {} processors.\n\n", CPU_COUNT(&used));
    fmt::print("| Level {} | Measured |\n|---|---|\n", level);
    MeasureWaits(level);
    MeasurePlay(level, seconds);
    MeasureMemory(level);
    MeasureCrowds();
  } catch (const std::exception& error) {
    fmt::print(stderr, "pointman-benchmark: {}\n", error.what());
    return 1;
  }
}
