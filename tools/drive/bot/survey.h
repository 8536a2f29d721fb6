#pragma once

#include <string>
#include <vector>

#include "game/level/collectibles/collectible.h"
#include "game/level/quests/quest_manager.h"
#include "game/squad/trooper/trooper.h"

namespace drive::bot {

using namespace game;

/// Something that can be shot or blown up.
struct Target {
  Ref<Object> object;
  /// The volume that takes a tap on it; empty when it has none.
  Ref<Collider> handle;
  /// What quests know it by.
  std::string id;
  float health = 0;
  /// Where it is walking, and how fast.
  std::optional<Vec3> destination;
  float speed = 0;
  bool explodes = false;
  bool bulletproof = false;
  bool isFiring = false;
  /// A bomber or a rocket man, who can kill a whole squad at once.
  bool hasExplosives = false;
  bool carriesItem = false;
  /// A boss who is caught when beaten down.
  bool surrenders = false;

  Vec3 Position() const { return object->Position(); }
};

/// A quest's trigger that is switched on.
struct Zone {
  std::string id;
  Vec3 centre;
  float radius;
};

/// The level as it stands in one frame. Taking it changes nothing.
struct Survey {
  static Survey Take();

  /// Empty while the squad is down or has yet to land.
  Ref<Trooper> captain;
  bool takesOrders = false;
  Ref<QuestManager> quests;

  /// The living, here and below.
  std::vector<Ref<Trooper>> squad;
  /// Civilians, hostages, and whatever else must not be hurt.
  std::vector<Vec3> bystanders;
  /// Those of them whom the squad's bullets hurt.
  std::vector<Vec3> civilians;
  std::vector<Target> enemies;
  /// Installations, barrels and the like that are armed.
  std::vector<Target> props;
  /// What blocks the road until a blast moves it.
  std::vector<Target> roadblocks;
  /// Enemies that have fallen and have yet to drop their item.
  std::vector<Vec3> dropsToCome;

  std::vector<Vec3> mines;
  /// Where the grenades that are out will go off.
  std::vector<Vec3> blastsToCome;
  /// Those of them that are about to, and where the rockets in the air will be in a moment.
  std::vector<Vec3> blastsAtHand;
  std::vector<Ref<Collectible>> pickups;
  std::vector<Zone> arrivals;
  std::vector<Zone> interactions;

  Vec3 Here() const { return captain->object->Position(); }
  /// Both are very large when there is nobody.
  float DistanceToSquad(Vec3 point) const;
  float DistanceToBystanders(Vec3 point) const;
  /// The least share of its health that a member of the squad has left.
  float WorstHealth() const;
};

/// Along the ground.
inline float FlatDistance(Vec3 a, Vec3 b) { return Length(WithY(a - b, 0)); }
/// Very large for an empty list.
float DistanceToNearest(const std::vector<Vec3>& points, Vec3 point);

}  // namespace drive::bot
