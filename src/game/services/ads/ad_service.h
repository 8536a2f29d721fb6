#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/prelude.h"

namespace game {

class ITrackingService;

enum class AdShowType {
  Now,
  Timer,    ///< Only when the zone's interval has passed.
  Counter,  ///< Only at every Count-th request.
};

enum class AdEvent {
  AdClosed,  ///< Carries the zone's name.
  AdOpening,
};

enum class AdServiceType { VendraRewarded = 0, AdMobRewarded = 1, AdMobInterstitial = 3 };

/// A row of the table "AdData".
struct AdServiceVo {
  /// By name or by number.
  game::AdServiceType AdServiceType = game::AdServiceType::VendraRewarded;
  int Duration = 0;  ///< The least seconds between two timed shows.
  int RewardAmount = 0;
  int SkipButtonDuration = 0;
  std::string ImpressionLink;
  std::string ClickLink;
  std::string VideoId;
  std::string IosZoneId;
  std::string AndroidZoneId;  ///< The ad unit; taken from the settings when the table gives none.
  std::string AndroidGameId;  ///< Taken from the settings when the table gives none.
  std::string IosGameId;
  std::string ZoneId;  ///< The placement.
  std::string Zone;

  void Describe(Fields& fields);
};

struct AdServiceData {
  std::vector<AdServiceVo> AdServiceList;

  void Describe(Fields& fields);
};

/// What an adapter may use of the ad service.
class IAdServiceInternal {
 public:
  virtual ~IAdServiceInternal() = default;

  virtual Dispatcher& GetDispatcher() = 0;
  virtual ITrackingService& TrackingService() = 0;
  /// An ad goes on screen: from now on its Close is waited for.
  virtual void CheckClosedThreadSafely() = 0;
  /// The zone's ad has ended. The game hears of it from a routine, not inside this call.
  virtual void Close(const std::string& zone) = 0;
  /// Unix seconds.
  virtual std::int64_t GetTime() const = 0;
  virtual void SetCurrentRewardAmount(int amount) = 0;

  /// Whether an adapter may write diagnostic lines. The service clears it as it starts.
  bool DebugMode = false;
  /// The root context's object, for an adapter that needs one in the scene.
  Ref<Object> RootObject;
};

/// Serves one zone through one ad network.
class IAdAdapter {
 public:
  virtual ~IAdAdapter() = default;

  /// Only the first call acts.
  virtual void Init(Ref<IAdServiceInternal> adservice, const std::string& zone) = 0;
  virtual void Load() = 0;
  /// True when the ad goes on screen. `time` asks for the interval to start again.
  virtual bool Show(bool time) = 0;
  virtual void Hide() = 0;
  virtual bool IsLoaded() const = 0;
  /// More than Duration has passed since the interval started, or it never did.
  virtual bool IsTimeUp() const = 0;
  virtual int RemainingTime() const = 0;
  virtual void Destroy() = 0;

  int Duration = 0;  ///< Seconds.
  int Count = 0;
  int RewardAmount = 0;
  std::string ZoneId;  ///< The network's id for the ad.
};

struct AdEntry {
  std::shared_ptr<IAdAdapter> Adapter;
  std::string Zone;
  int CurrentCount = 0;  ///< Counter requests since the last counted show.
};

/// The one place through which the game shows advertising. The game is muted while an ad runs.
class IAdService {
 public:
  virtual ~IAdService() = default;

  /// Above 0 when the viewer earned the reward of the last ad; read it when AdClosed arrives.
  virtual int CurrentRewardAmount() const = 0;
  /// Replaces the zones. Throws std::invalid_argument when one is listed twice.
  virtual void Init(std::vector<AdEntry> list) = 0;
  /// True when an ad goes on screen; AdClosed follows. For Counter, true when one was due.
  virtual bool Show(std::string_view zone, AdShowType type) = 0;
  virtual void Hide(std::string_view zone) = 0;
  virtual void Load(const AdServiceData& adServiceData) = 0;
  /// Reads the table "AdData".
  virtual void Load() = 0;
  /// Nothing before a Load.
  virtual std::optional<std::vector<AdServiceVo>> GetAdServiceList() const = 0;
  /// Whether an ad is on screen.
  virtual bool IsShowing() const = 0;
};

}  // namespace game
