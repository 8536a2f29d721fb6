/*
 * Builds the field maps that describe a player to the cloud database, one for the whole profile
 * and one for a chosen avatar. The values come from the saved player, the host's facts about the
 * device, and the preferences. TrackVersionChange writes the version history that
 * BuildProfileFields reads back, so it has to run first for an update to show in the profile.
 * Facts that are not known are left out rather than sent empty or as 0.
 */
#include "game/services/cloud/cloud_profile.h"

#include "game/core/screen/entry_text.h"
#include "game/core/startup/onboarding_tracker.h"
#include "game/model/player/player_record.h"
#include "game/services/cloud/cloud_protocol.h"
#include "platform/host.h"

namespace game {
namespace {

using namespace CloudProtocol;

constexpr auto VersionSeenKey = "AppVersionSeen";
constexpr auto VersionPrevKey = "AppVersionPrev";
constexpr auto VersionChangedKey = "AppVersionChangedAt";
/// The database's readers expect this value, whatever the game runs on.
constexpr auto PlatformName = "android";

Data Now() { return Timestamp(Host().clock->UnixSeconds()); }

Data ResultEntry(const ResultVo& result) {
  Data::Map fields{
      {"star", Int(result.Star)},         {"score", Int(result.Score)}, {"completed", Bool(result.IsLevelCompleted)},
      {"medals", Int(result.MedalCount)}, {"plays", Int(result.Plays)},
  };
  // These three are left out at 0, so a reader must take a missing field as not recorded.
  if (result.LastPlayedAt > 0) fields.emplace_back("lastPlayedAt", Timestamp(result.LastPlayedAt));
  if (result.TotalPlaySeconds > 0) fields.emplace_back("totalPlaySeconds", Int(result.TotalPlaySeconds));
  if (result.BestTimeSeconds > 0) fields.emplace_back("bestTimeSeconds", Int(result.BestTimeSeconds));
  return Map(std::move(fields));
}

/// Of two results of one level, the later holds.
Data Results(const PlayerVo& player) {
  Data byLevel = Data::Map();
  for (const auto& result : player.Results) {
    // Results are keyed by level id as text, so level 7 is found under "7". Null entries are
    // skipped.
    if (result) byLevel = byLevel.With(std::to_string(result->LevelId), ResultEntry(*result));
  }
  return Map(byLevel.Members());
}

void AddVersionChange(Data::Map& fields) {
  const std::string previous = Host().preferences->GetString(VersionPrevKey);
  // No earlier version is recorded until the first update, and then neither field is sent.
  if (previous.empty()) return;
  fields.emplace_back("previousVersion", Str(previous));
  const auto changedAt = ParseWholeNumber(Host().preferences->GetString(VersionChangedKey));
  // Text that is not a number parses to nothing, which compares as less than 0, so it is left out
  // just as 0 is.
  if (changedAt > 0) fields.emplace_back("versionChangedAt", Timestamp(*changedAt));
}

void AddOnboarding(Data::Map& fields) {
  Data::Map funnel;
  for (const auto& [name, value] : OnboardingTracker::Snapshot()) funnel.emplace_back(name, Int(value));
  const std::string furthest = OnboardingTracker::FurthestStep();
  if (!furthest.empty()) funnel.emplace_back("furthestStep", Str(furthest));
  // The furthest step sits in the same map as the counted steps. With neither, the whole
  // onboarding field is dropped.
  if (!funnel.empty()) fields.emplace_back("onboarding", Map(std::move(funnel)));
}

}  // namespace

// The player must have both Settings and Player set, since they are read without a check. An empty
// publicIp leaves lastIp out.
Data::Map BuildProfileFields(const SavedPlayer& player, std::string_view publicIp) {
  const platform::ApplicationFacts& facts = Host().application->Facts();
  Data::Map fields{
      {"deviceId", Str(facts.deviceId)},
      {"platform", Str(PlatformName)},
      {"appVersion", Str(facts.version)},
      {"deviceModel", Str(facts.deviceModel)},
      {"osVersion", Str(facts.operatingSystem)},
      {"gameUserId", Int(player.Settings->UserId)},
      {"playerName", Str(player.Player->Name)},
      {"playerLevel", Int(player.Player->Level)},
      {"xp", Double(player.Player->Xp)},
      {"results", Results(*player.Player)},
      {"updatedAt", Now()},
  };
  if (!publicIp.empty()) fields.emplace_back("lastIp", Str(publicIp));
  AddVersionChange(fields);
  AddOnboarding(fields);
  return fields;
}

// Carries only the avatar and what identifies the device, so it needs no saved player.
Data::Map BuildAvatarFields(std::int64_t avatarId) {
  return {
      {"deviceId", Str(Host().application->Facts().deviceId)},
      {"platform", Str(PlatformName)},
      {"avatarId", Int(avatarId)},
      {"avatarIdSetAt", Now()},
      {"updatedAt", Now()},
  };
}

void TrackVersionChange() {
  platform::IPreferences& preferences = *Host().preferences;
  const std::string& version = Host().application->Facts().version;
  const std::string seen = preferences.GetString(VersionSeenKey);
  if (seen == version) return;
  // On a first run nothing was seen before, so only the current version is stored and no change is
  // recorded. Going from "1.2" to "1.3" stores "1.2" as the previous version with the present
  // time, and then "1.3" as seen; later runs of "1.3" return above and keep that record.
  if (!seen.empty()) {
    preferences.SetString(VersionPrevKey, seen);
    preferences.SetString(VersionChangedKey, std::to_string(Host().clock->UnixSeconds()));
  }
  preferences.SetString(VersionSeenKey, version);
}

}  // namespace game
