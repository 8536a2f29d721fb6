/*
 * Plays a sign-in service with one test player, achievements and leaderboards. Signing in succeeds
 * at once if the consent file exists. Otherwise ManuallyAuthenticate holds the callback in
 * _signIn, which stands for the sign-in screen, until End gives the player's choice. Progress and
 * best scores are kept in memory, so of all this the consent alone outlasts the run. Answers are
 * worked out at the call and delivered through Outside's Later.
 */
#include "platform/desktop/stand_ins/identity_stand_in.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/files.h"
#include "platform/log.h"

namespace platform {
namespace {

constexpr const char* kPlayerId = "test-player";
constexpr const char* kPlayerName = "Test Player";
constexpr double kPercentPerStep = 10;
constexpr int kPointsPerAchievement = 10;

}  // namespace

IdentityStandIn::IdentityStandIn(Outside& outside, const IClock& clock, std::filesystem::path consentFile)
    : _outside(outside), _clock(clock), _consentFile(std::move(consentFile)) {}

bool IdentityStandIn::HasConsent() const {
  // A file that cannot be looked up counts as no consent.
  std::error_code ignored;
  return std::filesystem::exists(_consentFile, ignored);
}

void IdentityStandIn::Conclude(SignInStatus status, std::function<void(SignInStatus)> done) {
  // Offline outranks whatever the caller decided.
  if (!_outside.online) status = SignInStatus::InternalError;
  _outside.Later([this, status, done] {
    // Set just before the callback, so the callback already sees the player's name and id. A later
    // failure does not sign the player out.
    _authenticated = _authenticated || status == SignInStatus::Success;
    done(status);
  });
}

void IdentityStandIn::Authenticate(std::function<void(SignInStatus)> done) {
  Conclude(HasConsent() ? SignInStatus::Success : SignInStatus::Canceled, std::move(done));
}

void IdentityStandIn::ManuallyAuthenticate(std::function<void(SignInStatus)> done) {
  // The screen opens only if there is something to ask and nobody is being asked. A second request
  // while it is open is answered at once, so the first one's callback is not overwritten.
  if (HasConsent() || !_outside.online || IsOnScreen()) return Authenticate(std::move(done));
  _signIn = std::move(done);
}

void IdentityStandIn::End(SignInStatus status) {
  if (!IsOnScreen()) return;
  // Emptying _signIn closes the screen, so a second End does nothing and the callback is passed on
  // once.
  Conclude(status, std::exchange(_signIn, nullptr));
  try {
    // The file's existence is the whole message, so its content is empty.
    if (status == SignInStatus::Success) ReplaceFile(_consentFile, {});
  } catch (const std::system_error& error) {
    Log::Warning("The test sign-in will not outlast this run: {}", error.what());
  }
}

std::string IdentityStandIn::DisplayName() const { return _authenticated ? kPlayerName : ""; }
std::string IdentityStandIn::PlayerId() const { return _authenticated ? kPlayerId : ""; }

void IdentityStandIn::LoadDescriptions(std::function<void(std::vector<AchievementDescription>)> done) {
  std::vector<AchievementDescription> descriptions;
  // Known achievements are those in `progress`, and the id also serves as the title.
  for (const auto& [id, known] : progress) {
    descriptions.push_back({id, id, "A test achievement", kPointsPerAchievement, known.hidden});
  }
  _outside.Later([done, descriptions] { done(descriptions); });
}

void IdentityStandIn::LoadProgress(std::function<void(std::vector<AchievementProgress>)> done) {
  std::vector<AchievementProgress> all;
  for (const auto& [id, known] : progress) all.push_back(known);
  _outside.Later([done, all] { done(all); });
}

void IdentityStandIn::ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
  if (IsServing()) {
    AchievementProgress& known = progress[id];
    // Progress never falls and stops at 100: with 40 stored, a report of 30 leaves 40 and one of
    // 250 gives 100. The stored value must not exceed 100, since a clamp needs its lower bound
    // below its upper one.
    known = {id, std::clamp(percent, known.percentCompleted, 100.0), false, _clock.UnixSeconds()};
  }
  _outside.Later([done, accepted = IsServing()] { done(accepted); });
}

void IdentityStandIn::Increment(const std::string& id, int steps, std::function<void(bool)> done) {
  // Asks before using [], which would add an empty entry even when the report is then refused.
  // From 20, three steps report 20 + 3 * 10 = 50.
  const double before = progress.contains(id) ? progress[id].percentCompleted : 0;
  ReportProgress(id, before + steps * kPercentPerStep, std::move(done));
}

void IdentityStandIn::ShowAchievements(std::function<void(ScreenStatus)> closed) {
  // The log takes the place of a screen, so it counts as closed by the player straight away.
  for (const auto& [id, known] : progress) Log::Info("Test achievement {}: {}%", id, known.percentCompleted);
  _outside.Later(
      [closed, shown = IsServing()] { closed(shown ? ScreenStatus::UserClosedUI : ScreenStatus::NotAuthorized); });
}

void IdentityStandIn::LoadScores(const std::string& boardId, int, PageReader done) {
  std::optional<ScorePage> page;
  // No page means that the service refused. A page without scores means that the board has none
  // yet.
  if (IsServing()) page.emplace();
  if (const auto best = _bestScores.find(boardId); page && best != _bestScores.end()) {
    page->scores.push_back({kPlayerId, 1, std::to_string(best->second.score), best->second.date});
  }
  _outside.Later([done, page] { done(page); });
}

// With one player, every page but the first is empty.
void IdentityStandIn::LoadMoreScores(const std::string&, int rows, PageReader done) {
  // An empty board id finds no score, because ReportScore does not accept one.
  LoadScores({}, rows, std::move(done));
}

void IdentityStandIn::LoadUsers(const std::vector<std::string>& ids,
                                std::function<void(std::vector<UserProfile>)> done) {
  std::vector<UserProfile> users;
  // Tests for presence, so an id that is asked for twice still gives one profile.
  if (std::ranges::count(ids, kPlayerId) > 0) users.push_back({kPlayerId, kPlayerName});
  _outside.Later([done, users] { done(users); });
}

void IdentityStandIn::ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) {
  const bool accepted = IsServing() && !boardId.empty();
  // Only a higher score replaces the best and its date. With 500 stored, 300 is still accepted but
  // changes nothing.
  if (accepted && (!_bestScores.contains(boardId) || score > _bestScores[boardId].score)) {
    _bestScores[boardId] = {score, _clock.UnixSeconds()};
  }
  _outside.Later([done, accepted] { done(accepted); });
}

void IdentityStandIn::ShowLeaderboard(const std::string& boardId) {
  // An empty board id lists all the boards.
  for (const auto& [id, best] : _bestScores) {
    if (boardId.empty() || id == boardId) Log::Info("Test leaderboard {}: {} has {}", id, kPlayerName, best.score);
  }
}

}  // namespace platform
