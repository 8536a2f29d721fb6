#include "game/account/local_account/local_auth_service.h"

#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/model/items/inventory_model.h"
#include "game/model/player/player_model.h"
#include "game/model/save/save_service.h"
#include "platform/host.h"

namespace game {

namespace {

constexpr auto UserIdKey = "Assets.Scripts.Service.Authentication.Impl.LocalAuthService.userId";
constexpr auto kStartingWeapon = "glog";
constexpr int kLevelsOpenAtFirst = 4;
constexpr std::array kStartingBalances{
    CurrencyVo{CurrencyType::Coin, 500},
    CurrencyVo{CurrencyType::Grenade, 1},
    CurrencyVo{CurrencyType::Missile, 0},
    CurrencyVo{CurrencyType::Medal, 0},
};

// The starting profile, a part at a time. Each step makes new records for the part it builds.

void NewSettings(SavedPlayer& user) {
  user.Settings = std::make_shared<SettingsVo>(SettingsVo{.Music = 1, .Effects = 1, .Quality = 2, .Language = "tr"});
}

void NewPlayer(SavedPlayer& user) { user.Player = std::make_shared<PlayerVo>(); }

void NewWallet(PlayerVo& player) {
  player.Wallet = {};
  for (const CurrencyVo& balance : kStartingBalances)
    player.Wallet.GroupList.push_back(std::make_shared<CurrencyVo>(balance));
}

void NewTrooperAndInventory(PlayerVo& player) {
  player.Inventory.clear();
  const auto weapon = player.Inventory.emplace_back(std::make_shared<InventoryVo>());
  weapon->Id = DrawInventoryId();
  weapon->ItemKey = kStartingWeapon;
  weapon->IsUsed = true;

  player.UserTroopers.clear();
  const auto trooper = player.UserTroopers.emplace_back(std::make_shared<PlayerTrooperVo>());
  trooper->TrooperKey = CharTag::Anvil;
  trooper->WeaponInventoryId = weapon->Id;
  trooper->Levels = PlayerTrooperVo::StartingLevels();
}

void NewResults(PlayerVo& player) {
  player.Results.clear();
  for (int level = 1; level <= kLevelsOpenAtFirst; ++level) {
    player.Results.push_back(std::make_shared<ResultVo>(0, 0, false, level, 0, ""));
  }
}

void NewExtraSettings(SavedPlayer& user) { user.ExtraSettings = std::make_shared<ExtraSettingsVo>(); }

void NewUserVo(SavedPlayer& user) { user.User = std::make_shared<UserVo>(); }

void NewStats(SavedPlayer& user) { user.Stats = std::make_shared<StatsVo>(); }

SavedPlayer NewUser() {
  SavedPlayer user{.IsNewUser = true};
  NewSettings(user);
  NewPlayer(user);
  NewWallet(*user.Player);
  NewTrooperAndInventory(*user.Player);
  NewResults(*user.Player);
  NewExtraSettings(user);
  NewUserVo(user);
  NewStats(user);
  return user;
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
  Host().preferences->DeleteKey(UserIdKey);
  Dispatch(AuthenticationServiceEvent::Reset);
}

// A save on the device means a registered player, whatever the flag says: the flag may have been lost or damaged
// with the preferences, and taking the device for a new one would overwrite the player's save.
bool LocalAuthService::IsRegistered() {
  platform::IPreferences& preferences = *Host().preferences;
  const bool present = preferences.HasKey(kRegisteredPreference);
  const int registered = preferences.GetInt(kRegisteredPreference, 0);
  // A value of the other kind gives back whichever fallback it is offered.
  const bool number = !present || registered == preferences.GetInt(kRegisteredPreference, 1);
  if (number && registered != 0) return true;

  const bool saved = preferences.HasKey(saveService->Filename());
  if (number && !saved) return false;
  const std::string found =
      !present ? "is missing"
      : number ? "holds 0"
               : fmt::format("holds \"{}\", which is no number", preferences.GetString(kRegisteredPreference));
  Log::Warning("The preference {} {}. {}", kRegisteredPreference, found,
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
  playerModel->Load(NewUser());
  Host().preferences->SetInt(UserIdKey, 0);
  Host().preferences->SetInt(kRegisteredPreference, 1);
  Dispatch(BaseGameEvent::SaveGame);
}

}  // namespace game
