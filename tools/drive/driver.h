#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/prelude.h"

namespace engine {
struct Texture;
}

namespace drive {

using namespace engine;

/// A step could not be done; the message says why.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DriverOptions {
  app::SessionOptions session;
  /// Draws every frame, not only for a picture.
  bool render = false;
};

/// Runs the real game on the virtual clock, as fast as it can, with input that takes the path a finger takes.
class Driver {
 public:
  static constexpr double kFrame = 1.0 / 30;

  /// What the steps print goes to `out`.
  Driver(DriverOptions options, std::ostream& out);
  ~Driver();

  /// One step a line; "#" starts a comment. Throws StepError, with the line's number, at the first that fails.
  void Run(std::istream& script);

  void Frame();
  /// In real seconds, like every time here.
  void Pass(double seconds);
  /// False when the time ran out first.
  bool PassUntil(const std::function<bool()>& condition, double seconds);

  // Each returns once the game has seen the whole gesture. Points are pixels from the bottom left.
  void Tap(Vec2 point) { Hold(point, 0); }
  void Hold(Vec2 point, double seconds);
  void Drag(Vec2 from, Vec2 to);
  void Back();

  /// The active objects that a name means: "Close" or, to say which, "SettingsScreen/Close". "(Clone)" is left out.
  static std::vector<Ref<Object>> Named(std::string_view name);
  /// Where a finger reaches the widget or scene object of that name now; nothing while it is hidden or covered.
  static std::optional<Vec2> Reach(std::string_view name);
  /// "X,Y", or a name, which gets a few seconds to come within reach. Throws StepError.
  Vec2 Locate(const std::string& target);
  /// From the bottom up.
  static std::vector<std::string> PanelNames();

  /// Whether every frame is drawn from now on.
  void SetRendering(bool render) { _render = render; }
  /// Draws the world as it is now.
  Texture Picture();

  /// Error lines logged so far.
  int Errors() const { return _errors; }
  /// The milliseconds that each frame since the last call took.
  std::vector<double> TakeFrameTimes() { return std::exchange(_frameTimes, {}); }

  std::ostream& out;

 private:
  struct Display;

  void Draw();

  int _errors = 0;
  Log::Tap _logTap;
  bool _render;
  std::vector<double> _frameTimes;
  std::unique_ptr<Display> _display;

 public:
  /// Last, so that it is made once the log is watched, and ends while there is still a display.
  app::Session session;
};

/// The words after a step's name.
class Arguments {
 public:
  Arguments(std::vector<std::string> words, std::string rest) : rest(std::move(rest)), _words(std::move(words)) {}

  std::size_t Count() const { return _words.size(); }
  const std::string& operator[](std::size_t index) const { return _words.at(index); }
  /// Each throws StepError for a word that is something else.
  double Number(std::size_t index) const;
  double Seconds(std::size_t index, double fallback = 0) const;
  /// Which of the choices the word is.
  std::size_t Choice(std::size_t index, std::initializer_list<std::string_view> choices) const;

  /// All of them as they were written.
  const std::string rest;

 private:
  std::vector<std::string> _words;
};

/// In MiB, a line of the kernel's account of this process, such as "VmRSS:"; 0 where there is none.
double Memory(std::string_view field);

/// Defining one, at namespace scope, adds a step to the scripts.
struct Step {
  using Run = void (*)(Driver&, const Arguments&);

  /// `usage` is the name and its arguments, as in "until NAME [S]"; a last one that ends in "..." takes any number.
  Step(std::string_view usage, std::string_view help, Run run);

  /// A line for each step.
  static std::string Help();

  std::string_view usage;
  std::string_view help;
  Run run;
};

}  // namespace drive
