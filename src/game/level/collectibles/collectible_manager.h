#pragma once

#include <map>

#include "game/model/items/collect_data.h"

namespace game {

class Collectible;
class IGameModel;
class IMissionModel;
class IResultModel;
class ITeamModel;

/// The parent of every pickup, the medals first, and the owner of the level's one parachute.
class CollectibleManager : public View {
 public:
  void Describe(Fields& fields) override;
  void OnAwake() override;

  /// Starts the descent from `start`. A parachute that is in the air starts over, and keeps its load.
  void CreateCollectibleForParachute(Vec3 start, const CollectItemData& request);
  void CreateCollectibleForEnemy(const CollectItemData& request);
  /// Lands all that is owed where the parachute is.
  void Ground();

  /// What is moved and swung; its tilt in the scene is the swing's amplitude.
  Ref<Object> Parachute;
  /// The canopy and crate, with a trigger and a ParachuteView.
  Ref<Object> ParachuteModel;
  Template CollectiblePrefab;

 private:
  Ref<Collectible> CreateCollectible(CollectibleType type, Vec3 position);
  void ResetParachute();
  void SwingParachute();

  /// Degrees.
  float _parachuteSwinging = 0;
  /// The pickups of the drops that have not landed yet.
  std::map<CollectibleType, int> _owed;
};

/// Lands the supply drop when it touches anything.
class ParachuteView : public Component {
 public:
  void Describe(Fields& fields) override { fields.Require("manager", manager); }
  void OnTriggerEnter(Collider&) override { manager->Ground(); }

  Ref<CollectibleManager> manager;
};

class CollectibleManagerMediator : public Mediator<CollectibleManager> {
  void OnRegister() override;

  void HideTakenMedals();
  /// Whether the child at that index is a medal pickup.
  bool IsMedal(int index) const;
  void OnSupplyDrop(const CollectItemData& request);

  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<IResultModel> resultModel;
  Inject<ITeamModel> teamModel;
};

}  // namespace game
