/*
 * Wires up a level scene: it pairs the views found there with their mediators, and ties the start,
 * failure, success, revival and retry of a level to commands. No model or service is bound here,
 * so whatever these mediators and commands have injected must come from the root context. As the
 * context is made anew with each level scene, the pairings and the start commands apply afresh to
 * every level.
 */
#include "game/core/events/events.h"
#include "game/enemies/bystanders/hostage.h"
#include "game/enemies/props/destroy_object.h"
#include "game/enemies/props/destructible.h"
#include "game/enemies/props/level_props.h"
#include "game/enemies/spawning/enemy_base.h"
#include "game/enemies/spawning/enemy_manager.h"
#include "game/enemies/spawning/enemy_pool_command.h"
#include "game/enemies/units/enemy_kinds.h"
#include "game/level/cameras/focus_camera.h"
#include "game/level/cameras/level_camera.h"
#include "game/level/cameras/map_camera.h"
#include "game/level/collectibles/collectible.h"
#include "game/level/collectibles/collectible_manager.h"
#include "game/level/fixtures/extraction_point.h"
#include "game/level/fixtures/intro_vehicle.h"
#include "game/level/fixtures/sliced_house.h"
#include "game/level/flow/failure_commands.h"
#include "game/level/flow/start_commands.h"
#include "game/level/flow/success_commands.h"
#include "game/level/quests/quest_manager.h"
#include "game/level/quests/score_manager.h"
#include "game/level/quests/triggers.h"
#include "game/squad/input/input_manager.h"
#include "game/squad/trooper/npc_trooper.h"
#include "game/squad/trooper/trooper.h"
#include "game/squad/trooper/trooper_spawner.h"
#include "game/squad/weapons/drone.h"
#include "game/squad/weapons/fire_behaviour.h"
#include "game/wiring/contexts/contexts.h"

namespace game {

REGISTER_COMPONENT(LevelBootstrap);

void LevelContext::MapBindings() {
  Mediate<LevelCamera, LevelCameraMediator>();
  Mediate<FocusCamera, FocusCameraMediator>();
  Mediate<MobileInputManager, InputManagerMediator>();
  Mediate<FireBehaviour, FireBehaviourMediator>();
  Mediate<Collectible, CollectibleMediator>();
  Mediate<ExtractionPoint, ExtractionPointMediator>();
  Mediate<TrooperSpawner, TrooperSpawnerMediator>();
  Mediate<Trooper, TrooperMediator>();
  Mediate<SlicedHouse, SlicedHouseMediator>();
  Mediate<NpcTrooper, NpcTrooperMediator>();
  Mediate<TireView, TireMediator>();
  Mediate<EnemyManager, EnemyManagerMediator>();
  // The three kinds of base share one mediator, yet each is paired under its own class. A new kind
  // of base needs its own line here.
  Mediate<CaveEnemyBase, EnemyBaseMediator>();
  Mediate<AreaEnemyBase, EnemyBaseMediator>();
  Mediate<NormalEnemyBase, EnemyBaseMediator>();
  // The same holds for enemies: six classes, one EnemyMediator. What sets a sniper apart from a
  // bomber therefore has to live in the view classes or their data, not in the wiring.
  Mediate<Enemy, EnemyMediator>();
  Mediate<Sniper, EnemyMediator>();
  Mediate<Boss, EnemyMediator>();
  Mediate<MachineGunner, EnemyMediator>();
  Mediate<Bomber, EnemyMediator>();
  Mediate<RpgGuy, EnemyMediator>();
  // Five classes share DestructibleMediator. DestroyObject, in spite of its similar name, is not
  // one of them and has its own.
  Mediate<Destructible, DestructibleMediator>();
  Mediate<Tower, DestructibleMediator>();
  Mediate<Mast, DestructibleMediator>();
  Mediate<FuelTank, DestructibleMediator>();
  Mediate<Truck, DestructibleMediator>();
  Mediate<DestroyObject, DestroyObjectMediator>();
  Mediate<Hostage, HostageMediator>();
  Mediate<Civil, CivilMediator>();
  Mediate<CivilManager, CivilManagerMediator>();
  Mediate<HostageManager, HostageManagerMediator>();
  Mediate<QuestManager, QuestManagerMediator>();
  Mediate<ScoreManager, ScoreManagerMediator>();
  Mediate<InteractionTriggerView, InteractionTriggerMediator>();
  Mediate<Radar, RadarMediator>();
  Mediate<EscortHelicopter, EscortHelicopterMediator>();
  Mediate<CollectibleManager, CollectibleManagerMediator>();
  Mediate<MapCamera, MapCameraMediator>();
  Mediate<Arrow, ArrowMediator>();
  Mediate<IntroVehicleView, IntroVehicleMediator>();
  Mediate<DroneView, DroneMediator>();
  Mediate<ArrivedAtLocationTriggerView, ArrivedAtLocationTriggerMediator>();

  // Both commands answer the start of this context, so they run for each level scene loaded and
  // not once for the whole run.
  On<LevelLoadedCommand, FillEnemyPoolCommand>(ContextEvent::Start);
  // The root bridges GamePlayEvent to all contexts, so these four also answer when the event is
  // raised outside the level, for instance by a panel whose mediator is paired in the root.
  On<LevelFailedCommand>(GamePlayEvent::Failed);
  On<LevelSuccessCommand>(GamePlayEvent::LevelCompleted);
  On<ReviveTrooperCommand>(GamePlayEvent::Revive);
  On<TryAgainCommand>(GamePlayEvent::TryAgain);
}

}  // namespace game
