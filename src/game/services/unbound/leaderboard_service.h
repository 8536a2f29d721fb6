#pragma once

#include <map>
#include <optional>

#include "engine/render/texture.h"
#include "game/services/achievements/google_play_service.h"
#include "platform/player_identity.h"

namespace game {

enum class LeaderboardEvent { DataReady };

struct LeaderboardVo {
  int Index = 0;  ///< The rank.
  std::string Username;
  std::string Point;  ///< The score, formatted.
  std::shared_ptr<Texture> Image;
  bool IsFriend = false;
  platform::Presence State = platform::Presence::Online;
  std::int64_t Date = 0;  ///< Unix seconds.
};

class ILeaderboardService {
 public:
  virtual ~ILeaderboardService() = default;

  /// Starts List afresh, with the page around the player.
  virtual void LoadBoardDataById(const std::string& boardId) = 0;
  /// Adds the page above or below the one loaded last.
  virtual void LoadMore(bool up) = 0;
  virtual void ShowBoardList() = 0;
  virtual void ShowBoardList(const std::string& boardid) = 0;
  virtual void ShowBoardById(const std::string& boardId) = 0;
  virtual void PostScore(int score, const std::string& boardId) = 0;
  virtual void Clear() = 0;

  int ItemCount = 100;  ///< Rows on a page.
  std::optional<std::vector<LeaderboardVo>> List;
};

class GooglePlayLeaderboardService : public GooglePlayService, public ILeaderboardService {
 public:
  void LoadBoardDataById(const std::string& boardId) override;
  void LoadMore(bool up) override;
  void ShowBoardList() override { ShowBoardById({}); }
  void ShowBoardList(const std::string& boardid) override { ShowBoardById(boardid); }
  void ShowBoardById(const std::string& boardId) override;
  void PostScore(int score, const std::string& boardId) override;
  void Clear() override;

 private:
  void KeepClient() override;
  /// The client kept at the sign-in; null and a warning when there is none.
  platform::ILeaderboards* Client() const;
  void OnScores(std::optional<platform::ScorePage> page);
  void OnUsers(const std::vector<platform::UserProfile>& users);

  std::shared_ptr<platform::ILeaderboards> _client;
  std::optional<platform::ScorePage> _lastPage;
  std::map<std::string, platform::Score> _scores;  ///< By user id.
  std::optional<int> _score;                       ///< The last one posted.
};

/// Makes its rows up.
class DummyLeaderboardService : public GooglePlayService, public ILeaderboardService {
 public:
  void LoadBoardDataById(const std::string& boardId) override;
  void LoadMore(bool up) override;
  void ShowBoardList() override;
  void ShowBoardList(const std::string&) override { ShowBoardList(); }
  void ShowBoardById(const std::string& boardId) override;
  void PostScore(int score, const std::string& boardId) override;
  void Clear() override { List.reset(); }
};

}  // namespace game
