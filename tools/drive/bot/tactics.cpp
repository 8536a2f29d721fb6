#include "drive/bot/tactics.h"

#include "drive/bot/route.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/names/names.h"
#include "game/level/cameras/level_camera.h"
#include "game/model/config/config_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace drive::bot {

namespace {

// Metres.
constexpr float kLethalRadius = 7;
constexpr float kSafeFromBlast = 14;

constexpr float kSafeFromProp = 9;
constexpr float kLongestThrow = 34;
constexpr float kLongestShot = 40;
constexpr float kDangerDistance = 20;
constexpr float kNearbyPickup = 30;
constexpr float kAnyDistance = 1e6f;
constexpr Vec3 kChestHeight{0, 2.2f, 0};

/// A share of full health.
constexpr float kHurt = 0.5f;

// Seconds.
constexpr double kPauseBetweenQuests = 3.3;
constexpr double kPatience = 4;

/// After this many decisions it gives up on a pickup or an enemy that the quest does not need.
constexpr int kMostEffort = 400;
/// After trying this many places it shoots at an explosive even with the squad in reach of the blast.
constexpr std::size_t kMostBadVantages = 4;

bool IsPlayed(QuestType type) { return MakeQuestProcessor(type) != nullptr; }

int ScoreIfWon(const LevelVo& level) {
  const Inject<IGameModel> game;
  const Inject<IConfigModel> config;
  return Inject<IMissionModel>()->calculateScore(
      level.Id, game->DeadCivilCount, game->DeadEnemyCount, static_cast<int>(level.QuestList.size()),
      config->GetScoreByType(ScoreType::CivilDead), config->GetScoreByType(ScoreType::EnemyDead),
      config->GetScoreByType(ScoreType::QuestCompleted));
}

/// Whether a bullet gets from the one point to the target, past scenery, explosives and civilians.
bool IsLaneClear(Vec3 from, const Target& target) {
  const Vec3 line = target.Position() - from;
  const auto hit = Physics::Raycast({from + kChestHeight, Normalized(line)}, Length(line),
                                    LayerMask::Of({"Other", GameLayer::Ground, "Destroyable", "Civil"}));
  return !hit || hit->collider->object->IsBelow(*target.object);
}

/// Where the enemy will be when a grenade thrown at him now goes off.
Vec3 PlaceAtBlast(const Target& enemy, Vec3 thrower) {
  constexpr float kDragAndFuse = 0.8f;
  if (!enemy.destination) return enemy.Position();
  const float flight = std::sqrt(2 * FlatDistance(enemy.Position(), thrower) / Length(Physics::kGravity));
  const NavPath way = Nav::FindPath(enemy.Position(), *enemy.destination);
  return way.corners.empty() ? enemy.Position() : PointAlong(way, enemy.speed * (flight + kDragAndFuse));
}

/// Whether stray bullets could reach a civilian, in front of the target or behind it.
bool EndangersCivilian(const Survey& survey, Vec3 target, float range) {
  constexpr float kLaneWidth = 2.5f;
  const Vec3 from = survey.Here();
  const NavPath lane{.corners = {from, from + Normalized(target - from) * range}};
  return Clearance(lane, survey.civilians) < kLaneWidth;
}

}  // namespace

void Tactics::Act(Survey survey) {
  _survey = std::move(survey);
  _onGuard = false;
  const QuestVo* quest = CurrentQuest();
  const Goal goal = quest ? GoalFor(*quest, _survey, _post) : Goal{.text = "wait for the next quest"};

  if (_arms != Arms::None && (Dodge() || UseSkill(goal) || Bombard() || Fight() || PickCaptain())) return;
  if (Time::Now() < _holdUntil || DistanceToNearest(_survey.blastsToCome, _survey.Here()) < kLongestThrow)
    return _legs.Halt();
  if (_arms == Arms::None || !Detour(quest, goal)) Pursue(goal);
}

/// Meanwhile it steers round the extraction point as it does round mines: stepping on it would end the level.
bool Tactics::Detour(const QuestVo* quest, const Goal& goal) {
  constexpr int kRimPoints = 6;
  const std::size_t mineCount = _survey.mines.size();
  for (const Zone& zone : _survey.arrivals) {
    if (zone.id != "ExtractionPoint") continue;
    for (int i = 0; i < kRimPoints; ++i)
      _survey.mines.push_back(zone.centre + RingDirection(i, kRimPoints) * (zone.radius - 1));
  }
  const bool taken = Gather(quest, goal) || MopUp(quest, goal);
  _survey.mines.resize(mineCount);
  return taken;
}

/// Null during the pause after a quest, when whatever reports only once must be left alone.
const QuestVo* Tactics::CurrentQuest() {
  const QuestVo* first = nullptr;
  for (const auto& quest : _level->QuestList) {
    if (quest->IsCompleted || !IsPlayed(quest->QuestType)) continue;
    if (!first || quest->MetaOrder < first->MetaOrder) first = quest.get();
  }
  if (first != _quest) {
    _questBegins = Time::Now() + (_quest ? kPauseBetweenQuests : 0);
    _quest = first;
    _post = _survey.Here();
  }
  return Time::Now() < _questBegins ? nullptr : _quest;
}

bool Tactics::IsLastQuest(const QuestVo& quest) const {
  return std::ranges::none_of(_level->QuestList, [&](const auto& other) {
    return other->MetaOrder > quest.MetaOrder && IsPlayed(other->QuestType);
  });
}

void Tactics::Intend(std::string_view text, Vec3 place) {
  _intention = fmt::format("{} at ({:.0f}, {:.0f})", text, place.x, place.z);
}

bool Tactics::Dodge() {
  constexpr float kGrazing = 13;
  const auto threatens = [this](Vec3 blast) { return _survey.DistanceToSquad(blast) < kGrazing; };
  if (std::ranges::any_of(_survey.blastsAtHand, threatens) && !_survey.captain->damageTaker->GodMod) {
    Intend("take cover", _survey.Here());
    return _hands.SwipeDown(_survey.Here());
  }
  if (_survey.captain->IsLaying() || std::ranges::none_of(_survey.blastsToCome, threatens)) return false;
  Intend("get away from a grenade", _survey.Here());
  return _legs.RunFrom(_survey.blastsToCome);
}

/// The others fire only at what comes close, so the gun that reaches farthest does most in the captain's hands.
bool Tactics::PickCaptain() {
  const auto reach = [](const Ref<Trooper>& trooper) { return trooper->fireBehaviour->AttackRange; };
  const Ref<Trooper> best = std::ranges::max(_survey.squad, {}, reach);
  return reach(best) > reach(_survey.captain) && _hands.TapPortrait(*best);
}

bool Tactics::UseSkill(const Goal& goal) {
  constexpr float kLongWalk = 50;
  const auto near = std::ranges::count_if(_survey.enemies, [this](const Target& enemy) {
    return FlatDistance(enemy.Position(), _survey.Here()) < kDangerDistance;
  });
  const bool inPeril = std::ranges::any_of(_survey.enemies, [this](const Target& enemy) {
    return enemy.hasExplosives && _survey.DistanceToSquad(enemy.Position()) < kDangerDistance + 2;
  });
  const SkillType skill = _survey.captain->GetSkillType();
  switch (skill) {
    case SkillType::Blue:
      return (inPeril || near > 1 || (near > 0 && _survey.WorstHealth() < kHurt)) && _hands.UseSkill(skill);
    case SkillType::Green:
      return _survey.WorstHealth() < kHurt && _hands.UseSkill(skill);
    case SkillType::Red:
      return near == 0 && goal.kind != Goal::Kind::Wait && FlatDistance(goal.place, _survey.Here()) > kLongWalk &&
             DistanceToNearest(_survey.mines, _survey.Here()) > kLongWalk && _hands.UseSkill(skill);
  }
  return false;
}

/// Throws at the place where a blast would do most, if that is worth it.
bool Tactics::Bombard() {
  constexpr int kWorthAGrenade = 2;
  constexpr int kWorthAnAirStrike = 3;
  if (Time::Now() < _holdUntil) return false;

  // An enemy who will be out of view by then is switched off, and takes no harm.
  std::vector<std::pair<Vec3, int>> marks;
  for (const Target& enemy : _survey.enemies) {
    const Vec3 place = PlaceAtBlast(enemy, _survey.Here());
    if (enemy.surrenders || !Hands::StaysInView(place, _survey.Here())) continue;
    marks.emplace_back(place, enemy.hasExplosives ? kWorthAGrenade : 1);
  }
  const auto worth = [&](const std::pair<Vec3, int>& centre) {
    int sum = 0;
    for (const auto& [place, value] : marks) sum += FlatDistance(place, centre.first) < kLethalRadius ? value : 0;
    return sum;
  };
  auto best = marks;
  std::ranges::stable_sort(best, std::greater(), worth);

  for (const auto& mark : best) {
    // The road is reported clear only once, and its quest may be still to come.
    const auto isNear = [&](const Target& block) { return FlatDistance(block.Position(), mark.first) < kLongestThrow; };
    if (std::ranges::any_of(_survey.roadblocks, isNear)) continue;
    if (_arms == Arms::All && worth(mark) >= kWorthAnAirStrike && Lob(Throwable::AirStrike, mark.first)) return true;
    const bool worthIt = _arms == Arms::Grenades || (worth(mark) >= kWorthAGrenade && SpareGrenades() > 0);
    if (worthIt && Lob(Throwable::Grenade, mark.first)) return true;
  }
  return false;
}

/// One is kept for each thing that only a blast removes, and one more for a miss or for the next level.
int Tactics::SpareGrenades() const {
  const auto needed = std::ranges::count_if(_survey.props, &Target::bulletproof) + std::ssize(_survey.roadblocks);
  return Inject<IGameModel>()->GrenadeCount - static_cast<int>(needed) - 1;
}

bool Tactics::Lob(Throwable what, Vec3 point) {
  constexpr double kGrenadeSeconds = 3.2;
  constexpr double kAirStrikeSeconds = 4;
  const bool isGrenade = what == Throwable::Grenade;
  constexpr float kBombSpacing = 6.5f;
  constexpr float kStrayMargin = 3;
  point = WithY(point, _survey.Here().y);
  if (!Hands::CanThrow(what) || FlatDistance(point, _survey.Here()) > kLongestThrow) return false;
  const Vec3 spread = isGrenade ? kZero : LevelCamera::main()->object->Parent()->Forward() * kBombSpacing;
  for (const Vec3 blast : {point - spread, point, point + spread}) {
    if (_survey.DistanceToSquad(blast) < kSafeFromBlast) return false;
    if (_survey.DistanceToBystanders(blast) < kSafeFromBlast + kStrayMargin) return false;
  }

  _legs.Halt();
  if (!_hands.Throw(what, point)) return false;
  Intend(isGrenade ? "throw a grenade" : "call the air strike", point);
  _holdUntil = Time::Now() + (isGrenade ? kGrenadeSeconds : kAirStrikeSeconds);
  return true;
}

bool Tactics::Fight() {
  std::vector<Target> enemies = _survey.enemies;
  const auto distance = [this](const Target& enemy) { return FlatDistance(enemy.Position(), _survey.Here()); };
  std::ranges::stable_sort(enemies, {},
                           [&](const Target& enemy) { return std::pair(!enemy.hasExplosives, distance(enemy)); });

  if (_arms == Arms::Grenades) {
    std::ranges::stable_sort(enemies, {}, distance);
    if (enemies.empty() || distance(enemies.front()) > kSafeFromBlast || !Hands::CanThrow(Throwable::Grenade))
      return false;
    return Feint(enemies.front());
  }

  // A boss who is caught before the quest asks for it would leave the level unwinnable.
  std::erase_if(enemies, [this](const Target& enemy) {
    return enemy.surrenders || _ignoredUntil[enemy.object->Id()] > Time::Now();
  });
  for (const Target& enemy : enemies) {
    if (!CanShoot(enemy)) continue;
    Intend("fight " + enemy.object->name, enemy.Position());
    Shoot(enemy);
    return true;
  }

  // Whoever shoots from beyond the captain's reach is gone after, until the captain can shoot back or he has long been
  // quiet: turning back to the goal between his bursts, or on the edge of reach, the squad would stand under his fire.
  const auto sniper = std::ranges::find_if(enemies, [&](const Target& enemy) {
    const bool isPursued = enemy.object == _sniper && Time::Now() < _sniperUntil;
    return (enemy.isFiring || isPursued) && (distance(enemy) > Range() || isPursued) && distance(enemy) < kLongestShot;
  });
  if (sniper == enemies.end() || Time::Now() < _holdUntil) return false;
  if (sniper->isFiring) {
    _sniper = sniper->object;
    _sniperUntil = Time::Now() + kPatience;
  }
  Intend("close in on " + sniper->object->name, sniper->Position());
  TakePosition(*sniper, false);
  return true;
}

/// With grenades alone: drops one just ahead of an enemy who has come close, then runs on and lets him follow.
bool Tactics::Feint(const Target& enemy) {
  constexpr float kBait = 7;
  Intend("lure " + enemy.object->name, enemy.Position());
  if (!_survey.blastsToCome.empty()) return false;
  const Vec3 bait = MoveTowards(_survey.Here(), enemy.Position(), kBait);
  if (_survey.DistanceToBystanders(bait) < kSafeFromBlast) return _legs.RunFrom({enemy.Position()});
  return _hands.Throw(Throwable::Grenade, bait) || _legs.RunFrom({enemy.Position()});
}

float Tactics::Range() const {
  constexpr float kSureShare = 0.98f;
  return std::min(kLongestShot, _survey.captain->fireBehaviour->AttackRange * FireBehaviour::kBulletSpeed * kSureShare);
}

bool Tactics::CanShoot(const Target& target) const {
  constexpr float kSelfDefence = 12;
  const float distance = Distance(target.Position(), _survey.Here());
  if (distance > Range() || !IsLaneClear(_survey.Here(), target) || !Hands::CanTap(target)) return false;
  if (!_survey.captain->fireBehaviour->HasLineOfSight(*target.handle->object)) return false;
  const bool desperate = target.hasExplosives || (distance < kSelfDefence && _survey.WorstHealth() < kHurt);
  return desperate || !EndangersCivilian(_survey, target.Position(), Range());
}

void Tactics::Shoot(const Target& target) {
  const bool afterPause = Time::Now() - _shotAt > 1;
  if (target.object != _victim || target.health != _victimHealth || afterPause) {
    _victim = target.object;
    _victimHealth = target.health;
    _victimHurtAt = Time::Now();
  }
  _shotAt = Time::Now();
  if (Time::Now() - _victimHurtAt > kPatience) {
    _ignoredUntil[target.object->Id()] = Time::Now() + kPatience;
    _badVantages.push_back(_survey.Here());
  }

  if (_survey.captain->fireBehaviour->State == FireBehaviourState::Normal) {
    _hands.Tap(target);
  } else {
    _legs.Halt();
  }
}

bool Tactics::Gather(const QuestVo* quest, const Goal& goal) {
  constexpr float kTouching = 1.2f;

  Ref<Collectible> nearest;
  float least = kAnyDistance;
  for (const Ref<Collectible>& pickup : _survey.pickups) {
    // A throw that was called off has taken some frames since the survey.
    if (!pickup) continue;
    const Vec3 place = pickup->object->Position();
    if (IsQuestItem(*pickup, *_level) || _effort[pickup->object->Id()] > kMostEffort) continue;
    if (DistanceToNearest(_survey.mines, place) < kTouching * 3) continue;
    const auto walk = WalkingDistance(_survey.Here(), WithY(place, _survey.Here().y), kTouching);
    if (!walk || *walk >= least || *walk > DetourAllowed(*pickup, quest, goal)) continue;
    nearest = pickup;
    least = *walk;
  }
  if (!nearest) return false;

  ++_effort[nearest->object->Id()];
  Intend(fmt::format("pick up {}", EnumName(nearest->Type)), nearest->object->Position());
  _legs.WalkTo(nearest->object->Position(), 0);
  return true;
}

/// How far it will walk for a pickup.
float Tactics::DetourAllowed(const Collectible& pickup, const QuestVo* quest, const Goal& goal) const {
  constexpr float kScratched = 0.75f;
  /// A walk takes this many times longer than running it would, for the fights on the way.
  constexpr float kDelays = 3;
  const Vec3 place = pickup.object->Position();
  if (pickup.Type == CollectibleType::Health && _survey.WorstHealth() > kScratched) return 0;
  if (goal.kind == Goal::Kind::Guard) return FlatDistance(place, goal.place) < kNearbyPickup ? 2 * kNearbyPickup : 0;
  if (!quest) return kNearbyPickup;

  const bool outOfGrenades =
      pickup.Type == CollectibleType::Grenade && _needsGrenade && Inject<IGameModel>()->GrenadeCount <= 0;
  if (outOfGrenades) return kAnyDistance;
  const float wanted = pickup.Type == CollectibleType::Medal && IsLastQuest(*quest) ? kAnyDistance : kNearbyPickup;
  if (!IsTimed(*quest)) return wanted;

  const auto secondsLeft = static_cast<float>(_survey.quests->Time - (Time::Now() - _began));
  const float metresLeft = secondsLeft * _survey.captain->moveBehaviour->AgentSpeed() / kDelays;
  return std::min(wanted, metresLeft - FindWay(place, goal.place).Length());
}

/// Before it finishes the level it hunts down as many enemies as three stars take, while the squad is fit to.
bool Tactics::MopUp(const QuestVo* quest, const Goal& goal) {
  constexpr float kWithinShot = 15;
  if (_arms != Arms::All || !quest || !IsLastQuest(*quest) || IsTimed(*quest)) return false;
  if (_survey.WorstHealth() < kHurt || ScoreIfWon(*_level) >= _level->StarUpLimit) return false;
  // The quest may lead to them by itself.
  if (quest->QuestType == QuestType::KillAll || goal.kind == Goal::Kind::Wait) return false;

  const Target* nearest = nullptr;
  float least = kAnyDistance;
  for (const Target& enemy : _survey.enemies) {
    if (enemy.surrenders || enemy.carriesItem || _effort[enemy.object->Id()] > kMostEffort) continue;
    const auto walk = WalkingDistance(_survey.Here(), enemy.Position(), kWithinShot);
    if (!walk || *walk >= least) continue;
    nearest = &enemy;
    least = *walk;
  }
  if (!nearest) return false;

  ++_effort[nearest->object->Id()];
  Intend("hunt " + nearest->object->name, nearest->Position());
  Attack(*nearest);
  return true;
}

bool Tactics::IsTimed(const QuestVo& quest) const { return _survey.quests->Time > 0 && quest.MetaOrder == 1; }

void Tactics::Pursue(const Goal& goal) {
  Intend(goal.text, goal.place);
  if (goal.kind == Goal::Kind::Wait) {
    _intention = goal.text;
    return;
  }

  const NavPath way = FindWay(_survey.Here(), goal.place);
  if (way.status == PathStatus::Partial && _arms != Arms::None) {
    if (const auto gate = FindGate(goal, way)) {
      Intend(fmt::format("clear the way to {}: {}", goal.text, AttackGoal(*gate).text), gate->Position());
      return Attack(*gate);
    }
  }
  if (way.status != PathStatus::Complete && !goal.target) _intention += ", to which no path leads";

  _onGuard = goal.kind == Goal::Kind::Guard;
  if (goal.target && _arms != Arms::None) return Attack(*goal.target);
  _legs.WalkTo(goal.place, goal.target ? kSafeFromProp : goal.radius);
}

/// Of the barricades and barrels that can be walked up to, the one that most likely shuts the way.
std::optional<Target> Tactics::FindGate(const Goal& goal, const NavPath& way) const {
  constexpr float kBeside = 5;
  std::optional<Target> gate;
  for (const Target& prop : _survey.props) {
    const Ref<NavObstacle> obstacle = prop.object->Get<NavObstacle>();
    if (!obstacle ||
        FlatDistance(prop.Position(), way.corners.back()) > (obstacle->Size.x > kBeside ? kAnyDistance : kBeside))
      continue;
    const Vec3 across = prop.object->Forward() * (obstacle->Size.z / 2 + 2);
    const auto canReach = [&](Vec3 side) { return WalkingDistance(_survey.Here(), side, 1).has_value(); };
    if (canReach(prop.Position() + across) == canReach(prop.Position() - across) && obstacle->Size.x > kBeside)
      continue;
    if (!gate || FlatDistance(prop.Position(), goal.place) < FlatDistance(gate->Position(), goal.place)) gate = prop;
  }
  return gate;
}

void Tactics::Attack(const Target& target) {
  const bool mustThrow = target.bulletproof || !target.handle || _arms == Arms::Grenades;
  _needsGrenade = mustThrow;
  if (mustThrow) {
    if (Inject<IGameModel>()->GrenadeCount <= 0) {
      _intention += ", without a grenade";
      return _legs.Halt();
    }
    // Bombard picks the moment for whoever moves.
    const bool standsStill = !target.object->Get<MoveBehaviour>() || target.surrenders;
    if (!standsStill || !Lob(Throwable::Grenade, ThrowPoint(target))) TakePosition(target, true);
    return;
  }

  const bool squadIsClear = !target.explodes || _survey.DistanceToSquad(target.Position()) > kSafeFromProp ||
                            _badVantages.size() > kMostBadVantages;
  if (squadIsClear && _ignoredUntil[target.object->Id()] <= Time::Now() && CanShoot(target)) return Shoot(target);
  TakePosition(target, false);
}

/// A little short of it, so that the grenade lands on the ground and not on the target.
Vec3 Tactics::ThrowPoint(const Target& target) const {
  constexpr float kShortfall = 2.5f;
  return MoveTowards(target.Position(), _survey.Here(), kShortfall);
}

/// Walks to where the target can be attacked from. A place that turns out to be no good is not tried again.
void Tactics::TakePosition(const Target& target, bool toThrow) {
  constexpr float kArrived = 2;
  constexpr float kTargetMoved = 4;
  if (_vantage.target != target.object) _badVantages.clear();
  const bool arrived = FlatDistance(_vantage.place, _survey.Here()) < kArrived;
  if (!arrived) _vantage.leftAt = Time::Now();
  const bool noGood = arrived && Time::Now() - _vantage.leftAt > kPatience / 2;
  if (noGood) _badVantages.push_back(_vantage.place);

  if (noGood || _vantage.target != target.object ||
      FlatDistance(_vantage.targetWas, target.Position()) > kTargetMoved) {
    const auto place = FindVantage(target, toThrow);
    if (!place) _badVantages.clear();
    _vantage = {target.object, target.Position(), place.value_or(target.Position()), Time::Now()};
  }
  _legs.WalkTo(_vantage.place, kArrived / 2);
}

std::optional<Vec3> Tactics::FindVantage(const Target& target, bool toThrow) const {
  constexpr int kBearings = 18;
  constexpr float kSamePlace = 3;
  const float throwFrom = _survey.squad.size() > 1 ? kSafeFromBlast + kSquadClearance : kSafeFromBlast + 4;
  const float best = toThrow ? throwFrom : std::min(Range() - 1, kDangerDistance - 2);
  const float least = toThrow ? kSafeFromBlast : target.explodes ? kSafeFromProp : kSamePlace;

  for (float radius = best; radius >= std::min(least, best); radius -= kSamePlace) {
    std::optional<Vec3> nearest;
    float shortest = kAnyDistance;
    for (int i = 0; i < kBearings; ++i) {
      const auto place =
          Nav::NearestPoint(WithY(target.Position(), _survey.Here().y) + RingDirection(i, kBearings) * radius, 2);
      if (!place || DistanceToNearest(_badVantages, *place) < kSamePlace) continue;
      if (DistanceToNearest(_survey.mines, *place) < kSquadClearance || (!toThrow && !IsLaneClear(*place, target)))
        continue;
      const auto walk = WalkingDistance(_survey.Here(), *place, 1);
      if (!walk || *walk >= shortest) continue;
      nearest = place;
      shortest = *walk;
    }
    if (nearest) return nearest;
  }
  return std::nullopt;
}

}  // namespace drive::bot
