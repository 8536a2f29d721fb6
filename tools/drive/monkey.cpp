#include <fmt/ranges.h>

#include <set>

#include "drive/bot/hands.h"
#include "drive/bot/survey.h"
#include "drive/bot/tactics.h"
#include "drive/driver.h"
#include "drive/level_steps.h"
#include "engine/ui/inspect.h"
#include "game/core/names/names.h"
#include "game/core/screen/screen_manager.h"
#include "game/model/missions/mission_model.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"

namespace drive {
namespace {

using namespace game;

/// Real seconds for which nothing may take a press, and for which game time may stand still, before it is a hang.
constexpr double kLongestDeadInput = 45;
constexpr double kLongestStandstill = 180;
/// Real seconds of one visit, in the lobby or in a level. A level that ends sooner gives way to the lobby.
constexpr float kShortestLobbyVisit = 3;
constexpr float kLongestLobbyVisit = 20;
constexpr float kShortestLevelVisit = 60;
constexpr float kLongestLevelVisit = 300;
/// In a level, the share of turns in which the bot plays rather than the monkey.
constexpr float kBotShare = 0.6f;
constexpr double kBotReaction = 0.1;

/// Plays at random, and fails when the game logs an error or stops answering. It visits the lobby and levels of
/// every land in turn, and spends most of its time in levels, where the bot's moves are mixed with its own.
class Monkey {
 public:
  explicit Monkey(Driver& driver)
      : _driver(driver),
        _dice(Engine::Current().Options().seed * 1'000'003 + static_cast<std::uint64_t>(Time::FrameCount())),
        _errorsBefore(driver.Errors()) {}

  void Play(double seconds) {
    const double began = Time::Now();
    for (const double end = Time::RealNow() + seconds; Time::RealNow() < end;) {
      if (IsInLevel()) {
        PlayLevel(std::min(end, Time::RealNow() + _dice.Range(kShortestLevelVisit, kLongestLevelVisit)));
      } else {
        FoolAround(std::min(end, Time::RealNow() + _dice.Range(kShortestLobbyVisit, kLongestLobbyVisit)));
      }
      // From the lobby, or on from a level that has lasted long enough.
      if (Time::RealNow() < end) EnterLevel();
    }
    SetNetwork(true);
    const double total = Time::Now() - began;
    _driver.out << fmt::format(
        "monkey: {:.0f} s of game time, {:.0f} s in levels ({:.0f}%), {} levels entered in "
        "lands {}\n",
        total, _inLevels, total > 0 ? 100 * _inLevels / total : 0, _levelsEntered, fmt::join(_landsVisited, ","));
  }

 private:
  static bool IsInLevel() { return bool(FindComponent<QuestManager>()); }

  /// Random presses until the time is up or a level has begun.
  void FoolAround(double until) {
    while (Time::RealNow() < until && !IsInLevel()) Turn();
  }

  /// Once the level is decided, the monkey alone finds its way on, to the lobby or to another try.
  void PlayLevel(double until) {
    bot::Hands hands(_driver);
    bot::Tactics tactics(hands, bot::Arms::All, Inject<IMissionModel>()->CurrentLevel);
    while (Time::RealNow() < until && IsInLevel()) {
      if (Chance(kBotShare)) {
        bot::Survey survey = bot::Survey::Take();
        const bool decided = IsPanelOpen(GameElement::SuccessScreen) || IsPanelOpen(GameElement::FailScreen);
        if (!decided && !hands.DismissOverlay() && survey.captain && survey.takesOrders) tactics.Act(std::move(survey));
        Pass(kBotReaction);
        Check(false);
      } else {
        Turn();
      }
    }
  }

  /// A level of the next land in turn, so that every land gets its share.
  void EnterLevel() {
    for (const auto* busy : {BaseGameElement::LoadingScreen, "AlertPanel", "TestAd"}) {
      if (IsPanelOpen(busy)) return;
    }
    SetNetwork(true);
    const auto& missions = Inject<IMissionModel>()->List();
    if (missions.empty()) return;
    const auto& land = missions[_nextLand++ % missions.size()];
    if (land->Levels.empty()) return;
    const auto level = _dice.Pick(land->Levels);
    StartLevel(_driver, level->Id);
    ++_levelsEntered;
    _landsVisited.insert(land->MetaIndex);
  }

  /// One gesture, and a wait.
  void Turn() {
    const std::vector<Vec2> buttons = Buttons();
    Check(!buttons.empty());
    Act(buttons);
    // Mostly impatient, so that presses land while panels open and scenes load.
    Pass(Chance(0.1f) ? _dice.Range(1.f, 4.f) : _dice.Range(0.f, 0.4f));
    if (!_online && Chance(0.2f)) SetNetwork(true);
  }

  void Pass(double seconds) {
    const double before = Time::Now();
    const bool inLevel = IsInLevel();
    _driver.Pass(seconds);
    if (inLevel && IsInLevel()) _inLevels += Time::Now() - before;
  }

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
  // For the summary. Game time.
  double _inLevels = 0;
  int _levelsEntered = 0;
  std::size_t _nextLand = 0;
  std::set<int> _landsVisited;
};

const Step kMonkey("monkey S",
                   "random taps, drags, back presses, network drops and ad outcomes, in the lobby and in levels of "
                   "every land, mixed with the bot's moves there",
                   [](Driver& driver, const Arguments& words) { Monkey(driver).Play(words.Seconds(0)); });

}  // namespace
}  // namespace drive
