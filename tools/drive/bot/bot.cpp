/*
 * Plays a running level in short turns. In each turn Play surveys the world, lets the Scorekeeper
 * record it, hands the survey to the tactics and then lets a moment pass. The Scorekeeper counts
 * game events and takes the outcome from the result panel that opens, and Play returns its Result.
 * The loop ends on an outcome, after too long without progress, or when the allowed time is up. A
 * script step turns its words into options and prints the result.
 */
#include "drive/bot/bot.h"

#include <set>

#include "drive/bot/tactics.h"
#include "engine/ioc/context.h"
#include "game/core/screen/panel.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"

namespace drive::bot {

namespace {

// Seconds.
constexpr double kReactionTime = 0.1;
constexpr double kLongestLoad = 10;
constexpr double kStuckAfter = 60;

/// Listens to the level, and keeps the score.
class Scorekeeper : public Actor {
 public:
  Scorekeeper() {
    Hear(ScreenEvent::OpenPanel, [this](const std::shared_ptr<IPanelVo>& panel) {
      if (panel->Name == GameElement::SuccessScreen) result.outcome = Result::Outcome::Won;
      if (panel->Name == GameElement::FailScreen) result.outcome = Result::Outcome::Lost;
    });
    // From here on the level's time stands still and the bot no longer acts, but Play goes on
    // until a result panel gives the outcome.
    Hear(GamePlayEvent::LevelCompleted, [this] { isDecided = true; });
    Hear(GamePlayEvent::Failed, [this] { isDecided = true; });
    Hear(TrooperEvent::Killed, [this](const Event& death) { result.troopersLost += death.HasValue(); });
    // Unlike a grenade or an air strike, a shot is not progress, so firing without effect still
    // ends as stuck.
    Hear(TrooperEvent::Fire, [this] { ++result.shots; });
    Count(TrooperEvent::EnemyDied, result.kills);
    Count(TrooperEvent::ThrowGrenade, result.grenades);
    Count(GamePlayEvent::AirStrike, result.airStrikes);
    for (const EventKey key :
         {GamePlayEvent::ItemCollected, GamePlayEvent::DestroyedObject, GamePlayEvent::ShowQuestMessage}) {
      Hear(key, [this] { NoteProgress(); });
    }
  }

  /// Copies what the game forgets before the result screen opens. New ground counts as progress.
  void Observe(const Survey& survey) {
    constexpr float kSquare = 5;
    const Inject<IGameModel> game;
    // Keeping the highest value seen preserves the score if the game's own count drops back.
    result.medals = std::max(result.medals, static_cast<int>(game->MedalIndexList.size()));
    result.civiliansLost = std::max(result.civiliansLost, game->DeadCivilCount);
    result.stars = std::max(result.stars, game->StarCount);
    if (!isDecided) result.seconds = Time::Now() - _began;
    if (!survey.captain) return;
    // Squares are 5 wide: x 12 and z -3 fall in (2, -1). Only the first visit inserts, so pacing
    // to and fro is not progress.
    if (_visited.emplace(FloorToInt(survey.Here().x / kSquare), FloorToInt(survey.Here().z / kSquare)).second)
      NoteProgress();
  }

  void NoteProgress() { _progressAt = Time::RealNow(); }
  bool IsStuck() const { return Time::RealNow() - _progressAt > kStuckAfter; }

  Result result;
  bool isDecided = false;

 private:
  template <class F>
  void Hear(EventKey key, F handler) {
    Listen(Context::Root(), key, std::move(handler));
  }

  // The handler keeps references to the counter and to this object, so a Scorekeeper must stay
  // where it was built.
  void Count(EventKey key, int& counter) {
    Hear(key, [this, &counter] {
      ++counter;
      NoteProgress();
    });
  }

  // The level is timed in game time, but the wait for progress in real time, like the allowance in
  // Play.
  const double _began = Time::Now();
  double _progressAt = Time::RealNow();
  std::set<std::pair<int, int>> _visited;
};

void PlayStep(Driver& driver, const Arguments& words) {
  Options options;
  for (std::size_t i = 0; i < words.Count(); ++i) {
    // Only the first word can be a number: "play 30 unarmed trace" gives 30 seconds, no arms and a
    // trace.
    if (i == 0 && !std::isalpha(static_cast<unsigned char>(words[i][0]))) {
      options.seconds = words.Seconds(i);
    } else if (const std::size_t choice = words.Choice(i, {"unarmed", "grenades", "trace"}); choice == 2) {
      options.trace = true;
    } else {
      options.arms = choice == 0 ? Arms::None : Arms::Grenades;
    }
  }
  const Result result = Play(driver, options);
  // Only being stuck fails the script; a lost or unfinished level is just printed.
  if (result.outcome == Result::Outcome::Stuck) throw StepError(result.Line());
  driver.out << result.Line() << '\n';
}

const Step kPlay{"play [S] [HOW...]", "a bot plays the level by touch; HOW is unarmed, grenades or trace", PlayStep};

}  // namespace

std::string Result::Line() const {
  // In the order of Outcome, whose value is the index; change both together.
  constexpr std::array kWords{"won", "lost", "stuck", "unfinished"};
  std::string line = fmt::format(
      "{} time={:.1f} lost={} stars={} medals={} kills={} civilians={} shots={} grenades={} strikes={} skills={}",
      kWords.at(static_cast<std::size_t>(outcome)), seconds, troopersLost, stars, medals, kills, civiliansLost, shots,
      grenades, airStrikes, skills);
  if (outcome != Outcome::Won) line += fmt::format("; it was trying to {}", intention);
  return line;
}

Result Play(Driver& driver, const Options& options) {
  if (!driver.PassUntil([] { return bool(FindComponent<QuestManager>()); }, kLongestLoad)) {
    throw StepError("no level is running");
  }

  Hands hands(driver);
  Tactics tactics(hands, options.arms, Inject<IMissionModel>()->CurrentLevel);
  Scorekeeper score;
  Result& result = score.result;
  result.intention = "wait for the squad to land";

  for (const double end = Time::RealNow() + options.seconds; Time::RealNow() < end;) {
    Survey survey = Survey::Take();
    // Observed before the outcome is checked, so the last look still reaches the result.
    score.Observe(survey);
    if (result.outcome != Result::Outcome::Unfinished) break;
    if (score.IsStuck()) {
      result.outcome = Result::Outcome::Stuck;
      break;
    }

    if (!score.isDecided && !hands.DismissOverlay() && survey.captain && survey.takesOrders) {
      // Read now, because the survey is moved into Act below.
      const Vec3 here = survey.Here();
      const float health = survey.WorstHealth();
      tactics.Act(std::move(survey));
      // Standing guard moves nothing forward, so without this a long watch would count as stuck.
      if (tactics.IsOnGuard()) score.NoteProgress();
      std::string intention = fmt::format("{}, from ({:.0f}, {:.0f})", tactics.Intention(), here.x, here.z);
      // Compares only the text before the first " (", so a change of position alone prints
      // nothing: "hide, from (3, 4)" and "hide, from (5, 4)" both shorten to "hide, from".
      if (options.trace &&
          intention.substr(0, intention.find(" (")) != result.intention.substr(0, result.intention.find(" ("))) {
        driver.out << fmt::format("{:6.1f} health {:3.0f}%  {}\n", result.seconds, health * 100, intention);
      }
      result.intention = std::move(intention);
    }
    driver.Pass(kReactionTime);
  }
  result.skills = hands.SkillsUsed();
  return result;
}

}  // namespace drive::bot
