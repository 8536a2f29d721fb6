#pragma once

// The vocabulary of the game's data. Saves and events carry these values as integers: never reorder the members.

namespace game {

enum class CurrencyType { Coin, Bullet, Medal, Grenade, Missile };
/// The kind of an offer, and so of a shop.
enum class PurchaseType { Bullet, Coin, Medal };
enum class ItemType { Weapon, Armor, Consumable, Collectible };
/// The special skill of a trooper.
enum class SkillType { Red, Green, Blue };
/// A quality of a trooper that has levels.
enum class SkillValueType { Health, Speed, Attack, Range, Accuracy };
enum class ScoreType { CivilDead, EnemyDead, QuestCompleted };

/// A lifetime statistic. These alone are saved by name: never rename the members.
enum class StatType {
  DeadEnemy,
  DestroyedTower,
  BoughtItems,
  CollectedMedals,
  CollectedBombs,
  CompletelyUpgraded,
  DestroyedTruck,
  RescueHostage,
  TotalLevelStart,
};

enum class QuestType {
  Collect,
  Destroy,
  KillAll,
  Kill,
  Learning,
  GoTo,
  Rescue,
  Defend,
  Survive,
  ThrowBomb,
  Shoot,
  Move,
  Clear,
  CheckCaptive,
  Repair,
};

enum class FailType { TimeOut, TrooperDead, HostageDead };
enum class ReviveType { Coin, Ad };
enum class EnvironmentType { Lobby, RuralAreas, MilitaryBase, Village, UrbanAreas, SnowAreas, DesertAreas };
enum class SuitStyle { Casual, Formal, Combat, Stealth, SnowCombat, SnowStealth, DesertCombat, DesertStealth };

enum class CivilType {
  Journalist,
  Daughter,
  Doctor,
  Male,
  Female,
  Boy,
  SnowMale,
  SnowFemale,
  SnowBoy,
  DesertMale,
  DesertFemale,
  DesertBoy,
};

enum class EnemySuitType { Boss, Captain1, Captain2, Soldier1, Soldier2, Soldier3, BigBoss };
enum class MissionLevelType { Attack, Defense, Stealth };

enum class CollectibleType {
  Empty,
  Health,
  Grenade,
  Usb,
  Medal,
  Bullet,
  Battery,
  SatelliteRad,
  Radio,
  Cpu,
  Bulb,
  Cables,
  M4,
  M40A3,
};

enum class AchievementState { UnCompleted, Completed, Collected };
enum class RewardType { Currency, Item };
enum class DailyRewardType { Currency, Item };

// The models' own events. They stay in the root context.

enum class WalletEvent {
  BalanceUpdated,  ///< With the CurrencyType.
  NotEnough,       ///< With the PurchaseType of the shop that would help.
};

enum class StatisticsEvent {
  RecordUpdated,  ///< With the StatType.
};

enum class SaveEvent { DataReady, Saved, Cleared, Merge };

}  // namespace game
