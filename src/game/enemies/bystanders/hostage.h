#pragma once

#include <string>

#include "game/enemies/bystanders/civil.h"
#include "game/enemies/sensors/trooper_list.h"
#include "game/model/enums.h"

namespace game {

class IGameModel;
class IStatisticModel;

enum class HostageEvent { Dead, Rescued };
/// Sent on the level's dispatcher, where every group hears of every hostage.
enum class HostageManagerEvent { Dead, Rescued };

/// Kneels until it is rescued; then it follows the squad and counts as a trooper to all that looks for that tag.
class Hostage : public Bystander {
 public:
  bool IsRescued = false;
  /// Its pace once it is free.
  float AgentSpeed = 6;
  CivilType Type = CivilType::Journalist;
  /// What the quests know it by.
  std::string Id;

  /// Does nothing for one that is free already, or dead.
  void Rescue();
  void Move(Vec3 target);
  void SetSpeed(float speed);

  void Dead(bool) override { Dispatch(HostageEvent::Dead); }
  void Damaged() override {}

  void Describe(Fields& fields) override;
  void OnAwake() override;
};

/// Leads its hostage after the closest trooper that has ever entered its trigger.
class HostageSensor : public Component {
 public:
  /// Seconds between two thoughts.
  float Intelligence = 1.5f;
  /// It follows a trooper farther than y.
  Vec2 KeepRange{3, 6};
  /// How far from the trooper it looks for a place to stand.
  float WanderRadius = 50;

  void StartThinking() { Start(Think()); }

  void Describe(Fields& fields) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine Think();

  TrooperList _trooperList;
};

class HostageMediator : public Mediator<Hostage> {
  Inject<ITrooperModel> trooperModel;

  void OnRegister() override;
  void OnRescued();
};

/// The parent of one group of hostages, which are its children named "Hostage".
class HostageManager : public View {
 public:
  /// Those still alive.
  int Count = 0;
  /// Stays 0: rescues are counted in the statistics.
  int RescueCount = 0;

  void OnAwake() override;
};

/// Fails the level when the last of its group has died.
class HostageManagerMediator : public Mediator<HostageManager> {
  Inject<IGameModel> gameModel;
  Inject<IStatisticModel> statisticModel;

  void OnRegister() override;
  void OnDead();
};

}  // namespace game
