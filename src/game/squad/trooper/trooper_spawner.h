#pragma once

#include "game/core/prelude.h"

namespace game {

class IGameModel;
class IInventoryModel;
class IMissionModel;
class ITeamModel;
class ITrooperModel;
struct AssignedTrooperVo;

/// Where the squad enters the level. The troopers become its children, and it must have no others.
class TrooperSpawner : public View {
 public:
  Template TrooperTemplate;
  /// The object that carries the level's input managers.
  Ref<Object> InputManager;

  void Describe(Fields& fields) override;
  void OnStart() override;
};

class TrooperSpawnerMediator : public Mediator<TrooperSpawner> {
  Inject<ITrooperModel> trooperModel;
  Inject<ITeamModel> teamModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<IMissionModel> missionModel;
  Inject<IGameModel> gameModel;

  void OnRegister() override;

  void CreateTeam();
  void CreateTrooper(const std::shared_ptr<AssignedTrooperVo>& vo, Vec3 direction);
  void AbandonLevel();
};

}  // namespace game
