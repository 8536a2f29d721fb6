#include "game/services/cloud/firebase_sync_service.h"

#include "engine/assets/fetch.h"
#include "game/model/player/player_model.h"
#include "game/services/cloud/cloud_profile.h"
#include "game/services/cloud/cloud_protocol.h"
#include "game/services/web_answers.h"
#include "platform/host.h"

namespace game {
namespace {

using platform::HttpResponse;
using platform::kRefreshTokenSecret;

constexpr auto UidKey = "FirebaseUid";
/// Where earlier versions kept the refresh token.
constexpr auto RefreshTokenKey = "FirebaseRefreshToken";
constexpr auto AvatarIdKey = "FirebaseAvatarId";
/// The backend that issued the stored identity.
constexpr auto BackendKey = "FirebaseBackend";

constexpr double SyncThrottleSeconds = 20;
constexpr int kRenewEarlySeconds = 300;
constexpr float kLookupTimeout = 10;
constexpr float kStartUpReadTimeout = 20;
constexpr float kBadgeReadTimeout = 15;

constexpr int kBadRequest = 400;
constexpr int kForbidden = 403;
constexpr int kNotFound = 404;

platform::IPreferences& Preferences() { return *Host().preferences; }
const platform::Settings::Cloud& Cloud() { return Host().settings.cloud; }

std::string StoredRefreshToken() {
  std::string token = Host().secrets->Get(kRefreshTokenSecret).value_or("");
  if (token.empty()) token = Preferences().GetString(RefreshTokenKey);
  Log::Conceal(token);
  return token;
}

void ForgetIdentity() {
  Host().secrets->Delete(kRefreshTokenSecret);
  Preferences().DeleteKey(RefreshTokenKey);
  Preferences().DeleteKey(UidKey);
  Preferences().DeleteKey(BackendKey);
}

/// A backend is its hosts and its project: an identity is known to it alone.
std::string Backend() {
  const platform::Settings::Cloud& cloud = Cloud();
  return fmt::format("{}\n{}\n{}\n{}", cloud.identityHost, cloud.tokenHost, cloud.documentsHost, cloud.projectId);
}

/// An identity stored before its backend was recorded is taken for the present backend's.
bool IssuedByThisBackend() {
  return !Preferences().HasKey(BackendKey) || Preferences().GetString(BackendKey) == Backend();
}

void ApplyServerAvatar(std::string_view document) {
  try {
    if (const auto id = CloudProtocol::ReadAvatarId(document)) {
      Preferences().SetString(AvatarIdKey, *id);
    } else {
      Preferences().DeleteKey(AvatarIdKey);
    }
  } catch (const ContentError& error) {
    Log::Warning("Firebase profile parse failed: {}", Log::Outside(error.what()));
  }
}

}  // namespace

bool FirebaseSyncService::HasAvatarId() const { return Preferences().HasKey(AvatarIdKey); }

std::int64_t FirebaseSyncService::AvatarId() const {
  return ParseWholeNumber(Preferences().GetString(AvatarIdKey)).value_or(0);
}

std::string FirebaseSyncService::Uid() const { return Preferences().GetString(UidKey); }

void FirebaseSyncService::SyncProfile() {
  if (!_syncQueued) Start(SyncProfileThrottled());
}

void FirebaseSyncService::SyncProfileNow() { Start(SyncProfileInner()); }

void FirebaseSyncService::InitAndFetch() { Start(InitAndFetchInner()); }

void FirebaseSyncService::SubmitAvatarId(std::int64_t avatarId, SubmitCallback done) {
  Start(SubmitAvatarIdInner(
      avatarId, done ? std::move(done) : [](bool, const std::string&) {}));
}

void FirebaseSyncService::RefreshAvatarId(RefreshCallback done) { Start(RefreshAvatarIdInner(std::move(done))); }

// A user reset takes the uid away and leaves the token, which is then of no use.
bool FirebaseSyncService::HasIdentity() const { return !_idToken.empty() && !Uid().empty(); }

Routine FirebaseSyncService::EnsureAuth() {
  if (HasIdentity() && Host().clock->UnixSeconds() < _tokenExpiry) co_return;
  if (!_authInFlight) {
    _authInFlight = true;
    try {
      co_await AuthenticateInner();
    } catch (...) {
      _authInFlight = false;
      throw;
    }
    _authInFlight = false;
  } else {
    while (_authInFlight) co_await NextFrame();
  }
}

Routine FirebaseSyncService::AuthenticateInner() {
  // Its token would go to a host that never issued it, and its uid names a document of another database.
  if (!IssuedByThisBackend()) {
    Log::Info("The cloud identity belongs to another backend, so a new one is made.");
    ForgetIdentity();
  }
  const std::string uid = Uid();
  if (uid.empty()) _idToken.clear();

  if (const std::string refreshToken = StoredRefreshToken(); !refreshToken.empty()) {
    const HttpResponse answer = co_await Fetch(CloudProtocol::RefreshRequest(Cloud(), refreshToken));
    const bool resetMeanwhile = Uid() != uid;
    if (answer.status != kBadRequest && !resetMeanwhile) {
      co_return TakeSession("token refresh", answer, CloudProtocol::ReadRefresh(answer.body));
    }
    ForgetIdentity();
  } else if (!uid.empty() && Host().secrets->IsSilent()) {
    co_return Log::Warning("Firebase token refresh failed: the keyring does not answer");
  }
  const HttpResponse answer = co_await Fetch(CloudProtocol::SignUpRequest(Cloud()));
  TakeSession("anonymous sign-up", answer, CloudProtocol::ReadSignUp(answer.body));
}

void FirebaseSyncService::TakeSession(std::string_view exchange, const HttpResponse& answer,
                                      const std::optional<CloudSession>& session) {
  if (Succeeded(answer) && session) return StoreSession(*session);
  const char* const fault = Succeeded(answer) ? "The answer holds no session" : "The request was refused";
  Log::Warning("Firebase {} failed: {} {}", exchange, answer.status,
               answer.error.empty() ? fault : Log::Outside(answer.error));
}

void FirebaseSyncService::StoreSession(const CloudSession& session) {
  Log::Conceal(session.idToken);
  Log::Conceal(session.refreshToken);
  _idToken = session.idToken;
  _tokenExpiry = Host().clock->UnixSeconds() + session.lifeSeconds - kRenewEarlySeconds;
  Preferences().SetString(UidKey, session.uid);
  Preferences().SetString(BackendKey, Backend());
  if (Host().secrets->Set(kRefreshTokenSecret, session.refreshToken)) Preferences().DeleteKey(RefreshTokenKey);
}

Routine FirebaseSyncService::FetchPublicIp() {
  const auto& hosts = Host().settings.network;
  const HttpResponse trace =
      co_await Fetch({.url = hosts.traceHost + "/cdn-cgi/trace", .timeoutSeconds = kLookupTimeout});
  if (const auto address = CloudProtocol::ReadTraceAddress(trace.body); address && Succeeded(trace)) {
    _publicIp = *address;
    co_return;
  }
  const HttpResponse echo = co_await Fetch({.url = hosts.addressEchoHost + "/", .timeoutSeconds = kLookupTimeout});
  if (Succeeded(echo)) _publicIp = Trimmed(echo.body);
}

Routine FirebaseSyncService::InitAndFetchInner() {
  co_await FetchPublicIp();
  co_await EnsureAuth();
  if (!HasIdentity()) co_return;
  co_await ReadDocument(kStartUpReadTimeout);
  SyncProfile();
}

Routine FirebaseSyncService::SyncProfileThrottled() {
  _syncQueued = true;
  const double wait = _lastSyncTime + SyncThrottleSeconds - Time::RealNow();
  if (wait > 0) co_await RealSeconds(wait);
  _syncQueued = false;
  co_await SyncProfileInner();
}

Routine FirebaseSyncService::SyncProfileInner() {
  _lastSyncTime = Time::RealNow();
  co_await EnsureAuth();
  if (!HasIdentity() || !playerModel->Settings || !playerModel->Player) co_return;
  co_await Patch(BuildProfileFields(*playerModel, _publicIp), {});
}

Routine FirebaseSyncService::SubmitAvatarIdInner(std::int64_t avatarId, SubmitCallback done) {
  co_await EnsureAuth();
  if (!HasIdentity()) co_return done(false, "network");
  if (!BadgeUnlocked(*playerModel)) co_return done(false, "locked");
  TrackVersionChange();
  co_await Patch(BuildAvatarFields(avatarId), [avatarId, done](bool success, const std::string& code) {
    if (success) Preferences().SetString(AvatarIdKey, std::to_string(avatarId));
    done(success, code);
  });
}

Routine FirebaseSyncService::RefreshAvatarIdInner(RefreshCallback done) {
  co_await EnsureAuth();
  if (HasIdentity()) co_await ReadDocument(kBadgeReadTimeout);
  if (done) done(HasAvatarId(), AvatarId());
}

Routine FirebaseSyncService::ReadDocument(float timeoutSeconds) {
  const std::string uid = Uid();
  const HttpResponse answer = co_await Fetch(CloudProtocol::ReadRequest(Cloud(), uid, _idToken, timeoutSeconds));
  if (Uid() != uid) co_return;
  if (Succeeded(answer)) ApplyServerAvatar(answer.body);
  if (answer.status == kNotFound) Preferences().DeleteKey(AvatarIdKey);
}

Routine FirebaseSyncService::Patch(Data::Map fields, SubmitCallback done) {
  const std::string idToken = _idToken;
  const HttpResponse answer = co_await Fetch(CloudProtocol::WriteRequest(Cloud(), Uid(), idToken, fields));
  std::string code;
  if (!Succeeded(answer)) {
    // Without an answer there is no body, and the transport says why.
    const std::string why =
        answer.body.empty() || answer.error.empty() ? answer.body + answer.error : answer.body + " " + answer.error;
    Log::Warning("Firestore write failed: {} {}", answer.status, Log::Outside(why));
    code = answer.status == kForbidden ? "denied" : "network";
  }
  if (done) done(code.empty(), code);
}

bool BadgeUnlocked(const IPlayerModel& playerModel) {
  return playerModel.Player && std::ranges::any_of(playerModel.Player->Results, [](const auto& result) {
           return result && result->LevelId == BadgeUnlockLevelId && (result->IsLevelCompleted || result->Star > 0);
         });
}

}  // namespace game
