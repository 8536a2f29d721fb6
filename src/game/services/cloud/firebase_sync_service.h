#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/core/prelude.h"
#include "platform/http.h"

namespace game {

class IPlayerModel;
struct CloudSession;

/// The level whose result, won or starred, earns the avatar badge.
inline constexpr int BadgeUnlockLevelId = 32;

/// Whether the player has won the level that earns the avatar badge.
bool BadgeUnlocked(const IPlayerModel& playerModel);

/// Keeps the player's cloud document up to date under an anonymous identity. The only value it reads back is the avatar
/// badge id. Every operation returns at once.
class IFirebaseSyncService {
 public:
  /// The code is empty on success, otherwise "network", "locked" or "denied".
  using SubmitCallback = std::function<void(bool success, const std::string& code)>;
  using RefreshCallback = std::function<void(bool hasAvatarId, std::int64_t avatarId)>;

  virtual ~IFirebaseSyncService() = default;

  virtual bool HasAvatarId() const = 0;
  /// 0 when there is none.
  virtual std::int64_t AvatarId() const = 0;
  /// Empty until there is an identity.
  virtual std::string Uid() const = 0;

  /// Uploads the profile, at most once in 20 s; requests that come while one waits are merged into it.
  virtual void SyncProfile() = 0;
  virtual void SyncProfileNow() = 0;
  /// Looks up the public address, signs in, reads the avatar id, then uploads.
  virtual void InitAndFetch() = 0;
  /// Either callback may be empty, and may run inside the call. A caller that can die wraps it in Actor::Callback.
  virtual void SubmitAvatarId(std::int64_t avatarId, SubmitCallback done) = 0;
  virtual void RefreshAvatarId(RefreshCallback done) = 0;
};

class FirebaseSyncService : public Service, public IFirebaseSyncService {
 public:
  bool HasAvatarId() const override;
  std::int64_t AvatarId() const override;
  std::string Uid() const override;
  void SyncProfile() override;
  void SyncProfileNow() override;
  void InitAndFetch() override;
  void SubmitAvatarId(std::int64_t avatarId, SubmitCallback done) override;
  void RefreshAvatarId(RefreshCallback done) override;

 private:
  bool HasIdentity() const;
  Routine EnsureAuth();
  Routine AuthenticateInner();
  void TakeSession(std::string_view exchange, const platform::HttpResponse& answer,
                   const std::optional<CloudSession>& session);
  void StoreSession(const CloudSession& session);

  Routine FetchPublicIp();
  Routine InitAndFetchInner();
  Routine SyncProfileThrottled();
  Routine SyncProfileInner();
  Routine SubmitAvatarIdInner(std::int64_t avatarId, SubmitCallback done);
  Routine RefreshAvatarIdInner(RefreshCallback done);

  Routine ReadDocument(float timeoutSeconds);
  Routine Patch(Data::Map fields, SubmitCallback done);

  Inject<IPlayerModel> playerModel;

  std::string _idToken;           ///< Never stored, never logged.
  std::int64_t _tokenExpiry = 0;  ///< Unix seconds.
  double _lastSyncTime = -1000;   ///< Real time at which the last upload started.
  bool _syncQueued = false;
  bool _authInFlight = false;  ///< An identity exchange runs, and every other operation waits for it.
  std::string _publicIp;
};

}  // namespace game
