#pragma once

#include <string>
#include <vector>

#include "engine/render/effects.h"
#include "engine/render/mesh.h"
#include "game/model/items/collect_data.h"

namespace game {

class IGameModel;
class IStatisticModel;
class IViewModel;

enum class CollectibleEvent { Collected };

/// A pickup, which a trooper takes by walking over it.
class Collectible : public View {
 public:
  void Describe(Fields& fields) override;
  void OnAwake() override { UpdateModel(); }
  void OnTriggerEnter(Collider& other) override;

  /// Shows the mesh of its type.
  void UpdateModel();

  CollectibleType Type = CollectibleType::Health;
  /// One for each type but Empty, in their order.
  std::vector<Mesh> Meshes;
  Ref<Object> Model;
  /// Plays where the pickup was taken.
  Ref<ParticleSystem> Burst;
  /// What quests know it by.
  std::string Id;
  /// It came by parachute.
  bool Bought = false;

 private:
  void LeaveBurst();

  bool _isCollect = false;
};

class CollectibleMediator : public Mediator<Collectible> {
  void OnRegister() override;

  void OnCollected();

  Inject<IGameModel> gameModel;
  Inject<IStatisticModel> statisticModel;
  Inject<IViewModel> viewModel;

  /// Its place among its siblings before any was taken: what a medal is saved by.
  int _initialIndex = 0;
};

}  // namespace game
