#include "game/account/local_account/local_auth_service.h"

#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/model/items/inventory_model.h"
#include "game/model/player/player_model.h"
#include "game/model/save/save_service.h"
#include "platform/host.h"

namespace game {

namespace {

constexpr auto kUserIdPreference = "Assets.Scripts.Service.Authentication.Impl.LocalAuthService.userId";
constexpr auto kStartingWeapon = "glog";
constexpr int kLevelsOpenAtFirst = 4;
constexpr std::array kStartingBalances{
    CurrencyVo{CurrencyType::Coin, 500},
    CurrencyVo{CurrencyType::Grenade, 1},
    CurrencyVo{CurrencyType::Missile, 0},
    CurrencyVo{CurrencyType::Medal, 0},
};

PlayerVo StartingPlayer() {
  PlayerVo player;
  for (const CurrencyVo& balance : kStartingBalances)
    player.Wallet.GroupList.push_back(std::make_shared<CurrencyVo>(balance));

  const auto weapon = player.Inventory.emplace_back(std::make_shared<InventoryVo>());
  weapon->Id = DrawInventoryId();
  weapon->ItemKey = kStartingWeapon;
  weapon->IsUsed = true;

  const auto trooper = player.UserTroopers.emplace_back(std::make_shared<PlayerTrooperVo>());
  trooper->TrooperKey = CharTag::Anvil;
  trooper->WeaponInventoryId = weapon->Id;
  trooper->Levels = PlayerTrooperVo::StartingLevels();

  for (int level = 1; level <= kLevelsOpenAtFirst; ++level) {
    player.Results.push_back(std::make_shared<ResultVo>(0, 0, false, level, 0, ""));
  }
  return player;
}

SavedPlayer StartingProfile() {
  return {
      .Settings = std::make_shared<SettingsVo>(SettingsVo{.Music = 1, .Effects = 1, .Quality = 2, .Language = "tr"}),
      .ExtraSettings = std::make_shared<ExtraSettingsVo>(),
      .Stats = std::make_shared<StatsVo>(),
      .User = std::make_shared<UserVo>(),
      .Player = std::make_shared<PlayerVo>(StartingPlayer()),
      .IsNewUser = true,
  };
}

}  // namespace

void LocalAuthService::Link(ServiceType type, const std::string& /*accessToken*/, const std::string& photoUrl,
                            const std::string& /*email*/, const std::string& userName) {
  playerModel->Player->Name = userName;
  playerModel->Player->PhotoUrl = photoUrl;
  Dispatch(AuthenticationServiceEvent::Linked, type);
  Dispatch(BaseGameEvent::SaveGame);
}

void LocalAuthService::Reset() {
  Host().preferences->DeleteKey(kUserIdPreference);
  Dispatch(AuthenticationServiceEvent::Reset);
}

bool LocalAuthService::IsRegistered() {
  platform::IPreferences& preferences = *Host().preferences;
  if (!preferences.HasKey(kRegisteredPreference)) return false;
  // A value of the other kind gives back whichever fallback it is offered.
  const int registered = preferences.GetInt(kRegisteredPreference, 0);
  if (registered == preferences.GetInt(kRegisteredPreference, 1)) return registered != 0;

  // Hand-edited, or written by something else. Taking it for a new device would overwrite the player's save.
  const bool saved = preferences.HasKey(saveService->Filename());
  Log::Warning("The preference {} holds \"{}\", which is no number. {}", kRegisteredPreference,
               preferences.GetString(kRegisteredPreference),
               saved ? "The save is kept and loaded." : "There is no save, so a new player is registered.");
  if (saved) preferences.SetInt(kRegisteredPreference, 1);
  return saved;
}

void LocalAuthService::LocalLogin() {
  if (!IsRegistered()) RegisterNewPlayer();
  saveService->LoadData();
  playerModel->Load(saveService->GetData());
  // The save is missing or damaged. A player without a trooper or an open level could do nothing.
  if (!playerModel->Player) RegisterNewPlayer();
  Dispatch(AuthenticationServiceEvent::LoggedIn);
}

void LocalAuthService::RegisterNewPlayer() {
  playerModel->Load(StartingProfile());
  Host().preferences->SetInt(kUserIdPreference, 0);
  Host().preferences->SetInt(kRegisteredPreference, 1);
  Dispatch(BaseGameEvent::SaveGame);
}

}  // namespace game
