/*
 * Wires up the root context, which outlives the scenes. It first bridges the event enumerations
 * that must cross between contexts, then binds the models and services to their interfaces, pairs
 * the panels and widgets with mediators, and last ties events to commands. At run time a mediator
 * or service raises an event, the commands tied to it run, and they reach the models through the
 * injected interfaces. The lobby and level contexts lean on these bindings and add only what
 * belongs to their scenes.
 */
#include "game/account/backend/backend_service.h"
#include "game/account/local_account/local_auth_service.h"
#include "game/account/play_games/google_play_auth_service.h"
#include "game/account/sign_in/authentication_module.h"
#include "game/account/toggles/sign_in_toggles.h"
#include "game/core/events/events.h"
#include "game/core/events/lobby_events.h"
#include "game/core/help/info_manager.h"
#include "game/core/loading/bundle_model.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/loading/scene_model.h"
#include "game/core/localization/translate.h"
#include "game/core/rate_us/rate_us_panel.h"
#include "game/core/screen/screen_manager.h"
#include "game/core/services/purchase_service.h"
#include "game/core/swipe/swipe_manager.h"
#include "game/devtools/debug_screen.h"
#include "game/level/flow/leave_commands.h"
#include "game/level/flow/play_commands.h"
#include "game/level/flow/start_commands.h"
#include "game/level/flow/success_commands.h"
#include "game/model/achievements/achievement_module.h"
#include "game/model/config/config_model.h"
#include "game/model/daily_reward/daily_reward_command.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/save/save_service.h"
#include "game/model/session/game_model.h"
#include "game/model/shop/buy_commands.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/shop/shop_model.h"
#include "game/model/shop/store_commands.h"
#include "game/model/shop/store_gate.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/view/view_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/achievements/google_play_achievements_service.h"
#include "game/services/ads/super_ad_service.h"
#include "game/services/cloud/firebase_sync_service.h"
#include "game/services/connection/net_connection_service.h"
#include "game/services/notifications/notification_service.h"
#include "game/services/store/vendra_purchase_service.h"
#include "game/services/tracking/tracking_service.h"
#include "game/ui/audio_manager.h"
#include "game/ui/level/confirm/confirm_panel.h"
#include "game/ui/level/hud/draggers.h"
#include "game/ui/level/hud/hud_screen.h"
#include "game/ui/level/hud/portrait.h"
#include "game/ui/level/hud/skill_counter.h"
#include "game/ui/level/popups/ammunition_shop.h"
#include "game/ui/level/popups/countdown_screen.h"
#include "game/ui/level/popups/map_screen.h"
#include "game/ui/level/popups/pause_screen.h"
#include "game/ui/level/results/fail_screen.h"
#include "game/ui/level/results/success_screen.h"
#include "game/ui/lobby/achievements/achievement_screen.h"
#include "game/ui/lobby/coin_shop/coin_shop.h"
#include "game/ui/lobby/help/info_panel.h"
#include "game/ui/lobby/level_select/level_button.h"
#include "game/ui/lobby/level_select/level_screen.h"
#include "game/ui/lobby/level_up/level_up_screen.h"
#include "game/ui/lobby/lobby_screen/lobby_screen.h"
#include "game/ui/lobby/profile/profile_screen.h"
#include "game/ui/lobby/punch/boxing_screen.h"
#include "game/ui/lobby/punch/reward_screen.h"
#include "game/ui/lobby/settings/badge_panel.h"
#include "game/ui/lobby/settings/settings_panel.h"
#include "game/ui/lobby/team/team_screen.h"
#include "game/ui/lobby/team/team_trooper.h"
#include "game/ui/lobby/top_bar/top_bar.h"
#include "game/ui/lobby/trooper/trooper_rotate.h"
#include "game/ui/lobby/trooper/trooper_screen_mediator.h"
#include "game/ui/lobby/weapon_wheel/gun_shop.h"
#include "game/ui/lobby/weapon_wheel/gun_shop_list_item.h"
#include "game/ui/lobby/weapon_wheel/weapon_move_mediator.h"
#include "game/ui/settings_widgets.h"
#include "game/wiring/application/application_commands.h"
#include "game/wiring/contexts/contexts.h"
#include "game/wiring/errors/error_commands.h"
#include "game/wiring/startup/game_start_commands.h"
#include "game/wiring/startup/launch_commands.h"
#include "game/wiring/startup/user_data_commands.h"

namespace game {

// ServerBootstrap has no code of its own: it only names the context to be made.
REGISTER_COMPONENT(ServerBootstrap);

void ServerContext::MapBindings() {
  // An enumeration left out of this list stays within the context that raises it. A new one that a
  // level or the lobby shares with the root needs a line here, or its listeners on the other side
  // hear nothing.
  CrossContextEvent<GamePlayEvent>();
  CrossContextEvent<ScreenEvent>();
  CrossContextEvent<BaseGameEvent>();
  CrossContextEvent<LobbyCameraEvent>();
  CrossContextEvent<TrooperEvent>();
  CrossContextEvent<AudioEvent>();
  CrossContextEvent<PlayerEvent>();
  CrossContextEvent<TrooperRotateEvent>();
  CrossContextEvent<AdEvent>();
  CrossContextEvent<BundleEvent>();
  CrossContextEvent<LocalizationEvent>();
  CrossContextEvent<BackendEvent>();
  CrossContextEvent<SystemEvent>();
  CrossContextEvent<AuthenticationProviderEvent>();
  CrossContextEvent<AuthenticationServiceEvent>();
  CrossContextEvent<AuthenticationEvent>();
  CrossContextEvent<ServerResponseEvent>();
  CrossContextEvent<PurchaseEvent>();
  CrossContextEvent<NetConnectionEvent>();

  // Both interfaces must lead to the same player. The settings widgets change it through
  // IBasePlayerModel, while SaveCommand writes out what it gets through IPlayerModel; with two
  // separate bindings the changed settings would never reach the save.
  Bind<PlayerModel, IPlayerModel, IBasePlayerModel>();
  Bind<ScreenModel, IScreenModel>();
  Bind<GameModel, IGameModel, IBaseGameModel>();
  Bind<MissionModel, IMissionModel>();
  Bind<TrooperModel, ITrooperModel>();
  Bind<ItemModel, IItemModel>();
  Bind<SceneModel, ISceneModel>();
  Bind<BundleModel, IBundleModel>();
  Bind<WalletModel, IWalletModel>();
  Bind<TeamModel, ITeamModel>();
  Bind<InventoryModel, IInventoryModel>();
  Bind<PurchaseModel, IPurchaseModel>();
  Bind<ShopModel, IShopModel>();
  Bind<ResultModel, IResultModel>();
  Bind<ViewModel, IViewModel>();
  Bind<StatisticModel, IStatisticModel>();
  Bind<DailyRewardModel, IDailyRewardModel>();
  Bind<ConfigModel, IConfigModel>();
  Bind<AchievementModule, IAchievementModule>();
  // Not to be confused with IAchievementsService further down, which differs by one letter. They
  // are separate services, and ResetUserCommand clears both: Reset on this one, Clear on the
  // other.
  Bind<AchievementService, IAchievementService>();
  // From here on mostly services. The commands name only the interface, as SaveCommand does with
  // ISaveService, so another implementation can be put in by changing its line here.
  Bind<LocalNotificationService, INotificationService>();
  Bind<NetConnectionService, INetConnectionService>();
  Bind<SuperAdService, IAdService>();
  Bind<VendraPurchaseService, IPurchaseService>();
  Bind<TrackingService, ITrackingService>();
  Bind<DummyBackendService, IBackendService>();
  Bind<LexicorService, ILocalizationService>();
  Bind<LocalSaveService, ISaveService>();
  Bind<FirebaseSyncService, IFirebaseSyncService>();
  // Signing in has three layers: commands log in and out through the module, the service gives the
  // user id that goes into support mails, and providers stand for outside accounts.
  Bind<AuthenticationModule, IAuthenticationModule>();
  Bind<LocalAuthService, IAuthenticationService>();
  // Bound under a key, unlike the other bindings, so that further providers can share the
  // interface, each under its own ServiceType.
  Bind<GooglePlayAuthService, IAuthenticationProvider>(ServiceType::GooglePlay);
  Bind<GooglePlayAchievementsService, IAchievementsService>();

  // MusicControlView and EffectsControlView add nothing to VolumeControlView. They exist as
  // separate classes so that each can be paired with the mediator that holds its own sound
  // parameter and setting.
  Mediate<MusicControlView, MusicControlMediator>();
  Mediate<EffectsControlView, EffectsControlMediator>();
  Mediate<LanguageSelectorView, LanguageSelectorMediator>();
  Mediate<QualitySelectorView, QualitySelectorMediator>();
  Mediate<Translate, TranslateMediator>();
  Mediate<ScreenManager, ScreenManagerMediator>();
  Mediate<AudioManager, AudioManagerMediator>();
  Mediate<ConfirmPanelView, ConfirmPanelMediator>();
  Mediate<InfoPanelView, InfoPanelMediator>();
  Mediate<InfoManager, InfoManagerMediator>();
  // The screens shown during a level are paired here too, not in LevelContext, which holds only
  // what stands in the level scene itself.
  Mediate<HudScreenView, HudScreenMediator>();
  Mediate<SkillCounter, SkillCounterMediator>();
  Mediate<HudCharView, HudCharMediator>();
  Mediate<LoadingScreenView, LoadingScreenMediator>();
  Mediate<LobbyScreenView, LobbyScreenMediator>();
  Mediate<SettingsPanelView, SettingsPanelMediator>();
  Mediate<BadgePanelView, BadgePanelMediator>();
  Mediate<LevelScreenView, LevelScreenMediator>();
  Mediate<MapScreenView, MapScreenMediator>();
  Mediate<BoxingScreenView, BoxingScreenMediator>();
  Mediate<PauseScreenView, PauseScreenMediator>();
  Mediate<SwipeManager, SwipeManagerMediator>();
  Mediate<AmmunitionView, AmmunitionMediator>();
  Mediate<RateUsPanelView, RateUsPanelMediator>();
  Mediate<TeamScreenView, TeamScreenMediator>();
  Mediate<GunShopScreenView, GunShopScreenMediator>();
  Mediate<GunShopListItemView, GunShopListItemMediator>();
  Mediate<SuccessScreenView, SuccessScreenMediator>();
  Mediate<TrooperScreenView, TrooperScreenMediator>();
  Mediate<FailScreenView, FailScreenMediator>();
  Mediate<CountDownScreenView, CountDownScreenMediator>();
  Mediate<AmmunitionShopListItemView, AmmunitionShopListItemMediator>();
  Mediate<LevelButtonView, LevelButtonMediator>();
  Mediate<TopBarView, TopBarMediator>();
  Mediate<TrooperRotate, TrooperRotateMediator>();
  Mediate<CoinShopScreenView, CoinShopScreenMediator>();
  Mediate<CoinShopListItemView, CoinShopListItemMediator>();
  Mediate<WeaponMove, WeaponMoveMediator>();
  Mediate<LevelUpScreenView, LevelUpScreenMediator>();
  Mediate<RewardScreenView, RewardScreenMediator>();
  Mediate<ProfileScreenView, ProfileScreenMediator>();
  // LobbyContext pairs this view as well, for the troopers that stand in the lobby scene. A change
  // of mediator has to be made in both places.
  Mediate<TeamTrooperView, TeamTrooperMediator>();
  Mediate<AchievementScreenView, AchievementScreenMediator>();
  Mediate<AchievementListItemView, AchievementListItemMediator>();
  // Grenades and missiles are dragged by the same rules, so the two draggers share a mediator.
  Mediate<GrenadeDragger, GameplayUiDraggerMediator>();
  Mediate<MissileDragger, GameplayUiDraggerMediator>();
  Mediate<GooglePlayToggleView, GooglePlayToggleMediator>();
  Mediate<GameCenterToggleView, GameCenterToggleMediator>();
  Mediate<DebugScreenView, DebugScreenMediator>();
  Mediate<DebugStarPanelView, DebugStarPanelMediator>();

  // The order counts: the connection is checked before anything is loaded. Once() drops the
  // binding after its first run, as this work is needed a single time.
  On<CheckConnectionCommand, LoadShadersCommand, LoadCommonBundleCommand>(ContextEvent::Start).InSequence().Once();
  // No Once() here: ResetUserCommand signs in again during the same run, and that login needs the
  // whole sequence too, beginning with the clearing of the old lobby.
  On<ClearLobbyCommand, DownloadUserDataCommand, InitAdServiceCommand>(AuthenticationEvent::LoggedIn).InSequence();
  On<StartGameCommand, SetLanguageCommand, LoadUserPictureCommand, CloudInitCommand>(SystemEvent::StartGame)
      .InSequence();
  On<LoadStoreDataCommand>(PurchaseEvent::DataReady);
  // A failure has its own command to fill in store data, so the shop does not depend on DataReady
  // arriving.
  On<LoadFakeStoreDataCommand>(PurchaseEvent::Failed);
  // One alert is enough: it cannot be cancelled, and its only way out opens the store page and
  // quits.
  On<CheckVersionCommand>(SystemEvent::CheckVersion).Once();
  // The level itself comes last, after the environment set, the character set and the terrain it
  // is built from.
  On<LoadEnvSetCommand, LoadCharSetCommand, LoadTerrainCommand, LoadLevelCommand>(GamePlayEvent::LoadLevel)
      .InSequence();
  On<ClearLevelCommand>(GamePlayEvent::ClearLevel);
  On<OpenLobbyCommand>(SystemEvent::OpenLobby).InSequence();
  // The panels for pause, map and ammunition are listed in kPanelsThatHoldTime beside
  // NetConnectionChangedCommand. A new panel that stops time has to be added there, or the return
  // of the network would set time running behind it.
  On<PauseCommand>(GamePlayEvent::Pause);
  On<MapCommand>(GamePlayEvent::Map);
  On<AmmunitionCommand>(GamePlayEvent::Ammunition);
  On<ResumeCommand>(GamePlayEvent::Resume);
  On<AbortMissionCommand>(GamePlayEvent::AbortMission);
  On<OpenMissionScreenCommand>(SystemEvent::OpenMissionScreen);
  // The command wipes the device's data, raises RestartApp and then logs in with the device id,
  // which leads back to the LoggedIn sequence above.
  On<ResetUserCommand>(SystemEvent::ResetUser);
  On<DailyRewardCommand>(BackendEvent::DailyReward);
  On<BuyGrenadeCommand>(BackendEvent::BuyGrenade);
  On<BuyMissileCommand>(BackendEvent::BuyMissile);
  On<EquipItemCommand>(BackendEvent::EquipItem);
  On<BuyItemCommand>(BackendEvent::BuyItem);
  On<ResultSuccessCommand>(BackendEvent::ResultSuccess);
  On<QuitLevelCommand>(BackendEvent::QuitLevel);
  On<StartLevelCommand>(BackendEvent::StartLevel);
  On<PurchaseCommand>(PurchaseEvent::Completed);
  On<CalculateThrowablesCommand>(GamePlayEvent::CalculateThrowables);
  On<ProfileCommand>(BackendEvent::Profile);
  // The two ways of ending differ. AppQuit logs out without asking, as the application is already
  // closing; Quit below asks first, and only a confirm requests the end.
  On<AppQuitCommand>(ScreenEvent::AppQuit);
  On<QuitCommand>(SystemEvent::Quit);
  // The local save is named first, so the player's progress is on the device whatever becomes of
  // the cloud sync.
  On<SaveCommand, CloudSyncCommand>(BaseGameEvent::SaveGame);
  On<PlayerLevelUpCommand>(GamePlayEvent::LevelUp);
  // The new scale travels with the event. The network command uses this too, sending 0 to stop a
  // running level and 1 to let it go on.
  On<SetTimescaleCommand>(GamePlayEvent::SetTimescale);
  // WalletEvent is not bridged above, so this answers only what is raised in the root, where the
  // wallet model lives.
  On<OpenPurchaseCommand>(WalletEvent::NotEnough);
  On<ServerErrorCommand>(SystemEvent::ServerError);
  // Loss and return are two runs of this command, so what the first did is kept outside it, in
  // PerRun<Outage>. If time ran at scale 1 when the network went, stoppedTime is true and the
  // return sets 1 again, unless something else holds the level. If the scale was already 0,
  // stoppedTime is false and time stays stopped.
  On<NetConnectionChangedCommand>(NetConnectionEvent::StatusChanged);
  // ServerErrorCommand raises this with the ErrorCode when the player confirms a ServerDown alert.
  // With a code the mail gets a subject, the version and the last request; without one, only the
  // device and user ids.
  On<SendMailCommand>(SystemEvent::SendMail);
  On<LoadUserPictureLocalCommand>(AuthenticationEvent::Linked);
}

}  // namespace game
