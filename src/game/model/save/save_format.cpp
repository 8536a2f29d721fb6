/*
 * Describes how each saved type appears in the MS-NRBF stream, and reads and writes whole saves by
 * those descriptions. Each Stored specialisation gives a type's .NET name; those of classes also
 * have Members, which hands every stored name and its field to a visitor, in order. The `auto&`
 * parameters let one list serve a const record as well as one being filled. SavedPlayer is the
 * root, from which the three functions at the end start. The specialisations have to stand before
 * those functions, because C++ does not allow one to be declared after its first use.
 */
#include "game/model/save/save_format.h"

#include "game/model/save/nrbf_records.h"

// Every name here is in the saves on players' machines. Changing one, or adding a member, makes them unreadable. The
// longest lists leave room for many times what the content holds.

namespace game::nrbf {

// The enums have a name but no Members, as there are no fields inside them to list.
template <>
struct Stored<CurrencyType> {
  static constexpr auto kName = "Assets.Scripts.Project.Enums.CurrencyType";
};

template <>
struct Stored<SkillValueType> {
  static constexpr auto kName = "Assets.Scripts.Project.Enums.SkillValueType";
};

template <>
struct Stored<AchievementState> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Achievement.AchievementState";
};

template <>
struct Stored<SettingsVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Vo.SettingsVo";
  // .NET serialises fields and not properties, and C# names the hidden field behind an automatic
  // property `<Music>k__BackingField`. The brackets and the suffix are therefore part of the
  // stored name.
  static void Members(auto& member, auto& settings) {
    member("<Music>k__BackingField", settings.Music);
    member("<Effects>k__BackingField", settings.Effects);
    member("<Quality>k__BackingField", settings.Quality);
    member("<Language>k__BackingField", settings.Language);
    member("<RemoveAds>k__BackingField", settings.RemoveAds);
    member("<UserId>k__BackingField", settings.UserId);
    member("<ConnectedFb>k__BackingField", settings.ConnectedFb);
    member("<DailyRewardTime>k__BackingField", settings.DailyRewardTime);
    member("<FirstDailyRewardTime>k__BackingField", settings.FirstDailyRewardTime);
    member("<DailyRewardLevel>k__BackingField", settings.DailyRewardLevel);
    member("<KeyboardOn>k__BackingField", settings.KeyboardOn);
  }
};

template <>
struct Stored<ExtraSettingsVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Vo.ExtraSettingsVo";
  static void Members(auto& member, auto& settings) {
    member("<TutorialCompleted>k__BackingField", settings.TutorialCompleted);
  }
};

template <>
struct Stored<StatsVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Vo.StatsVo";
  static void Members(auto& member, auto& stats) { member("Map", stats.Map); }
};

template <>
struct Stored<UserVo> {
  static constexpr auto kName = "Assets.Scripts.Core.Model.Vo.UserVo";
  // These names have no backing-field form, unlike those in SettingsVo. The two forms are
  // different names to a reader, so one cannot be swapped for the other.
  static void Members(auto& member, auto& user) {
    member("Id", user.Id);
    member("LastSavedTime", user.LastSavedTime);
    member("PurchasedProductIds", user.PurchasedProductIds);
  }
};

template <>
struct Stored<PlayerTrooperLevelVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Team.PlayerTrooperLevelVo";
  static constexpr std::size_t kMostInList = 100;  // One for each skill.
  static void Members(auto& member, auto& level) {
    member("Type", level.Type);
    member("Value", level.Value);
  }
};

template <>
struct Stored<PlayerTrooperVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Team.PlayerTrooperVo";
  static constexpr std::size_t kMostInList = 100;  // One for each kind of trooper.
  static void Members(auto& member, auto& trooper) {
    member("WeaponInventoryId", trooper.WeaponInventoryId);
    member("TrooperKey", trooper.TrooperKey);
    member("Levels", trooper.Levels);
  }
};

template <>
struct Stored<InventoryVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Inventory.InventoryVo";
  static void Members(auto& member, auto& item) {
    member("Id", item.Id);
    member("ItemKey", item.ItemKey);
    member("IsUsed", item.IsUsed);
  }
};

template <>
struct Stored<ResultVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Vo.ResultVo";
  // Ten times the limit of the other lists here.
  static constexpr std::size_t kMostInList = 1000;  // One for each level.
  static void Members(auto& member, auto& result) {
    member("Id", result.Id);
    member("Score", result.Score);
    member("Star", result.Star);
    member("IsLevelCompleted", result.IsLevelCompleted);
    member("LevelId", result.LevelId);
    member("Plays", result.Plays);
    member("LastPlayedAt", result.LastPlayedAt);
    member("TotalPlaySeconds", result.TotalPlaySeconds);
    member("BestTimeSeconds", result.BestTimeSeconds);
    member("MedalIndexList", result.MedalIndexList);
    member("MedalCount", result.MedalCount);
  }
};

template <>
struct Stored<CurrencyVo> {
  // The namespace cannot be worked out from a neighbour: CurrencyVo is under `Model.Wallet.Vo`,
  // while the WalletVo below is under `Model.Vo`.
  static constexpr auto kName = "Assets.Scripts.Project.Model.Wallet.Vo.CurrencyVo";
  static constexpr std::size_t kMostInList = 100;  // One for each currency.
  static void Members(auto& member, auto& balance) {
    member("CurrencyType", balance.CurrencyType);
    member("Amount", balance.Amount);
    member("PurchasedAmount", balance.PurchasedAmount);
  }
};

template <>
struct Stored<WalletVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Vo.WalletVo";
  static void Members(auto& member, auto& wallet) {
    member("GroupList", wallet.GroupList);
    member("SpendMap", wallet.SpendMap);
  }
};

template <>
struct Stored<PlayerVo> {
  static constexpr auto kName = "Assets.Scripts.Project.Model.Vo.PlayerVo";
  static void Members(auto& member, auto& player) {
    member("UserTroopers", player.UserTroopers);
    member("Inventory", player.Inventory);
    member("Results", player.Results);
    member("Wallet", player.Wallet);
    member("Name", player.Name);
    member("Level", player.Level);
    member("Xp", player.Xp);
    member("PhotoUrl", player.PhotoUrl);
    // A save holds this name twice, here and in ExtraSettingsVo with the backing-field form. They
    // are separate fields, and setting one leaves the other as it was.
    member("TutorialCompleted", player.TutorialCompleted);
    member("Share", player.Share);
    member("Achievements", player.Achievements);
  }
};

template <>
struct Stored<SavedPlayer> {
  // The one stored name that does not end in the name of its C++ type. Renaming SavedPlayer leaves
  // the saves alone; changing this text does not.
  static constexpr auto kName = "Assets.Scripts.Project.Model.Player.PlayerModel";
  static void Members(auto& member, auto& model) {
    // The only member with a third argument. It names an interface, whereas the object itself is
    // described under SettingsVo's own name: in .NET the type a field is declared with can differ
    // from the class of the object it holds.
    member("<Settings>k__BackingField", model.Settings, "Assets.Scripts.Core.Model.Vo.ISettingsVo");
    member("<ExtraSettings>k__BackingField", model.ExtraSettings);
    member("<Stats>k__BackingField", model.Stats);
    member("<User>k__BackingField", model.User);
    member("<Player>k__BackingField", model.Player);
    member("<IsNewUser>k__BackingField", model.IsNewUser);
  }
};

}  // namespace game::nrbf

namespace game {

// Gives raw bytes, which may contain zeros. The save service turns them into Base64 before they go
// into the preferences as text.
std::string WriteSave(const SavedPlayer& player) { return nrbf::Serialize(player); }

// Success does not mean that there is a player: GetData checks `Player` itself, and falls back on
// the template both for that and for the errors thrown here.
SavedPlayer ReadSave(std::string_view bytes) { return nrbf::Deserialize<SavedPlayer>(bytes); }

nrbf::ClassNames SavedClasses() {
  nrbf::ClassNames classes;
  // The set is filled from the root type's Codec, so no second list of class names has to be kept
  // in step by hand.
  nrbf::Codec<SavedPlayer>::Allow(classes);
  return classes;
}

}  // namespace game
