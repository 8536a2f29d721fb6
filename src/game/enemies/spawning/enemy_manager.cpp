/*
 * Fills a level's bases with enemies, asks for more as deaths free places, and points out the last
 * few where there are no bases. The mediator wakes the placed enemies when it registers, and calls
 * Init on the view three seconds after the team is created. From then on each death lowers
 * view->EnemyCount before the view is asked for refills, and the view holds that shared count
 * against MaxEnemyCount.
 */
#include "game/enemies/spawning/enemy_manager.h"

#include <algorithm>
#include <set>

#include "game/core/events/events.h"
#include "game/enemies/spawning/enemy_base.h"
#include "game/enemies/units/enemy.h"
#include "game/level/popups/remaining_enemy_pointers.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"

namespace game {

namespace {

// Seconds.
constexpr float kStartAfterLanding = 3;
constexpr float kFirstFillDelay = 0.5f;
constexpr float kRefillInterval = 3;

}  // namespace

REGISTER_COMPONENT(EnemyManager);

void EnemyManager::Describe(Fields& fields) {
  fields("PoolEnemyVo", PoolEnemyVo);
  fields("MaxEnemyCount", MaxEnemyCount);
  std::set<PoolEnemyTypes> types;
  for (const auto& record : PoolEnemyVo) {
    // SetCurrentLevelEnemyTypes reads the type through each record and uses it as the key, so a
    // null could not be read there, and a second record of one type would replace the first.
    if (!record || !types.insert(record->EnemyType).second) {
      fields.Source()["PoolEnemyVo"].Fail("expected at most one record for each EnemyType");
    }
  }
}

void EnemyManager::Init() {
  EnemySpawners.clear();
  for (const Ref<Object>& child : object->Children()) {
    if (const auto base = child->Get<IEnemyBase>()) EnemySpawners.push_back(base);
  }
  if (!EnemySpawners.empty()) OnLevelUp();
  Start(WaitForInit());
}

EnemyTypeMap EnemyManager::SetCurrentLevelEnemyTypes() const {
  EnemyTypeMap types;
  for (const auto& record : PoolEnemyVo) types[record->EnemyType] = record;
  return types;
}

void EnemyManager::OnLevelUp() { Dispatch(EnemyEvent::LevelUp, SetCurrentLevelEnemyTypes()); }

Routine EnemyManager::WaitForInit() {
  co_await Seconds(kFirstFillDelay);
  for (const Ref<IEnemyBase>& base : EnemySpawners) {
    // A paused base adds its maximum but gets no first fill: with maxima of 4 and 6, the second
    // one paused, the limit rises by 10 and 4 enemies are asked for now.
    MaxEnemyCount += base->MaxEnemyCount;
    if (base->State == EnemyBaseState::Pause) continue;
    for (int i = 0; i < base->MaxEnemyCount; ++i) base->EnemySpawn(1);
  }
}

void EnemyManager::OnEnemyDead() {
  if (!EnemySpawners.empty()) Start(StartEnemySpawner());
}

Routine EnemyManager::StartEnemySpawner() {
  // Each round starts the next, so this test is what ends the chain. A later death begins a new
  // one.
  if (IsTimeOut || EnemyCount >= MaxEnemyCount) co_return;
  for (const Ref<IEnemyBase>& base : EnemySpawners) {
    if (base->State == EnemyBaseState::Ready && !base->IsFull && !base->IsTriggerOnly) base->EnemySpawn(1);
  }
  co_await Seconds(kRefillInterval);
  Start(StartEnemySpawner());
}

void EnemyManagerMediator::OnRegister() {
  Listen(TrooperEvent::CreateTeam, &EnemyManagerMediator::OnTeamCreated);
  Listen(TrooperEvent::EnemyDied, &EnemyManagerMediator::OnEnemyDied);
  Listen(TrooperEvent::Killed, &EnemyManagerMediator::OnKilled);
  Listen(GamePlayEvent::EnemyBorn, &EnemyManagerMediator::OnEnemyBorn);
  Listen(GamePlayEvent::TimeOut, &EnemyManagerMediator::OnTimeOut);
  Listen(view, EnemyEvent::LevelUp, &EnemyManagerMediator::OnLevelUp);

  UpdateEnemycount();
  for (const Ref<IEnemy>& enemy : object->GetAllInChildren<IEnemy>()) {
    _enemies.push_back(enemy.As<Component>()->object);
    enemy->Wake();
  }
}

void EnemyManagerMediator::OnRemove() {
  if (_pointers) _pointers->object->Destroy();
}

void EnemyManagerMediator::OnTeamCreated() {
  // Skipping the intro after the landing asks for the squad once more.
  Unlisten(TrooperEvent::CreateTeam);
  Start(WaitForEnemyCount());
}

void EnemyManagerMediator::OnKilled() { UpdateEnemycount(); }

void EnemyManagerMediator::OnEnemyBorn() { UpdateEnemycount(); }

void EnemyManagerMediator::OnTimeOut() { view->IsTimeOut = true; }

void EnemyManagerMediator::OnLevelUp(const EnemyTypeMap& types) { Dispatch(GamePlayEvent::EnemyBaseLevelUp, types); }

Routine EnemyManagerMediator::WaitForEnemyCount() {
  co_await Seconds(kStartAfterLanding);
  view->Init();
  // The quest has been counting kills all along, so those belong to the total.
  const auto enemies = object->GetAllInChildren<IEnemy>();
  // The dead are already in _killCount, and their bodies may still be lying about: 10 alive and 2
  // killed give 12. The first fill is half a second away, so its enemies are not in this total.
  const auto isAlive = [](const Ref<IEnemy>& enemy) { return !IsDeadUnit(*enemy.As<Component>()->object); };
  Dispatch(GamePlayEvent::EnemyCount, std::count_if(enemies.begin(), enemies.end(), isAlive) + _killCount);
}

void EnemyManagerMediator::UpdateEnemycount() {
  view->EnemyCount = static_cast<int>(object->GetAllInChildren<IEnemy>().size());
}

void EnemyManagerMediator::OnEnemyDied() {
  // This must come before OnEnemyDead: with a limit of 5 and 5 alive, the 4 that remain leave room
  // for a refill.
  --view->EnemyCount;
  ++_killCount;
  statisticModel->RecordStat(StatType::DeadEnemy);
  if (view->EnemyCount == 0) Dispatch(GamePlayEvent::AllEnemiesKilled);
  view->OnEnemyDead();
  RestartPointerTimer();
}

void EnemyManagerMediator::RestartPointerTimer() {
  // Each death begins the wait again, so the pointers need 60 seconds without one.
  _pointerTimer.Stop();
  if (!_pointers && FewAreLeft()) _pointerTimer = Start(ShowPointersAfterDelay());
}

Routine EnemyManagerMediator::ShowPointersAfterDelay() {
  co_await Seconds(PointerDelay);
  ShowRemainingEnemyPointers();
}

bool EnemyManagerMediator::FewAreLeft() const { return view->EnemyCount >= 1 && view->EnemyCount <= PointerThreshold; }

void EnemyManagerMediator::ShowRemainingEnemyPointers() {
  // Births during the wait may have changed the count, so it is tested again.
  if (_pointers || !FewAreLeft() || !view->EnemySpawners.empty() || !gameModel->LevelCamera) return;
  std::erase_if(_enemies, [](const Ref<Object>& enemy) { return !enemy; });
  _pointers = RemainingEnemyPointers::Create(gameModel->LevelCamera, _enemies);
}

}  // namespace game
