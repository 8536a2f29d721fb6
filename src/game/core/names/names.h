/*
 * Gathers fixed names in one namespace per subject, next to a few enums and the camera's numbers.
 * There is no logic here: callers pass the constants on or compare them with names that come from
 * content. What counts is the text on the right, not the constant's name, so a changed text needs
 * the same change wherever content uses it. Each constant is a plain const char*, and == between
 * two of those compares addresses; one side has to be a std::string or std::string_view for the
 * letters to be compared.
 */
#pragma once

// Names that code and content share. They are compared letter for letter.

namespace game {

/// The panels of the game's screens.
namespace GameElement {
inline constexpr auto LobbyScreen = "LobbyScreen";
inline constexpr auto TrooperScreen = "TrooperScreen";
inline constexpr auto AchievementScreen = "AchievementScreen";
inline constexpr auto CoinShopScreen = "CoinShopScreen";
inline constexpr auto LevelScreen = "LevelScreen";
inline constexpr auto TeamScreen = "TeamScreen";
inline constexpr auto HudScreen = "HudScreen";
inline constexpr auto PauseScreen = "PauseScreen";
inline constexpr auto SuccessScreen = "SuccessScreen";
inline constexpr auto FailScreen = "FailScreen";
inline constexpr auto BoxingScreen = "BoxingScreen";
inline constexpr auto LevelUpScreen = "LevelUpScreen";
inline constexpr auto ProfileScreen = "ProfileScreen";
}  // namespace GameElement

/// The panels of the application's frame.
namespace BaseGameElement {
inline constexpr auto Back = "Back";
inline constexpr auto LoadingScreen = "LoadingScreen";
inline constexpr auto OtherGamesScreen = "OtherGamesScreen";
inline constexpr auto SettingsScreen = "SettingsScreen";
inline constexpr auto RateUsPanel = "RateUsPanel";
inline constexpr auto CreditsScreen = "CreditsScreen";
inline constexpr auto MainScreen = "MainScreen";
// The same text as GameElement::HudScreen, so a comparison of names cannot tell the two apart.
inline constexpr auto HudScreen = "HudScreen";
inline constexpr auto SplashScreen = "SplashScreen";
}  // namespace BaseGameElement

/// The troopers' keys, by call sign.
namespace CharTag {
// The numbers run in the order of CharEnum, whose None takes 0: Anvil is 1 and "char01", Hawk is 8
// and "char08".
inline constexpr auto Anvil = "char01";
inline constexpr auto Brick = "char02";
inline constexpr auto Comet = "char03";
inline constexpr auto Dusk = "char04";
inline constexpr auto Echo = "char05";
inline constexpr auto Flint = "char06";
inline constexpr auto Grit = "char07";
inline constexpr auto Hawk = "char08";
}  // namespace CharTag

// Keep the order in step with CharTag. A member inserted in the middle would shift the values
// behind it: Comet is 3 now, as in "char03", and would become 4.
enum class CharEnum { None, Anvil, Brick, Comet, Dusk, Echo, Flint, Grit, Hawk };

namespace AudioClipKey {
inline constexpr auto Button = "button";
inline constexpr auto Upgrade = "upgrade";
inline constexpr auto GiveItem = "giveItem";
inline constexpr auto Locked = "locked";
// The text differs from the constant's name here, so a search of the content has to look for
// "boom".
inline constexpr auto Explosion = "boom";
inline constexpr auto Chest = "chest";
inline constexpr auto MissionComplate = "missionComplete";
inline constexpr auto Damage = "damage";
// Written without a capital, unlike "giveItem" and "missionComplete"; with exact comparison
// "levelUp" would not match.
inline constexpr auto LevelUp = "levelup";
}  // namespace AudioClipKey

namespace AdZone {
inline constexpr auto Rewarded = "Rewarded";
inline constexpr auto Intersititial = "Intersititial";
inline constexpr auto Banner = "Banner";
}  // namespace AdZone

/// Tags of scene objects.
namespace GameTag {
inline constexpr auto Player = "Player";
inline constexpr auto Trooper = "Trooper";
// The tag is "EnemyTrooper", while the physics layer GameLayer::Enemy is "Enemy"; one cannot stand
// in for the other.
inline constexpr auto Enemy = "EnemyTrooper";
inline constexpr auto TargetPoint = "TargetPoint";
inline constexpr auto EnemyBullet = "EnemyBullet";
inline constexpr auto TrooperBullet = "TrooperBullet";
inline constexpr auto Missile = "Missile";
inline constexpr auto Untagged = "Untagged";
inline constexpr auto UiSlot = "UiSlot";
// Begins with the whole of UiSlot's text, so a test for the prefix "UiSlot" would accept both
// tags.
inline constexpr auto UiSlotSelected = "UiSlotSelected";
inline constexpr auto Ground = "Ground";
inline constexpr auto Grenade = "Grenade";
inline constexpr auto Slot = "Slot";
inline constexpr auto Rock = "Rock";
inline constexpr auto Tree = "Tree";
inline constexpr auto House = "House";
inline constexpr auto Other = "Other";
inline constexpr auto Foliage = "Foliage";
inline constexpr auto Collectible = "Collectible";
inline constexpr auto Destroyable = "Destroyable";
inline constexpr auto Mine = "Mine";
inline constexpr auto Civil = "Civil";
inline constexpr auto Animal = "Animal";
inline constexpr auto FuelTank = "FuelTank";
inline constexpr auto Truck = "Truck";
inline constexpr auto Mast = "Mast";
inline constexpr auto MissionTable = "MissionTable";
inline constexpr auto MissionTrooper = "MissionTrooper";
inline constexpr auto Boxing = "Boxing";
inline constexpr auto EnemyBase = "EnemyBase";
inline constexpr auto Hostage = "Hostage";
inline constexpr auto TopList = "TopList";
inline constexpr auto MultiplayerPoster = "Poster";
}  // namespace GameTag

/// Physics layers, as content/layers.json names them.
namespace GameLayer {
inline constexpr auto UI = "UI";
// Ground, Trooper and Hostage read the same as their tags in GameTag, yet a tag and a layer are
// separate properties of an object.
inline constexpr auto Ground = "Ground";
inline constexpr auto Enemy = "Enemy";
inline constexpr auto EnemyCollider = "EnemyCollider";
inline constexpr auto Trooper = "Trooper";
inline constexpr auto Hostage = "Hostage";
inline constexpr auto TrooperSensor = "TrooperSensor";
inline constexpr auto Bullet = "Bullet";
inline constexpr auto CameraPlane = "CameraPlane";
}  // namespace GameLayer

/// Keys of the remote configuration.
enum class BaseConfigKey { ShowRateUsPanelAfterEveryLevel, Version, OtherGames, OtherGamesData };
// A type of its own beside BaseConfigKey. Both count from 0, so RewardedInterval and
// ShowRateUsPanelAfterEveryLevel share a number, and a key reduced to its number no longer says
// which enum it came from.
enum class ConfigKey {
  RewardedInterval,
  RewardedAdUnitId,
  InterstitailAdUnitId,
  InterstitailEveryRequest,
  BannerAdUnitId
};

// Mixes two kinds of value: the static ones are fixed when the program is built, while the plain
// members belong to an instance and can change. A newly made GameConstant holds the starting
// values, so code that needs the current ones has to read the PerRun instance.
struct GameConstant {
  /// The bounds of the level camera's field of view, in degrees.
  static constexpr float CameraMaxFov = 70;
  static constexpr float CameraMinFov = 35;
  static constexpr float GunRange = 45;

  // ResizeCamera rewrites these, in PerRun<GameConstant>().
  float SceneWidth = 22.5f;
  // Stays 1, a square, until ResizeCamera has written to it.
  float AspectRatio = 1;
};

}  // namespace game
