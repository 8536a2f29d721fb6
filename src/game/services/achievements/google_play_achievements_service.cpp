/*
 * Reports achievement progress to Google Play and builds the list of achievements for the game.
 * Each public call but Clear first checks the provider's sign-in. Load asks for the descriptions
 * and then for the progress, and OnProgress joins the two by id into List and raises DataReady. An
 * accepted report marks List as stale, and the progress is fetched only while it is stale.
 */
#include "game/services/achievements/google_play_achievements_service.h"

#include "engine/base/enum.h"
#include "platform/host.h"

namespace game {
namespace {

constexpr double kRevealed = 0;
constexpr double kUnlocked = 100;

}  // namespace

void GooglePlayAchievementsService::KeepClient() { _client = Host().achievements; }

platform::IAchievements* GooglePlayAchievementsService::Client() {
  // At the provider's first login the games service's client may not have been signed in yet, and
  // then none was kept. Reports try again here, so they can still pick it up later.
  if (!_client && IsClientSignedIn()) KeepClient();
  if (!_client) WarnNotConnected();
  return _client.get();
}

void GooglePlayAchievementsService::Unlock(const std::string& achievementId) {
  if (!CheckConnected(SignIn::Leave)) return;
  platform::IAchievements* client = Client();
  if (!client) return;
  const auto answered = Callback([this](bool accepted) {
    // The event goes out only for an accepted report, so listeners do not hear of a refused
    // unlock.
    if (OnReported("unlocking", accepted)) Dispatch(AchievementsEvent::Unlocked);
  });
  client->ReportProgress(achievementId, kUnlocked, answered);
}

void GooglePlayAchievementsService::Reveal(const std::string& achievementId) {
  if (!CheckConnected(SignIn::Leave)) return;
  platform::IAchievements* client = Client();
  if (!client) return;
  const auto answered = Callback([this](bool accepted) { OnReported("revealing", accepted); });
  client->ReportProgress(achievementId, kRevealed, answered);
}

void GooglePlayAchievementsService::Increment(const std::string& achievementId) {
  if (!CheckConnected(SignIn::Leave)) return;
  platform::IAchievements* client = Client();
  if (!client) return;
  const auto answered = Callback([this](bool accepted) { OnReported("incrementing", accepted); });
  client->Increment(achievementId, 1, answered);
}

bool GooglePlayAchievementsService::OnReported(std::string_view action, bool accepted) {
  if (accepted) {
    _stale = true;
  } else {
    Log::Warning("Problem {} achievement.", action);
  }
  return accepted;
}

// Without a client kept, the descriptions and the list are asked of none.
void GooglePlayAchievementsService::Load() {
  if (!CheckConnected(SignIn::Ask)) return;
  // After an accepted report the descriptions kept still serve, so only the progress is asked for.
  // Otherwise the table is made anew and empty, which is also what lets OnDescriptions take the
  // answer.
  if (_descriptions && _stale) return Reload();
  _descriptions.emplace();
  if (!_client) return WarnNotConnected();
  _client->LoadDescriptions(Callback([this](const auto& descriptions) { OnDescriptions(descriptions); }));
}

void GooglePlayAchievementsService::OnDescriptions(const std::vector<platform::AchievementDescription>& descriptions) {
  // Clear has run since the request, so the answer is dropped.
  if (!_descriptions) return;
  _descriptions->clear();
  for (const platform::AchievementDescription& description : descriptions) {
    AcvievementVo vo{
        .Id = description.id,
        .Description = description.unachievedDescription,
        .Title = description.title,
        .Points = description.points,
        .IsHidden = description.hidden,
        .Image = description.picture.empty() ? nullptr : DecodeTexture(description.picture),
    };
    // A second entry with the same id ends the load here: the progress is not requested and no
    // DataReady follows.
    if (!_descriptions->emplace(description.id, std::move(vo)).second) {
      return Log::Error("The achievement {} is described twice.", description.id);
    }
  }
  Reload();
}

void GooglePlayAchievementsService::Reload() {
  if (_stale && _client) _client->LoadProgress(Callback([this](const auto& progress) { OnProgress(progress); }));
}

void GooglePlayAchievementsService::OnProgress(const std::vector<platform::AchievementProgress>& achievements) {
  if (!_descriptions) return;
  List.emplace();
  for (const platform::AchievementProgress& achievement : achievements) {
    const auto described = _descriptions->find(achievement.id);
    if (described == _descriptions->end() || achievement.hidden) continue;
    // This is a copy, so the table keeps its plain descriptions for the next reload.
    AcvievementVo& vo = List->emplace_back(described->second);
    vo.Percentage = achievement.percentCompleted;
    vo.Date = achievement.lastReportedAt;
  }
  _stale = false;
  Dispatch(AchievementsEvent::DataReady);
}

void GooglePlayAchievementsService::ShowList() {
  if (!CheckConnected(SignIn::Ask)) return;
  if (!_client) return WarnNotConnected();
  _client->ShowAchievements([](platform::ScreenStatus status) { Log::Info("{}", EnumName(status)); });
}

void GooglePlayAchievementsService::Clear() {
  _descriptions.reset();
  List.reset();
  _client.reset();
  // Without this, Reload would skip the progress after the next descriptions, and List would stay
  // empty.
  _stale = true;
}

}  // namespace game
