/*
 * Reads the running level into a Survey. Take walks the object tree from its roots, and Note sorts
 * each object it is given by the components it carries, passing units, props and zones to helpers
 * that fill the lists. Missiles are set aside during the walk, because working out where they land
 * needs the captain's height, and he is picked from the squad once the walk is over.
 */
#include "drive/bot/survey.h"

#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "game/core/names/names.h"
#include "game/enemies/props/destroy_object.h"
#include "game/enemies/props/destructible.h"
#include "game/enemies/props/level_props.h"
#include "game/enemies/units/enemy.h"
#include "game/level/quests/triggers.h"
#include "game/squad/input/input_manager.h"
#include "game/squad/pool.h"
#include "game/squad/units/markers.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace drive::bot {

namespace {

// Stands for "nobody there", and also caps the distances measured below.
constexpr float kFarAway = 1e6f;

// The pool keeps its idle objects high above the level; whatever is higher than half that height
// counts as one of them.
bool IsParked(const Object& object) { return object.Position().y > ObjectPool::SleepPosition.y / 2; }

Target Describe(Object& object) {
  Target target{.object = &object};
  for (const Ref<Collider>& collider : object.GetAllInChildren<Collider>()) {
    if (collider->object->Layer() != LayerIndex(GameLayer::EnemyCollider)) continue;
    // A tower holds its sniper's volume as well as its own.
    if (collider->object->GetInParent<DamageTaker>() == object.GetInParent<DamageTaker>()) target.handle = collider;
  }
  if (const auto health = object.Get<DamageTaker>()) target.health = health->Health();
  if (const auto agent = object.Get<NavAgent>()) {
    target.destination = agent->Destination();
    target.speed = agent->Speed;
  }
  if (const auto gun = object.Get<FireBehaviour>()) target.isFiring = gun->State == FireBehaviourState::Firing;
  return target;
}

void NoteEnemy(Survey& survey, const Enemy& unit, const DamageTaker& health) {
  Target enemy = Describe(*unit.object);
  enemy.hasExplosives = unit.Type() == EnemyType::Bomber || unit.Type() == EnemyType::RpgGuy;
  enemy.surrenders = health.IsBoss && unit.IsStatic;
  enemy.carriesItem = unit.DropItemType != CollectibleType::Empty && !unit.IsTempEnemy;
  // A dead enemy matters just for the item he has yet to drop. A living one who cannot be hurt at
  // the moment is left out of the survey altogether.
  if (health.IsDead) {
    if (enemy.carriesItem) survey.dropsToCome.push_back(enemy.Position());
  } else if (!health.GodMod) {
    survey.enemies.push_back(std::move(enemy));
  }
}

void NoteProp(Survey& survey, Object& object, const std::string& id) {
  Target prop = Describe(object);
  // Without a volume that is switched on there is nothing to hit, so the prop is left out.
  if (!prop.handle || !prop.handle->IsEnabled()) return;
  const Ref<IDetonable> detonable = object.Get<IDetonable>();
  prop.id = id;
  prop.explodes = true;
  prop.bulletproof = detonable && detonable->IsBulletproof();
  survey.props.push_back(std::move(prop));
}

void NoteUnit(Survey& survey, Object& object, const DamageTaker& health) {
  // Enemies go first, before the check for death, because NoteEnemy still has a use for the dead
  // ones.
  if (const auto enemy = object.Get<Enemy>()) return NoteEnemy(survey, *enemy, health);
  if (health.IsDead) return;
  if (const auto trooper = object.Get<Trooper>()) {
    survey.squad.push_back(trooper);
  } else if (const auto installation = object.Get<IDestructible>()) {
    NoteProp(survey, object, installation->Id);
  } else {
    // Whatever has health and matched nothing above lands here, so a new kind of unit is spared
    // until it gets a branch of its own.
    survey.bystanders.push_back(object.Position());
    if (object.tag == GameTag::Civil) survey.civilians.push_back(object.Position());
  }
}

void NoteZone(std::vector<Zone>& zones, const Object& object, const std::string& id) {
  const Ref<SphereCollider> sphere = object.Get<SphereCollider>();
  // The radius is scaled by x alone, which fits zones scaled evenly: a radius of 2 at a scale of 3
  // reaches 6 m.
  if (sphere && sphere->IsEnabled()) zones.push_back({id, object.Position(), sphere->Radius() * object.Scale().x});
}

/// Where and how soon a grenade or a rocket comes down, if nothing is in its way.
void NoteMissile(Survey& survey, const Object& missile) {
  constexpr float kSoon = 0.4f;
  // Here() reads the captain, so he must be set before this is called. His height stands in for
  // the ground wherever the missile comes down.
  const float ground = survey.Here().y;
  const Vec3 velocity = missile.Get<Rigidbody>()->Velocity;
  const float gravity = Length(Physics::kGravity);
  // Not below zero, which keeps the root in the next step real.
  const float height = std::max(0.f, missile.Position().y - ground);
  // The later root of height + v * t - g * t * t / 2 = 0. With g = 10, a grenade 15 m up and
  // rising at 10 m/s lands after (10 + sqrt(100 + 300)) / 10 = 3 seconds.
  const float seconds = (velocity.y + std::sqrt(velocity.y * velocity.y + 2 * gravity * height)) / gravity;
  const auto after = [&](float time) { return WithY(missile.Position() + velocity * time, ground); };

  // A rocket is taken to fly straight, so it gets its place 0.4 seconds from now and no landing
  // time. It does not enter blastsToCome.
  if (missile.Get<Rocket>()) return survey.blastsAtHand.push_back(after(kSoon));
  survey.blastsToCome.push_back(after(seconds));
  // A grenade this close to landing is in both lists.
  if (seconds < kSoon) survey.blastsAtHand.push_back(after(seconds));
}

// The first component that matches decides, so the order counts: anything with a DamageTaker is
// treated as a unit, even if it also carries a component named further down.
void Note(Survey& survey, Object& object, std::vector<Ref<Object>>& missiles) {
  if (const auto health = object.Get<DamageTaker>()) {
    NoteUnit(survey, object, *health);
  } else if (const auto barrel = object.Get<DestroyObject>()) {
    if (!barrel->IsExplode) NoteProp(survey, object, barrel->Id);
  } else if (object.Get<TireView>()) {
    survey.roadblocks.push_back(Describe(object));
  } else if (const auto pickup = object.Get<Collectible>()) {
    survey.pickups.push_back(pickup);
  } else if (const auto mine = object.Get<Mine>()) {
    if (mine->IsArmed()) survey.mines.push_back(object.Position());
  } else if (const auto grenade = object.Get<Grenade>()) {
    // Kept for Take, since the captain may not have been found yet.
    if (grenade->IsLit()) missiles.push_back(&object);
  } else if (const auto rocket = object.Get<Rocket>()) {
    if (rocket->IsFlying()) missiles.push_back(&object);
  } else if (const auto arrival = object.Get<ArrivedAtLocationTriggerView>()) {
    NoteZone(survey.arrivals, object, arrival->Id);
  } else if (const auto interaction = object.Get<InteractionTriggerView>()) {
    NoteZone(survey.interactions, object, interaction->Id);
  } else if (const auto quests = object.Get<QuestManager>()) {
    survey.quests = quests;
  } else if (const auto input = object.Get<MobileInputManager>()) {
    survey.takesOrders = input->IsTakingOrders();
  }
}

/// Most of a level's objects are scenery, and looking at each would take longer than the game's own frames.
void NoteAll(Survey& survey, Object& object, std::vector<Ref<Object>>& missiles) {
  constexpr std::array<std::string_view, 3> kLifeless{"Terrain", "Structures", "Interface"};
  // Returning here skips the whole subtree, so nothing that belongs in the survey may hang below
  // an object with one of these names.
  if (!object.IsActiveSelf() || std::ranges::count(kLifeless, object.name) > 0) return;
  // A parked object is passed over, but its children are still visited and judged by their own
  // positions.
  if (!IsParked(object)) Note(survey, object, missiles);
  for (const Ref<Object>& child : object.Children()) NoteAll(survey, *child, missiles);
}

}  // namespace

Survey Survey::Take() {
  Survey survey;
  std::vector<Ref<Object>> missiles;
  for (const Ref<Object>& root : RootObjects()) NoteAll(survey, *root, missiles);

  // The captain is the one who wears the mark, as a player sees. Asking the model would hand a dead captain's
  // command on, which is the game's to do.
  const auto wearsTheMark = [](const Ref<Trooper>& trooper) {
    const Ref<CaptainIconView> mark = trooper->object->GetInChildren<CaptainIconView>();
    return mark && mark->IsShown();
  };
  const auto captain = std::ranges::find_if(survey.squad, wearsTheMark);
  // Without a captain the missiles are not looked at and both blast lists stay empty. Callers must
  // check `captain` before they use Here().
  if (captain == survey.squad.end()) return survey;
  survey.captain = *captain;
  for (const Ref<Object>& missile : missiles) NoteMissile(survey, *missile);
  return survey;
}

float DistanceToNearest(const std::vector<Vec3>& points, Vec3 point) {
  float least = kFarAway;
  for (const Vec3 other : points) least = std::min(least, FlatDistance(other, point));
  return least;
}

float Survey::DistanceToSquad(Vec3 point) const {
  float least = kFarAway;
  for (const Ref<Trooper>& trooper : squad) least = std::min(least, FlatDistance(trooper->object->Position(), point));
  return least;
}

float Survey::DistanceToBystanders(Vec3 point) const { return DistanceToNearest(bystanders, point); }

float Survey::WorstHealth() const {
  // Starts at full health, so an empty squad reports 1 and not 0.
  float worst = 1;
  for (const Ref<Trooper>& trooper : squad) worst = std::min(worst, trooper->damageTaker->GetNormalizedHealth());
  return worst;
}

}  // namespace drive::bot
