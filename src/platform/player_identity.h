#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The player's account at the platform's games service, with its achievements and leaderboards. Every callback comes on
// the main thread, after the call that asked for it has returned. A picture is the bytes of its file, or empty.

namespace platform {

enum class SignInStatus { Success, InternalError, Canceled };

class IPlayerIdentity {
 public:
  virtual ~IPlayerIdentity() = default;

  /// Comes before any sign-in.
  virtual void Activate() = 0;
  /// Succeeds only when it needs no word from the player.
  virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
  /// May show the service's sign-in screen.
  virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> done) = 0;
  virtual bool IsAuthenticated() const = 0;

  // Empty while nobody is signed in; the address also for a player without a picture.
  virtual std::string DisplayName() const = 0;
  virtual std::string PlayerId() const = 0;
  virtual std::string ImageUrl() const = 0;
};

/// How one of the service's own screens ended.
enum class ScreenStatus { Valid, UserClosedUI, NotAuthorized, InternalError };

struct AchievementDescription {
  std::string id;
  std::string title;
  std::string unachievedDescription;
  int points = 0;
  bool hidden = false;
  std::string picture;
};

struct AchievementProgress {
  std::string id;
  double percentCompleted = 0;
  bool hidden = false;
  std::int64_t lastReportedAt = 0;  ///< Unix seconds.
};

class IAchievements {
 public:
  virtual ~IAchievements() = default;

  virtual void LoadDescriptions(std::function<void(std::vector<AchievementDescription>)> done) = 0;
  virtual void LoadProgress(std::function<void(std::vector<AchievementProgress>)> done) = 0;
  /// 0 reveals the achievement and 100 unlocks it.
  virtual void ReportProgress(const std::string& id, double percent, std::function<void(bool accepted)> done) = 0;
  virtual void Increment(const std::string& id, int steps, std::function<void(bool accepted)> done) = 0;
  virtual void ShowAchievements(std::function<void(ScreenStatus)> closed) = 0;
};

enum class Presence { Online, Away, Busy, Offline, Playing };

struct UserProfile {
  std::string id;
  std::string name;
  std::string picture;
  bool isFriend = false;
  Presence presence = Presence::Online;
};

struct Score {
  std::string userId;
  int rank = 0;
  std::string formattedValue;
  std::int64_t date = 0;  ///< Unix seconds.
};

struct ScorePage {
  std::vector<Score> scores;
  std::string previousPageToken;
  std::string nextPageToken;
};

class ILeaderboards {
 public:
  /// Gets nothing when the answer is not valid.
  using PageReader = std::function<void(std::optional<ScorePage>)>;

  virtual ~ILeaderboards() = default;

  /// The public scores of all time, centred on the player.
  virtual void LoadScores(const std::string& boardId, int rows, PageReader done) = 0;
  virtual void LoadMoreScores(const std::string& pageToken, int rows, PageReader done) = 0;
  virtual void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<UserProfile>)> done) = 0;
  virtual void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool accepted)> done) = 0;
  /// The list of boards for an empty id.
  virtual void ShowLeaderboard(const std::string& boardId) = 0;
};

}  // namespace platform
