/*
 * Loads leaderboard rows in two steps, scores first and then the profiles of the users who hold
 * them, and joins the two by user id. List doubles as the sign that a board is open: loading
 * creates it, Clear unsets it, and the callbacks stop when it is gone. The dummy makes up its rows
 * under the same rule. DataReady goes out at the end of a load.
 */
#include "game/services/unbound/leaderboard_service.h"

#include "game/services/unbound/friends_service.h"
#include "platform/host.h"

namespace game {
namespace {

constexpr int kDummyRows = 10;

void WarnNoBoard() { Log::Warning("No board loaded. First LoadBoardDataById to load more."); }

}  // namespace

// Shares ownership of the client, so it stays alive at least until Clear lets go.
void GooglePlayLeaderboardService::KeepClient() { _client = Host().leaderboards; }

platform::ILeaderboards* GooglePlayLeaderboardService::Client() const {
  if (!_client) WarnNotConnected();
  return _client.get();
}

void GooglePlayLeaderboardService::LoadBoardDataById(const std::string& boardId) {
  if (!CheckConnected(SignIn::Ask)) return;
  platform::ILeaderboards* client = Client();
  if (!client) return;
  // An empty list, unlike an unset one, lets the answers in.
  List.emplace();
  client->LoadScores(boardId, ItemCount, Callback([this](auto page) { OnScores(std::move(page)); }));
}

void GooglePlayLeaderboardService::LoadMore(bool up) {
  if (!CheckConnected(SignIn::Leave)) return;
  platform::ILeaderboards* client = Client();
  if (!client) return;
  if (!_lastPage) return WarnNoBoard();
  // The tokens come from the page received last, so paging goes on from there in either direction.
  const std::string& token = up ? _lastPage->previousPageToken : _lastPage->nextPageToken;
  client->LoadMoreScores(token, ItemCount, Callback([this](auto page) { OnScores(std::move(page)); }));
}

void GooglePlayLeaderboardService::OnScores(std::optional<platform::ScorePage> page) {
  // Without a page there is nothing to add, and the one kept before still serves LoadMore. An
  // unset List means that Clear came while the request was under way.
  if (!page || !List) return;
  _lastPage = std::move(page);
  std::vector<std::string> userIds;
  for (const platform::Score& score : _lastPage->scores) {
    // Kept until the profiles arrive, because the rows take rank, points and date from here. A
    // user met again on a later page gets the newer score.
    _scores[score.userId] = score;
    userIds.push_back(score.userId);
  }
  Log::Info("Scores loaded: {}", userIds.size());
  if (!_client) return;
  _client->LoadUsers(userIds, Callback([this](const auto& users) { OnUsers(users); }));
}

void GooglePlayLeaderboardService::OnUsers(const std::vector<platform::UserProfile>& users) {
  if (!List) return;
  for (const platform::UserProfile& user : users) {
    const auto score = _scores.find(user.id);
    if (score == _scores.end()) continue;
    List->push_back({
        .Index = score->second.rank,
        .Username = user.name,
        .Point = score->second.formattedValue,
        .Image = user.picture.empty() ? nullptr : DecodeTexture(user.picture),
        .IsFriend = user.isFriend,
        .State = user.presence,
        .Date = score->second.date,
    });
  }
  Dispatch(LeaderboardEvent::DataReady);
}

void GooglePlayLeaderboardService::ShowBoardById(const std::string& boardId) {
  if (!CheckConnected(SignIn::Ask)) return;
  if (platform::ILeaderboards* client = Client()) client->ShowLeaderboard(boardId);
}

void GooglePlayLeaderboardService::PostScore(int score, const std::string& boardId) {
  if (!IsClientSignedIn()) return WarnNotConnected();
  _score = score;
  // Captures the score by value and not the service, so the message does not depend on the service
  // still existing or on a later post.
  Host().leaderboards->ReportScore(boardId, score, [score](bool accepted) {
    if (!accepted) Log::Error("Problem posting score! (Score: {})", score);
  });
}

// Answers still under way find List unset and add nothing. The client goes as well, so Client()
// warns until KeepClient has run again.
void GooglePlayLeaderboardService::Clear() {
  _lastPage.reset();
  _scores.clear();
  List.reset();
  _client.reset();
  _score.reset();
}

void DummyLeaderboardService::LoadBoardDataById(const std::string&) {
  // Must come first, because LoadMore only warns when List is unset.
  List.emplace();
  LoadMore(false);
}

void DummyLeaderboardService::LoadMore(bool) {
  if (!List) return WarnNoBoard();
  for (int index = 1; index <= kDummyRows; ++index) {
    List->push_back({.Index = index, .Username = PlaceholderName(), .Point = std::to_string(Random().Range(10, 1000))});
  }
  Dispatch(LeaderboardEvent::DataReady);
}

void DummyLeaderboardService::ShowBoardList() {
  if (CheckConnected(SignIn::Ask)) Log::Info("Dummy board list opened.");
}

void DummyLeaderboardService::ShowBoardById(const std::string& boardId) {
  if (CheckConnected(SignIn::Ask)) Log::Info("Dummy board opened by id {}", boardId);
}

void DummyLeaderboardService::PostScore(int score, const std::string& boardId) {
  if (CheckConnected(SignIn::Leave)) Log::Info("Dummy score({}) posted to board by id {}", score, boardId);
}

}  // namespace game
