/*
 * Runs the ad zones: it picks the adapter for a request, decides whether a show is due, and mutes
 * the game while an ad runs. Adapters are initialized once the connection is available. When one
 * goes on screen it calls CheckClosedThreadSafely, which starts AwaitClose; the adapter's later
 * Close only raises a flag. The routine sees the flag, reloads the zones, and then tells the game
 * and restores the sound.
 */
#include "game/services/ads/super_ad_service.h"

#include "engine/assets/content.h"
#include "engine/ioc/context.h"
#include "game/core/events/events.h"
#include "game/services/connection/net_connection_service.h"
#include "platform/host.h"

namespace game {
namespace {

/// The table "AdData" has the shape of the rows that Load takes.
using AdDataObject = AdServiceData;

/// The ids belong to the publisher's ad accounts, so the table leaves them to the settings.
void FillIds(AdServiceVo& row, const platform::Settings::Ads& ids) {
  const bool interstitial = row.AdServiceType == AdServiceType::AdMobInterstitial;
  // Every row that is not an interstitial gets the rewarded unit, whatever its network. An id
  // given in the table is kept.
  if (row.AndroidZoneId.empty()) row.AndroidZoneId = interstitial ? ids.interstitialUnitId : ids.rewardedUnitId;
  if (row.AndroidGameId.empty()) row.AndroidGameId = ids.gameId;
}

}  // namespace

void SuperAdService::Load() {
  const auto table = Content::LoadTable<AdDataObject>("AdData");
  // Without a table, rows from an earlier Load stay.
  if (!table) return;
  Load(*table);
  for (AdServiceVo& row : *_rows) FillIds(row, Host().settings.ads);
}

void SuperAdService::Init(std::vector<AdEntry> list) {
  DebugMode = false;
  RootObject = context->contextView;
  // The adapter that would report the close goes now.
  if (_showing) Close(_shownZone);
  Listen(NetConnectionEvent::StatusChanged, &SuperAdService::OnStatusChanged);
  _zones.clear();
  for (AdEntry& entry : list) {
    if (std::ranges::count(_zones, entry.Zone, &AdEntry::Zone) > 0) {
      // The zones before the duplicate are already in place when this throws, but none of them has
      // been initialized.
      throw std::invalid_argument("The ad zone " + entry.Zone + " is listed twice.");
    }
    _zones.push_back(std::move(entry));
  }
  // The connection may already be up, with no change to come. Offline, this does nothing and the
  // adapters wait for the event.
  OnStatusChanged();
}

void SuperAdService::Reset() {
  Unlisten(NetConnectionEvent::StatusChanged);
  for (const AdEntry& entry : std::exchange(_zones, {})) entry.Adapter->Destroy();
}

void SuperAdService::OnStatusChanged() {
  if (!netConnectionService->Available()) return;
  for (const AdEntry& entry : _zones) entry.Adapter->Init(this, entry.Zone);
}

AdEntry* SuperAdService::ReachableZone(std::string_view zone) {
  const auto found = std::ranges::find(_zones, zone, &AdEntry::Zone);
  // The pointer is into _zones, so it holds only until Init or Reset changes the list.
  return netConnectionService->Available() && found != _zones.end() ? &*found : nullptr;
}

bool SuperAdService::Show(std::string_view zone, AdShowType type) {
  AdEntry* entry = ReachableZone(zone);
  if (!entry) return false;
  // Cleared before the show, so that an ad that earns nothing does not leave the last reward to be
  // read again.
  _currentRewardAmount = 0;
  switch (type) {
    case AdShowType::Now:
      return ShowEntry(*entry, false);
    case AdShowType::Timer:
      return entry->Adapter->IsTimeUp() && ShowEntry(*entry, true);
    case AdShowType::Counter:
      // With Count 3, requests one and two return false, and the third sets the count back to 0
      // and shows. With Count 0 the first request already makes it 1, so no show comes due.
      if (++entry->CurrentCount != entry->Adapter->Count) return false;
      entry->CurrentCount = 0;
      ShowEntry(*entry, true);
      return true;
  }
  return false;
}

bool SuperAdService::ShowEntry(const AdEntry& entry, bool time) {
  if (!entry.Adapter->Show(time)) return false;
  _shownZone = entry.Zone;
  Dispatch(AudioEvent::Mute);
  return true;
}

void SuperAdService::Hide(std::string_view zone) {
  if (const AdEntry* entry = ReachableZone(zone)) entry->Adapter->Hide();
}

void SuperAdService::CheckClosedThreadSafely() {
  _closed = false;
  _showing = true;
  Start(AwaitClose());
}

void SuperAdService::Close(const std::string& zone) {
  _closedZone = zone;
  // Pairs with the acquire in AwaitClose: once the routine sees the flag, it also sees the zone
  // written above, even if Close ran on another thread.
  _closed.store(true, std::memory_order_release);
}

// Whichever zone reported the close ends the wait, and the event names that zone.
Routine SuperAdService::AwaitClose() {
  co_await Until([this] { return _closed.load(std::memory_order_acquire); });
  _closed = false;
  // Lowered before the events, so a listener to AdClosed finds IsShowing false.
  _showing = false;
  for (const AdEntry& entry : _zones) entry.Adapter->Load();
  Dispatch(AdEvent::AdClosed, _closedZone);
  Dispatch(AudioEvent::UnMute);
  Dispatch(AudioEvent::StartGameplay);
  _closedZone = "";
}

Dispatcher& SuperAdService::GetDispatcher() { return *context; }

std::int64_t SuperAdService::GetTime() const { return Host().clock->UnixSeconds(); }

}  // namespace game
