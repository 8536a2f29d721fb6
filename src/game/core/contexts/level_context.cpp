#include "game/core/contexts/contexts.h"
#include "game/core/events/events.h"
#include "game/squad/input/input_manager.h"
#include "game/squad/trooper/npc_trooper.h"
#include "game/squad/trooper/trooper.h"
#include "game/squad/trooper/trooper_spawner.h"
#include "game/squad/weapons/drone.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

REGISTER_COMPONENT(LevelBootstrap);

void LevelContext::MapBindings() {
  // Cameras, quests and the level's own objects.

  // The squad.
  Mediate<MobileInputManager, InputManagerMediator>();
  Mediate<FireBehaviour, FireBehaviourMediator>();
  Mediate<TrooperSpawner, TrooperSpawnerMediator>();
  Mediate<Trooper, TrooperMediator>();
  Mediate<NpcTrooper, NpcTrooperMediator>();
  Mediate<DroneView, DroneMediator>();

  // Enemies, civilians, hostages and props.

  // Commands.
}

}  // namespace game
