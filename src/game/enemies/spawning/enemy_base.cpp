/*
 * Bases that bring enemies into the level one after another. The creation of the team runs Init, a
 * level-up brings the type records and the weighted list, and EnemySpawn adds to a count that a
 * Spawn routine works off. Each spawn draws a type, fills in its record and hands it to
 * Enemy::Get. Init clears the records and the level, so level-ups have to come after it. IsFull
 * goes up at the maximum and comes down when one of the base's enemies dies.
 */
#include "game/enemies/spawning/enemy_base.h"

#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/enemies/units/enemy.h"
#include "game/model/team/team_model.h"

namespace game {

namespace {

constexpr int kIdLimit = 9999;
constexpr float kCaveRestSeconds = 100;

constexpr int kSpawnPointTries = 30;
constexpr float kSpawnPointSearch = 1;
constexpr float kDoorClearance = 0.2f;
constexpr float kSearchAgainSeconds = 0.1f;

Wait QuickInterval() { return Seconds(Random().Range(0.5f, 1.f)); }
Wait SlowInterval() { return Seconds(Random().Range(1, 3)); }

bool IsTrooper(const Collider& collider) { return collider.object->tag == GameTag::Trooper; }

}  // namespace

REGISTER_COMPONENT(NormalEnemyBase);
REGISTER_COMPONENT(AreaEnemyBase);
REGISTER_COMPONENT(CaveEnemyBase);
REGISTER_COMPONENT(CaveBlocker);

void EnemyLevelData::Describe(Fields& fields) {
  fields("Id", Id);
  fields("GuardianRatio", GuardianRatio);
  fields("WarriorRatio", WarriorRatio);
  fields("BigRatio", BigRatio);
  fields("SniperRatio", SniperRatio);
  fields.Require("MaxEnemyCount", MaxEnemyCount);
  // The ratios become repeat counts in EnemyTypeList, where a negative one would turn into a huge
  // number.
  if (std::min({GuardianRatio, WarriorRatio, BigRatio, SniperRatio}) < 0) fields.Source().Expected("no ratio below 0");
}

void EnemyBase::Describe(Fields& fields) {
  fields.Require("Door", Door);
  fields("EnemyCount", EnemyCount);
  fields("CoolDownTime", CoolDownTime);
  fields("LevelDatas", LevelDatas);
}

void EnemyBase::Init(std::vector<Ref<Object>> targets) {
  IsInit = true;
  State = EnemyBaseState::Ready;
  // The first level-up adds one, and so lands on row 0.
  CurrentLevel = -1;
  SpawnCount = 0;
  MaxEnemyCount = EnemyCount;
  Targets = std::move(targets);
  EnemyTypeList.clear();
  ActiveEnemys.clear();
  _currentLevelEnemyMap.clear();
}

void EnemyBase::EnemySpawn(int count) {
  SpawnCount += count;
  if (SpawnCount >= MaxEnemyCount) IsFull = true;
  // A routine already at work sees the larger count and goes on, so no second one starts. With 3
  // ordered, 1 brought and 2 more ordered, it has 4 to go.
  if (std::exchange(State, EnemyBaseState::Spawning) != EnemyBaseState::Spawning) Start(Spawn());
}

void EnemyBase::SetCurrentLevelEnemyMap(const EnemyTypeMap& types) {
  ++CurrentLevel;
  _currentLevelEnemyMap = types;
  EnemyTypeList.clear();
  if (LevelDatas.empty()) return;

  // Past the end the last row stays in force: with 3 rows, level 5 uses row 2.
  const EnemyLevelData& row = LevelDatas[std::min<std::size_t>(CurrentLevel, LevelDatas.size() - 1)];
  MaxEnemyCount = row.MaxEnemyCount;
  // Warrior 3 and Guardian 1 make four entries, so an even pick draws a warrior three times in
  // four.
  EnemyTypeList.insert(EnemyTypeList.end(), row.WarriorRatio, PoolEnemyTypes::Warrior);
  EnemyTypeList.insert(EnemyTypeList.end(), row.GuardianRatio, PoolEnemyTypes::Guardian);
  EnemyTypeList.insert(EnemyTypeList.end(), row.SniperRatio, PoolEnemyTypes::Sniper);
  EnemyTypeList.insert(EnemyTypeList.end(), row.BigRatio, PoolEnemyTypes::Big);
}

void EnemyBase::RemoveActiveEnemysById(const std::string& id) {
  // The event reaches the other bases too. An id that is not in this map erases nothing, and
  // IsFull stays as it is.
  if (ActiveEnemys.erase(id) > 0) IsFull = false;
}

Routine EnemyBase::Cooldown() {
  State = EnemyBaseState::InCooldown;
  co_await Seconds(CoolDownTime);
  // A trooper may have come into the area during the wait; that pause has to outlast the cooldown.
  if (State != EnemyBaseState::Pause) State = EnemyBaseState::Ready;
}

std::shared_ptr<PoolEnemyVo> EnemyBase::GetRandomEnemyVo() const {
  if (EnemyTypeList.empty()) return nullptr;
  const PoolEnemyTypes type = Random().Pick(EnemyTypeList);
  const auto record = _currentLevelEnemyMap.find(type);
  if (record != _currentLevelEnemyMap.end()) return record->second;
  Log::Info("falseee  : {}", EnumName(type));
  return nullptr;
}

std::string EnemyBase::GetRandomEnemyId() const {
  for (;;) {
    std::string id = std::to_string(Random().Range(1, kIdLimit));
    // Draws again until an id is free, so the living must stay fewer than the ids there are.
    if (!ActiveEnemys.contains(id)) return id;
  }
}

void EnemyBase::BringAtDoor() {
  const auto vo = GetRandomEnemyVo();
  // Nothing is brought, yet the calling loop still counts this as one of the spawns ordered.
  if (!vo) return;
  vo->Targets = Targets;
  Bring(vo, Door->Position(), kSoldierPool);
}

void EnemyBase::Bring(std::shared_ptr<PoolEnemyVo> vo, Vec3 position, std::string pool) {
  EnemyVo = std::move(vo);
  // The record is shared with the type map and used again for the next enemy of its type, so these
  // fields are written anew before each Enemy::Get.
  EnemyVo->SpawnPos = position;
  EnemyVo->Transform = object;
  EnemyVo->Id = GetRandomEnemyId();
  EnemyVo->PoolKey = std::move(pool);
  ActiveEnemys[EnemyVo->Id] = Enemy::Get(*EnemyVo);
  if (std::ssize(ActiveEnemys) >= MaxEnemyCount) IsFull = true;
}

void NormalEnemyBase::SetCurrentLevelEnemyMap(const EnemyTypeMap& types) {
  ++CurrentLevel;
  _currentLevelEnemyMap = types;
  // LevelDatas is not read here, so the maximum stays at the EnemyCount that Init set.
  EnemyTypeList = {PoolEnemyTypes::Warrior};
}

Routine NormalEnemyBase::Spawn() {
  do {
    co_await QuickInterval();
    BringAtDoor();
  } while (--SpawnCount > 0);
  State = EnemyBaseState::Ready;
}

void AreaEnemyBase::Describe(Fields& fields) {
  EnemyBase::Describe(fields);
  fields.Require("SpawnRange", SpawnRange);
}

void AreaEnemyBase::OnTriggerStay(Collider& other) {
  // Set again on each call. If one of two troopers leaves and starts the cooldown, the one who
  // stays puts the pause back.
  if (IsTrooper(other)) State = EnemyBaseState::Pause;
}

void AreaEnemyBase::OnTriggerExit(Collider& other) {
  if (IsTrooper(other)) Start(Cooldown());
}

Routine AreaEnemyBase::Spawn() {
  do {
    co_await QuickInterval();
    const auto vo = GetRandomEnemyVo();
    // This jumps to the loop's condition, so a failed draw still uses up one spawn.
    if (!vo) continue;
    std::optional<Vec3> point;
    // Searches for as long as it takes. The short wait between rounds lets the game run on, and
    // RandomPos is zero meanwhile.
    while (!(point = FindSpawnPoint())) {
      RandomPos = kZero;
      co_await Seconds(kSearchAgainSeconds);
    }
    RandomPos = *point;
    // Other types go without the squad as targets from here.
    if (vo->EnemyType == PoolEnemyTypes::Warrior) vo->Targets = Targets;
    Bring(vo, RandomPos, vo->EnemyType == PoolEnemyTypes::Sniper ? kSniperPool : kSoldierPool);
  } while (--SpawnCount > 0);
  State = EnemyBaseState::Ready;
}

std::optional<Vec3> AreaEnemyBase::FindSpawnPoint() const {
  const Vec3 door = Door->Position();
  for (int i = 0; i < kSpawnPointTries; ++i) {
    const Vec3 guess = door + Random().InsideUnitSphere() * static_cast<float>(SpawnRange);
    const std::optional<Vec3> point = Nav::NearestPoint(guess, kSpawnPointSearch);
    // A point closer than 0.2 m to the door is turned down, and the next guess is tried.
    if (point && Distance(*point, door) >= kDoorClearance) return point;
  }
  return std::nullopt;
}

void CaveEnemyBase::Init(std::vector<Ref<Object>> targets) {
  EnemyBase::Init(std::move(targets));
  // Overrides the CoolDownTime that Describe has read.
  CoolDownTime = kCaveRestSeconds;
  IsTriggerOnly = true;
}

void CaveEnemyBase::OnTriggerEnter(Collider& other) {
  if (!IsTrooper(other) || IsFull || State != EnemyBaseState::Ready) return;
  // Orders only what is missing: with a maximum of 8 and 3 alive, that is 5.
  EnemySpawn(MaxEnemyCount - static_cast<int>(ActiveEnemys.size()));
  Start(Cooldown());
}

Routine CaveEnemyBase::Spawn() {
  do {
    co_await SlowInterval();
    BringAtDoor();
  } while (--SpawnCount > 0);
  // Starts a rest from the last spawn, besides the one that began when the trooper entered.
  Start(Cooldown());
}

void CaveBlocker::OnTriggerEnter(Collider& other) {
  if (IsTrooper(other)) Block(true);
}

void CaveBlocker::OnTriggerExit(Collider& other) {
  if (IsTrooper(other)) Block(false);
}

void CaveBlocker::Block(bool blocked) { object->Get<NavObstacle>()->SetEnabled(blocked); }

void EnemyBaseMediator::OnRegister() {
  Listen(TrooperEvent::TeamCreated, &EnemyBaseMediator::OnTeamCreated);
  Listen(TrooperEvent::EnemyDied, [this](const std::string& id) { view->RemoveActiveEnemysById(id); });
  Listen(GamePlayEvent::EnemyBaseLevelUp, [this](const EnemyTypeMap& types) { view->SetCurrentLevelEnemyMap(types); });
}

void EnemyBaseMediator::OnTeamCreated() {
  // A second Init would forget the living enemies, the spawns still to come and the level reached.
  if (view->IsInit) return;
  std::vector<Ref<Object>> troopers;
  for (const auto& member : teamModel->AssignedList()) troopers.push_back(member->TrooperObject);
  view->Init(std::move(troopers));
}

}  // namespace game
