// The steps that know nothing of the game: time, input, the world outside, and looking.

#include <fmt/ostream.h>
#include <fmt/ranges.h>

#include <fstream>

#include "drive/driver.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/inspect.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"

namespace drive {
namespace {

void Until(Driver& driver, const Arguments& arguments) {
  constexpr double kDefaultSeconds = 30;
  // The name is looked up anew at each check, so an object that is created during the wait is
  // found too.
  if (driver.PassUntil([&] { return !Driver::Named(arguments[0]).empty(); }, arguments.Seconds(1, kDefaultSeconds)))
    return;
  throw StepError(fmt::format("it did not appear (open panels: {})", fmt::join(Driver::PanelNames(), ", ")));
}

void PrintTree(Driver& driver, const Arguments&) {
  for (const WidgetInfo& widget : VisibleWidgets()) {
    const glm::ivec2 corner = glm::round(widget.screenRect.min), size = glm::round(widget.screenRect.Size());
    // The width of the empty first field is the indentation, two spaces for each level of depth.
    // Dump writes the text as JSON, so a line break in it cannot split the widget's line.
    fmt::print(driver.out, "{:{}}{} {},{} {}x{}{}{}{}\n", "", widget.depth * 2, widget.object->name, corner.x, corner.y,
               size.x, size.y, widget.text.empty() ? "" : " " + Data(widget.text).Dump(),
               widget.pressable ? " pressable" : "", widget.overflows ? " OVERFLOWS" : "");
  }
}

// To three decimals: 16.66667 becomes 16.667.
double Rounded(double value) { return std::round(value * 1000) / 1000; }

void PrintState(Driver& driver, const Arguments&) {
  std::vector<double> times = driver.TakeFrameTimes();
  std::sort(times.begin(), times.end());
  // Needs the times sorted. Of 200 frames the median is the one at index 100 and p99 the one at
  // 198. The percentage must stay below 100, or the index would be past the end; without any
  // frames the answer is 0.
  const auto percentile = [&](std::size_t percent) {
    return times.empty() ? 0 : Rounded(times[times.size() * percent / 100]);
  };
  const std::vector<std::string> panels = Driver::PanelNames();
  const std::vector<Ref<Scene>> scenes = LoadedScenes();

  // The scene is the one loaded last. The hash is written as a string of hexadecimal digits
  // because many JSON readers would round so large a number.
  const Data state = Data::Map{
      {"time", Rounded(Time::RealNow())},
      {"scene", scenes.empty() ? "" : scenes.back()->name},
      {"panels", Data::List(panels.begin(), panels.end())},
      {"timeScale", Time::Scale()},
      {"errors", driver.Errors()},
      {"hash", fmt::format("{:016x}", WorldHash())},
      {"frameMs", Data::Map{{"median", percentile(50)}, {"p99", percentile(99)}}},
      {"memoryMiB", Data::Map{{"resident", Rounded(Memory("VmRSS:"))}, {"peak", Rounded(Memory("VmHWM:"))}}},
  };
  driver.out << state.Dump() << '\n';
}

// Constructing these registers them by address, so they have to live as long as the program. The
// clock takes a Number where the others take Seconds, because Seconds refuses to go below zero.
const Step kSteps[] = {
    {"wait S", "lets S seconds pass", [](Driver& driver, const Arguments& words) { driver.Pass(words.Seconds(0)); }},
    {"until NAME [S]", "waits for a panel or active object of that name", Until},
    {"tap T", "T is a name, Panel/Name, or X,Y in pixels from the bottom left",
     [](Driver& driver, const Arguments& words) { driver.Tap(driver.Locate(words[0])); }},
    {"hold T S", "presses for S seconds",
     [](Driver& driver, const Arguments& words) { driver.Hold(driver.Locate(words[0]), words.Seconds(1)); }},
    {"drag T T", "drags from the one to the other",
     [](Driver& driver, const Arguments& words) {
       // Both ends are located before the press, so whatever the drag itself moves does not shift
       // its target.
       const Vec2 from = driver.Locate(words[0]);
       driver.Drag(from, driver.Locate(words[1]));
     }},
    {"back", "presses the back key", [](Driver& driver, const Arguments&) { driver.Back(); }},
    {"type TEXT...", "types the rest of the line",
     [](Driver& driver, const Arguments& words) {
       // Takes the rest of the line and not the words, which keeps repeated spaces. The frame
       // after it lets the game read the text before the next step.
       InputFeed::Type(words.rest);
       driver.Frame();
     }},
    {"net on|off", "connects or cuts the network",
     [](Driver& driver, const Arguments& words) {
       // The choices are listed with "off" first, so that index 1 means connected.
       driver.session.host.SetNetwork(words.Choice(0, {"off", "on"}) == 1);
     }},
    {"ad reward|skip|fail", "ends the ad on screen that way, or else the next one",
     [](Driver& driver, const Arguments& words) {
       using enum platform::AdStandIn::Outcome;
       // In the same order as the words given to Choice below; the two lists must change together.
       constexpr std::array kOutcomes{Watched, Skipped, Failed};
       driver.session.host.Ads().End(kOutcomes[words.Choice(0, {"reward", "skip", "fail"})]);
     }},
    {"clock +S", "moves the calendar by S seconds, forward or back",
     [](Driver& driver, const Arguments& words) { driver.session.host.virtualClock->Advance(words.Number(0)); }},
    {"shot FILE", "saves the picture as a PNG",
     [](Driver& driver, const Arguments& words) { SavePng(driver.Picture(), words[0]); }},
    {"tree", "lists the visible widgets with their rectangles and texts", PrintTree},
    {"state", "prints one JSON line about the run", PrintState},
};

}  // namespace

// The field is given with its colon, as in "VmRSS:". The kernel counts in units of 1024 bytes, so
// a line with 51200 kB gives 50 MiB. Where the file or the field does not exist, the result is 0.
double Memory(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The blanks before the number are skipped by stod, which also stops at the unit behind it.
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

}  // namespace drive
