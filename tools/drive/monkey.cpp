#include <fmt/ranges.h>

#include "drive/driver.h"
#include "engine/ui/inspect.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"

namespace drive {
namespace {

/// Real seconds for which nothing may take a press, and for which game time may stand still, before it is a hang.
constexpr double kLongestDeadInput = 45;
constexpr double kLongestStandstill = 180;

/// Plays at random, and fails when the game logs an error or stops answering.
class Monkey {
 public:
  explicit Monkey(Driver& driver)
      : _driver(driver),
        _dice(Engine::Current().Options().seed * 1'000'003 + static_cast<std::uint64_t>(Time::FrameCount())),
        _errorsBefore(driver.Errors()) {}

  void Play(double seconds) {
    for (const double end = Time::RealNow() + seconds; Time::RealNow() < end;) {
      const std::vector<Vec2> buttons = Buttons();
      Check(!buttons.empty());
      Act(buttons);
      // Mostly impatient, so that presses land while panels open and scenes load.
      _driver.Pass(Chance(0.1f) ? _dice.Range(1.f, 4.f) : _dice.Range(0.f, 0.4f));
      if (!_online && Chance(0.2f)) SetNetwork(true);
    }
    SetNetwork(true);
  }

 private:
  static std::vector<Vec2> Buttons() {
    std::vector<Vec2> points;
    for (const WidgetInfo& widget : VisibleWidgets()) {
      if (const auto point = widget.pressable ? PressPoint(*widget.object) : std::nullopt) points.push_back(*point);
    }
    return points;
  }

  void Act(const std::vector<Vec2>& buttons) {
    const Vec2 point = !buttons.empty() && Chance(0.5f) ? _dice.Pick(buttons) : Anywhere();
    const int roll = _dice.Range(0, 100);
    if (roll < 70) {
      _driver.Tap(point);
    } else if (roll < 76) {
      _driver.Hold(point, _dice.Range(0.2f, 1.5f));
    } else if (roll < 90) {
      _driver.Drag(point, Anywhere());
    } else if (roll < 95) {
      _driver.Back();
    } else if (roll < 99) {
      const auto outcomes = EnumValues<platform::AdStandIn::Outcome>();
      _driver.session.host.Ads().End(_dice.Pick(outcomes));
    } else {
      SetNetwork(false);
    }
  }

  void Check(bool takesInput) {
    const double now = Time::RealNow();
    if (takesInput) _lastTookInput = now;
    if (Time::Scale() > 0) _lastRan = now;
    if (_driver.Errors() > _errorsBefore) Fail("an error was logged");
    if (now - _lastTookInput > kLongestDeadInput) Fail("nothing takes a press any more");
    if (now - _lastRan > kLongestStandstill) Fail("time stands still for good");
  }

  [[noreturn]] static void Fail(std::string_view why) {
    throw StepError(
        fmt::format("at {:.1f} s {} (open panels: {})", Time::RealNow(), why, fmt::join(Driver::PanelNames(), ", ")));
  }

  void SetNetwork(bool on) { _driver.session.host.SetNetwork(_online = on); }
  bool Chance(float probability) { return _dice.Value() < probability; }
  Vec2 Anywhere() { return Vec2{_dice.Value(), _dice.Value()} * Vec2(Screen::Size()); }

  Driver& _driver;
  RandomGenerator _dice;
  const int _errorsBefore;
  bool _online = true;
  double _lastTookInput = Time::RealNow();
  double _lastRan = Time::RealNow();
};

const Step kMonkey("monkey S", "random taps, drags, back presses, network drops and ad outcomes",
                   [](Driver& driver, const Arguments& words) { Monkey(driver).Play(words.Seconds(0)); });

}  // namespace
}  // namespace drive
