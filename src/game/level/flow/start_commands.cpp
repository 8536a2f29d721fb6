/*
 * Brings a level from the request to the first moment of play. StartLevelCommand sets loading off
 * and opens the records of the attempt. The bundle steps each hold the chain until an answer
 * comes, and a failed bundle does not stop it. LoadLevelCommand fills the game model from the
 * wallet, and LevelLoadedCommand starts time and the HUD. They all read CurrentLevel, which must
 * be set beforehand.
 */
#include "game/level/flow/start_commands.h"

#include "engine/audio/audio.h"
#include "engine/ioc/context.h"
#include "game/core/audio/play_sound.h"
#include "game/core/loading/scene_model.h"
#include "game/core/screen/panel.h"
#include "game/core/startup/onboarding_tracker.h"
#include "game/level/flow/level_session_clock.h"
#include "game/level/popups/bubble.h"
#include "game/level/popups/score_flyer.h"
#include "game/model/achievements/achievement_module.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/services/tracking/tracking_service.h"
#include "game/squad/weapons/bullet.h"
#include "game/squad/weapons/explosives.h"
#include "platform/host.h"

namespace game {

namespace {

constexpr int kTutorialLevel = 1;
constexpr double kTutorialDelay = 1.5;

// Bundles are named after the enum members in lower case, Combat giving "combat", so renaming a
// member changes the bundle that is asked for.
template <class E>
std::string BundleNameOf(E member) {
  std::string name(EnumName(member));
  for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
  return name;
}

/// Snow and desert suits share the bundles of the plain ones.
SuitStyle PlainStyle(SuitStyle style) {
  if (style == SuitStyle::SnowCombat || style == SuitStyle::DesertCombat) return SuitStyle::Combat;
  if (style == SuitStyle::SnowStealth || style == SuitStyle::DesertStealth) return SuitStyle::Stealth;
  return style;
}

}  // namespace

void StartLevelCommand::Execute() {
  const LevelVo& level = *missionModel->CurrentLevel;
  Dispatch(ServerResponseEvent::LevelStartSuccess);
  Dispatch(GamePlayEvent::LoadLevel, level.EnvironmentType);

  // These counters cover a single attempt, so they go back to 0 at its start.
  AchievementModule::Counters().DamageTaken = 0;
  AchievementModule::Counters().DeadCivil = 0;
  statisticModel->RecordStat(StatType::TotalLevelStart);
  // An attempt that was left by a retry.
  CreditPlayTime(*resultModel);
  OnboardingTracker::Step(OnboardingTracker::LevelStart);
  if (const auto result = resultModel->GetById(level.Id)) {
    ++result->Plays;
    result->LastPlayedAt = Host().clock->UnixSeconds();
  }
  // Start replaces a running clock, so the seconds of the old attempt have to be credited before
  // this.
  LevelSessionClock::Start(level.Id);
  Dispatch(BaseGameEvent::SaveGame);
}

// Neither listener looks at which bundle has answered, so two steps must not wait at the same
// time.
void LoadLevelBundleCommand::ListenForBundle(std::string errorWarning) {
  Listen(BundleEvent::Loaded, &LoadLevelBundleCommand::MoveOn);
  Listen(BundleEvent::Error, [this, errorWarning = std::move(errorWarning)] {
    Log::Warning("{}", errorWarning);
    MoveOn();
  });
}

void LoadLevelBundleCommand::Request(std::string name, BundleLayer layer) {
  bundleModel->LoadBundle(std::move(name), layer, false);
  // The hold follows the request and relies on the answer coming in a later frame; MoveOn would
  // otherwise release a chain that is not yet held.
  Hold();
}

void LoadLevelBundleCommand::MoveOn() {
  // The listeners go before the chain moves on, or the next step's bundle would call this step
  // again.
  UnlistenAll();
  Release();
}

void LoadEnvSetCommand::Execute() {
  const std::string name = BundleNameOf(missionModel->CurrentLevel->EnvironmentType);
  ListenForBundle("Environment bundle loading error.");
  Log::Info("{}", name);
  Request(name, BundleLayer::Special1);
}

void LoadCharSetCommand::Execute() {
  ListenForBundle("Suit Style bundle loading error.");
  Request(BundleNameOf(PlainStyle(missionModel->CurrentLevel->SuitStyle)), BundleLayer::Special2);
}

void LoadTerrainCommand::Execute() {
  ListenForBundle("Terrain bundle loading error.");
  // The key is passed on as the level gives it, without the lower-casing of the other two names.
  Request(missionModel->CurrentLevel->TerrainKey, BundleLayer::Special3);
}

void LoadLevelCommand::Execute() {
  const LevelVo& level = *missionModel->CurrentLevel;
  gameModel->Reset();
  trackingService->Event("Level", "Start", std::to_string(level.Id));
  sceneModel->LoadScene(fmt::format("level{}", level.Id), SceneLayer::Background, true);
  missionModel->ResetCurrentLevel();
  gameModel->GrenadeCount = walletModel->GetBalance(CurrencyType::Grenade);
  // Settling puts bought grenades into the wallet: 5 and 2 bought become a balance of 7, which the
  // line above has just read. Keeping the 2 would count them twice.
  gameModel->BoughtGrenadeCount = 0;
  // With 4 missiles in the wallet and air strikes disabled, the level gets 0, and
  // CalculateThrowablesCommand leaves the 4 alone.
  gameModel->MissileCount = level.DisableAirStrike ? 0 : walletModel->GetBalance(CurrencyType::Missile);
}

void LevelLoadedCommand::Execute() {
  const int levelId = missionModel->CurrentLevel->Id;
  RouteSounds();
  FillPools();
  Dispatch(GamePlayEvent::SetTimescale, 1);
  OpenScreen(GameElement::HudScreen);
  if (levelId == kTutorialLevel && !playerModel->Player->TutorialCompleted) {
    // Set up before LevelLoaded goes out below, so that a squad created in answer to it is not
    // missed.
    Listen(TrooperEvent::TeamCreated, &LevelLoadedCommand::OnTutorialSquadLanded);
  }
  gameModel->IsPaused = false;
  gameModel->AdActive = false;
  trackingService->Event("Level", "Loaded", std::to_string(levelId));
  Dispatch(GamePlayEvent::LevelLoaded);
}

void LevelLoadedCommand::RouteSounds() {
  // Without a mixer or the group, the sources keep the routing they have.
  const auto group = gameModel->Mixer ? gameModel->Mixer->FindGroup(kEffectsGroup) : std::nullopt;
  if (!group) return;
  for (const auto& source : context->contextView->GetAllInChildren<AudioSource>(Inactive::Include)) {
    source->Group = *group;
  }
}

void LevelLoadedCommand::FillPools() {
  Bullet::Pool(50);
  Grenade::Pool(6);
  ScoreFlyer::Pool(15);
  Bubble::Pool(3);
  Rocket::Pool(10);
}

void LevelLoadedCommand::OnTutorialSquadLanded() {
  // A revive sends TeamCreated too, and must not bring the tutorial up again.
  Unlisten(TrooperEvent::TeamCreated);
  After(kTutorialDelay, [this] {
    // Set when the tutorial is shown, not when the player has followed it to its end.
    playerModel->Player->TutorialCompleted = true;
    Dispatch(GamePlayEvent::ShowTutorial);
  });
}

}  // namespace game
