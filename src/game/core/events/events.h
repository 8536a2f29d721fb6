#pragma once

// The vocabulary in which the parts of the game speak to each other. Every enumeration of events here is bridged: a
// member dispatched in one context reaches them all. A member's comment gives its payload.

namespace game {

enum class ScreenEvent {
  ShowLoader,
  HideLoader,
  OpenPanel,   ///< std::shared_ptr<IPanelVo>
  ClosePanel,  ///< The panel's name.
  Back,
  FocusChanged,  ///< bool: the application has the focus.
  PauseChanged,  ///< bool: the application is paused.
  AppQuit,
  DisableInput,
  EnableInput,
};

enum class SystemEvent {
  Quit,
  CheckVersion,
  RateUsRequest,
  LevelCameraReady,
  UserChecked,
  InitGame,
  OpenLobby,
  OpenMissionScreen,
  ServerError,  ///< ErrorCode
  StartGame,
  ResetUser,
  ReportError,  ///< ErrorReporter
  SendMail,     ///< ErrorCode for a report, none for a plain mail.
  ServerChanged,
};

enum class BaseGameEvent { SaveGame };

enum class PlayerEvent { LevelUp, XpChanged };

enum class BundleEvent {
  Loaded,  ///< BundleLoadData, after every attempt, a failed one included.
  Error,
};

enum class LocalizationEvent { LanguageChanged };

enum class AudioEvent {
  Play,  ///< The clip's name. Dropped while another effect plays.
  ToggleEffects,
  ToggleMusic,
  Update,
  StartThemeSong,
  StopThemeSong,
  StartGameplay,
  Mute,
  UnMute,
  Play2,  ///< The name of a jingle, which is never dropped.
};

/// Requests that commands answer on the device.
enum class BackendEvent {
  StartLevel,
  ResultSuccess,  ///< int
  BuyItem,        ///< The item's key.
  EquipItem,      ///< int: the inventory id.
  UpgradeTrooper,
  LinkFacebook,
  ChangeProfileImage,  ///< std::shared_ptr<Texture>, or none.
  ResponseCodePanel,
  BuyGrenade,  ///< The offer's key.
  ThrowGrenade,
  CollectGrenade,
  SuccessfullyBought,
  BuyError,
  DailyReward,  ///< bool: an ad paid for the punch. May be left out.
  ThrowMissile,
  BuyMissile,  ///< The offer's key.
  QuitLevel,
  ResultFail,
  TopList,
  InfiniteLevel,
  UpdateWallet,
  StartInfiniteLevel,
  Profile,
  CheckUserNameSuccess,
  CheckUserName,
  ChangeProfileSharing,
  MultiplayerTopList,
};

/// The answers to a BackendEvent.
enum class ServerResponseEvent {
  TrainSuccess,
  EquipItemSuccess,  ///< GiveItemResponseVo
  LevelStartSuccess,
  LevelStartFailed,
  ResultSuccessResponsed,
  LevelFailed,
  DailyRewardResponse,  ///< DailyRewardResponseVo
  LinkFacebookSuccess,
  TopListSuccess,
  TopListFailed,
  ProfileSuccess,  ///< ProfileResponseVo
  ProFileFailed,
};

enum class TrooperEvent {
  Update,
  TeamCreated,
  ThrowGrenade,
  Move,
  Fire,
  NewTrooperAdded,
  Killed,
  EnemyDied,
  CreateTeam,
  CivilDied,
  ChangeTrooper,
  DisbandTrooper,
  Damaged,
  Stop,
  ChangeTrooperVo,
  LayDown,
  JoystickFireStart,
  PreCivilDead,
  SpeedUp,
  Invincible,
  UpdateCamera,
  Dead,
  Damage,
  Shoot,
  Healed,
};

enum class GamePlayEvent {
  LevelCompleted,
  ShowExtractionPoint,
  Failed,
  ItemCollected,  ///< CollectData
  LoadLevel,      ///< EnvironmentType
  ClearLevel,
  AbortMission,
  Pause,
  Resume,
  AllEnemiesKilled,
  QuestCompleted,  ///< The QuestVo.
  UpdateTrooperDetails,
  LevelUp,
  SetTimescale,  ///< int: 0 stops game time, 1 runs it.
  Successed,
  Boom,
  UpdateInventory,
  HidePlayerDetails,
  EnemyBaseWake,
  DestroyedObject,
  ShowHealth,
  EnemyBorn,
  DeactivateInput,
  ActivateInput,
  LevelLoaded,
  GoSelectTeamScreen,
  UpdatePlayerDetail,  ///< std::vector<TopBarElements>; an empty one hides the top bar.
  GoBackLobbyScreen,
  GoBackMission,
  MissionHover,
  TryAgain,
  SendCollectibleForPachute,  ///< CollectItemData
  CloseSelectTeamScreenElements,
  SetMapCamera,
  AirStrike,
  StartTimer,  ///< float: seconds.
  StopTimer,
  SendCollectible,
  DestroyObjectBorn,
  ShowPlayerDetails,
  UpdateUiDragger,
  Map,
  CivilCount,
  PurchaseBullet,
  ArrowLookTransform,
  ArrowHostage,
  Skip,
  TimeOut,
  RestartApp,
  ActiveArrow,
  LoadTutorial,
  TutorialFinished,
  HideArrow,
  UpdateExtratinPoint,
  PlaySong,
  CalculateThrowables,
  CloseGunShop,
  ShowIntroHand,
  CancelFail,
  Rescued,
  EnteredTrooper,
  ShowArrow,
  ShowQuestMessage,
  EnebleCinematic,
  DisableCinematic,
  EnebleArrivedLocation,
  DisableArrivedLocation,
  ReachedToExtractionPoint,
  EnableDestroyObjects,
  RoadClear,
  Dialog,  ///< std::vector<QuestDialog>
  LevelSelected,
  Ammunition,
  EnemyCount,
  RandomSelectTrooper,
  PunchAnimationDone,
  BoxingPunch,  ///< int: the score.
  BoxingHit,
  BoxingState,
  MissileBought,  ///< int: how many.
  DisableInteractionTrigger,
  EnebleInteractionTrigger,
  InteractionCompleted,
  BlockLobby,  ///< bool: whether the lobby camera stops taking input.
  ThrowGranadeStart,
  ThrowGranadeEnd,
  Revive,             ///< ReviveType
  ChangeCameraState,  ///< CameraState
  LoadInfiniteLevel,
  Teleport,
  QuitLevel,
  Restart,
  ComboAddEnd,
  PreCivilDead,
  EnemyBaseLevelUp,
  CaptainUpdated,  ///< The new captain.
  ToplistToLevel,
  ShowTutorial,
  GoBoxingScreen,
};

/// A member's name is also the key of the text that explains it to the player.
enum class ErrorCode {
  ServerDown,
  NoConnection,
  ServerError,
  PurchaseError,
  DataDifference,
  ResponseParsing,
  UserError,
  UnSuccessful,
};

}  // namespace game
