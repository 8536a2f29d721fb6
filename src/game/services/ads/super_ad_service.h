#pragma once

#include <atomic>

#include "game/services/ads/ad_service.h"

namespace game {

class INetConnectionService;

class SuperAdService : public Service, public IAdService, public IAdServiceInternal {
 public:
  int CurrentRewardAmount() const override { return _currentRewardAmount; }
  void Init(std::vector<AdEntry> list) override;
  bool Show(std::string_view zone, AdShowType type) override;
  void Hide(std::string_view zone) override;
  void Load(const AdServiceData& adServiceData) override { _rows = adServiceData.AdServiceList; }
  void Load() override;
  std::optional<std::vector<AdServiceVo>> GetAdServiceList() const override { return _rows; }
  bool IsShowing() const override { return _showing; }

  /// Destroys every adapter and forgets the zones.
  void Reset();

  Dispatcher& GetDispatcher() override;
  ITrackingService& TrackingService() override { return *trackingService; }
  void CheckClosedThreadSafely() override;
  void Close(const std::string& zone) override;
  std::int64_t GetTime() const override;
  void SetCurrentRewardAmount(int amount) override { _currentRewardAmount = amount; }

 private:
  /// Null for an unknown zone, and for any while the game is offline.
  AdEntry* ReachableZone(std::string_view zone);
  void OnStatusChanged();
  bool ShowEntry(const AdEntry& entry, bool time);
  Routine AwaitClose();

  Inject<ITrackingService> trackingService;
  Inject<INetConnectionService> netConnectionService;

  std::vector<AdEntry> _zones;
  std::optional<std::vector<AdServiceVo>> _rows;
  int _currentRewardAmount = 0;
  /// The zone of the ad that went on screen last, whose adapter is to report its close.
  std::string _shownZone;
  bool _showing = false;
  /// Written by Close before it raises the flag.
  std::string _closedZone;
  std::atomic<bool> _closed = false;
};

}  // namespace game
