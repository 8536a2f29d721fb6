/*
 * Turns the saved player into a running game after a sign-in. Gaps in the record are filled first,
 * then the catalogues are loaded, the player's belongings are linked to them, and the inventory
 * and team are read. After that come the events that save, start the game and hide the loader, in
 * that order. The ad adapters are built by a separate command, from the rows that the ad service
 * returns.
 */
#include "game/wiring/startup/user_data_commands.h"

#include "engine/render/lighting.h"
#include "game/core/errors/error_reporter.h"
#include "game/core/screen/panel.h"
#include "game/core/services/purchase_service.h"
#include "game/model/achievements/achievement_service.h"
#include "game/model/config/config_model.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/shop/shop_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/ads/ad_adapters.h"
#include "game/services/tracking/tracking_service.h"

namespace game {

namespace {

// Resets before loading because the chain runs after every sign-in, so the model may already hold
// an earlier load.
template <class Model>
void Reload(const Inject<Model>& model) {
  model->Reset();
  model->Load();
}

// Fills a null part with the fallback, or with a default one if none is given. A part that exists
// is left as it is.
template <class Part>
void Ensure(std::shared_ptr<Part>& part, Part fallback = {}) {
  if (!part) part = std::make_shared<Part>(std::move(fallback));
}

// Sets what the adapters have in common. The zone id is passed separately because the kinds of ad
// take it from different columns of the row.
template <class Adapter>
std::shared_ptr<Adapter> MakeAdapter(const AdServiceVo& row, const std::string& zoneId) {
  auto adapter = std::make_shared<Adapter>();
  adapter->ZoneId = zoneId;
  adapter->Duration = row.Duration;
  adapter->RewardAmount = row.RewardAmount;
  return adapter;
}

}  // namespace

void ClearLobbyCommand::Execute() {
  trackingService->Event("Init2", "Step3");
  OpenScreen(BaseGameElement::LoadingScreen);
  Dispatch(GamePlayEvent::SetTimescale, 1);
}

void DownloadUserDataCommand::Execute() {
  try {
    LoadUserData();
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    // LoadUserData hides the loader with its last event, so a failure before that has to hide it
    // here.
    Dispatch(ScreenEvent::HideLoader);
    Dispatch(SystemEvent::ServerError, ErrorCode::ResponseParsing);
    Dispatch(SystemEvent::ReportError, ErrorReporter{ErrorCode::ResponseParsing, ErrorSource::Init, {}, error.what()});
    Release();
  }
}

void DownloadUserDataCommand::LoadUserData() {
  // Has to come first: the steps below use the player and the settings without asking whether they
  // are null.
  NormalizePlayerData();
  Reload(missionModel);
  Reload(dailyRewardModel);
  adService->Load();
  Reload(itemModel);
  Reload(trooperModel);
  purchaseModel->Load();
  Reload(shopModel);
  Reload(walletModel);
  Reload(configModel);

  // Linked to the catalogues before the inventory and the team read them.
  const PlayerVo& player = *playerModel->Player;
  for (const auto& owned : player.UserTroopers) {
    owned->Trooper = trooperModel->GetByKey(owned->TrooperKey);
    owned->Init();
  }
  for (const auto& owned : player.Inventory) owned->Item = itemModel->GetByKey(owned->ItemKey);
  Reload(inventoryModel);
  Reload(teamModel);
  AddUnlockedTroopersForPlayerLevel();
  // The missions were reloaded above, so each result is pointed at its level in the new catalogue.
  for (const auto& result : player.Results) result->Level = missionModel->GetLevelById(result->LevelId);

  DispatchInitEvent("PlayerEvent.XpChanged", PlayerEvent::XpChanged);
  achievementService->Init();
  // The game can be played without its store.
  try {
    purchaseService->Init();
  } catch (const std::exception& error) {
    // Caught here so that it does not reach the handler in Execute, which would announce a server
    // error and skip the start of the game.
    Log::Warning("Purchase service init failed during startup: {}", error.what());
  }
  Quality::SetLevel(playerModel->Settings->Quality);
  // Saves after the record has been completed and the unlocked troopers added, and before the game
  // starts.
  DispatchInitEvent("BaseGameEvent.SaveGame", BaseGameEvent::SaveGame);
  DispatchInitEvent("SystemEvent.StartGame", SystemEvent::StartGame);
  DispatchInitEvent("ScreenEvent.HideLoader", ScreenEvent::HideLoader);
  Release();
}

void DownloadUserDataCommand::NormalizePlayerData() {
  SavedPlayer& saved = *playerModel;
  Ensure(saved.Settings, DefaultSettings());
  Ensure(saved.ExtraSettings);
  Ensure(saved.Stats);
  Ensure(saved.User);
  Ensure(saved.Player);
  // The achievements that a record lacks are entered as their rules first ask for them.
  if (!saved.Player->Achievements) saved.Player->Achievements.emplace();
  // A stored quality below 0 becomes 0, and one above kHighest becomes kHighest, so
  // Quality::SetLevel gets a value in range.
  saved.Settings->Quality = std::clamp<std::int16_t>(saved.Settings->Quality, 0, Quality::kHighest);
  // A level of 0 or less counts as 1, so troopers with an UnlockLevel of 1 are open to every
  // player.
  saved.Player->Level = std::max(saved.Player->Level, 1);
}

// Adds each trooper whose UnlockLevel the player has reached, unless the team already has one
// under its key. At level 3, a missing trooper with UnlockLevel 3 is added and one with 4 is not.
// It needs the reloaded team, or owned troopers would not be recognised.
void DownloadUserDataCommand::AddUnlockedTroopersForPlayerLevel() {
  for (const auto& trooper : trooperModel->List()) {
    const bool unlocked = playerModel->Player->Level >= trooper->UnlockLevel;
    if (unlocked && !teamModel->GetByKey(trooper->MetaKey)) teamModel->Add(trooper);
  }
}

// Logs on both sides of the dispatch. A "dispatching" line without its "dispatched" line names the
// event whose dispatch threw.
void DownloadUserDataCommand::DispatchInitEvent(std::string_view name, EventKey key) {
  Log::Info("DownloadUserDataCommand dispatching {}", name);
  Dispatch(key);
  Log::Info("DownloadUserDataCommand dispatched {}", name);
}

void InitAdServiceCommand::Execute() {
  const auto rows = adService->GetAdServiceList();
  // Without a list the service is not initialised. An empty list does go on to Init, with no
  // entries.
  if (!rows) return Log::Warning("adServiceList is null!!!!");
  std::vector<AdEntry> entries;
  for (const AdServiceVo& row : *rows) entries.push_back(CreateAdServeListByType(row));
  adService->Init(std::move(entries));
}

AdEntry InitAdServiceCommand::CreateAdServeListByType(const AdServiceVo& row) {
  // There is no default case: a number in a row that matches no enumerator falls out of the switch
  // to the throw below.
  switch (row.AdServiceType) {
    case AdServiceType::VendraRewarded: {
      auto adapter = MakeAdapter<VendraRewarded>(row, row.ZoneId);
      adapter->GameId = row.AndroidGameId;
      return {adapter, row.Zone};
    }
    case AdServiceType::AdMobRewarded:
      return {MakeAdapter<AdMobRewarded>(row, row.AndroidZoneId), row.Zone};
    case AdServiceType::AdMobInterstitial:
      return {MakeAdapter<AdMobInterstitial>(row, row.AndroidZoneId), row.Zone};
  }
  throw std::out_of_range(
      fmt::format("adServiceVo: no kind of ad has the value {}", static_cast<int>(row.AdServiceType)));
}

}  // namespace game
