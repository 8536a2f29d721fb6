#pragma once

#include <filesystem>
#include <map>

#include "platform/clock.h"
#include "platform/desktop/stand_ins/outside.h"
#include "platform/player_identity.h"

namespace platform {

/// A games service with one test player. The first manual sign-in waits until it is answered; once one has succeeded,
/// silent ones do too, also at later launches. Achievements and scores last for the run.
class IdentityStandIn : public IPlayerIdentity, public IAchievements, public ILeaderboards {
 public:
  /// `consentFile` exists once the player has agreed to sign in.
  IdentityStandIn(Outside& outside, const IClock& clock, std::filesystem::path consentFile);

  bool IsOnScreen() const { return _signIn != nullptr; }
  /// Closes the sign-in screen that way. Does nothing when it is closed.
  void End(SignInStatus status);

  /// What the service knows, by id. A report of an unknown id adds it.
  std::map<std::string, AchievementProgress> progress;

  void Activate() override {}
  void Authenticate(std::function<void(SignInStatus)> done) override;
  void ManuallyAuthenticate(std::function<void(SignInStatus)> done) override;
  bool IsAuthenticated() const override { return _authenticated; }
  std::string DisplayName() const override;
  std::string PlayerId() const override;
  std::string ImageUrl() const override { return {}; }

  void LoadDescriptions(std::function<void(std::vector<AchievementDescription>)> done) override;
  void LoadProgress(std::function<void(std::vector<AchievementProgress>)> done) override;
  void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override;
  void Increment(const std::string& id, int steps, std::function<void(bool)> done) override;
  void ShowAchievements(std::function<void(ScreenStatus)> closed) override;

  void LoadScores(const std::string& boardId, int rows, PageReader done) override;
  void LoadMoreScores(const std::string& pageToken, int rows, PageReader done) override;
  void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<UserProfile>)> done) override;
  void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) override;
  void ShowLeaderboard(const std::string& boardId) override;

 private:
  struct Best {
    std::int64_t score;
    std::int64_t date;
  };

  bool IsServing() const { return _authenticated && _outside.online; }
  bool HasConsent() const;
  void Conclude(SignInStatus status, std::function<void(SignInStatus)> done);

  Outside& _outside;
  const IClock& _clock;
  std::filesystem::path _consentFile;
  std::function<void(SignInStatus)> _signIn;
  bool _authenticated = false;
  std::map<std::string, Best> _bestScores;
};

}  // namespace platform
