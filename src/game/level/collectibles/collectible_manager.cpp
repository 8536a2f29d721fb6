/*
 * Creates pickups for supply drops and for enemies, and hides the medals that an earlier result
 * already holds. A drop is first booked as owed, then its parachute sinks and swings until Ground
 * turns all that is owed into pickups. Medals are known by their child index, so the order of the
 * children must not change before HideTakenMedals has run.
 */
#include "game/level/collectibles/collectible_manager.h"

#include "game/core/events/events.h"
#include "game/level/collectibles/collectible.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"

namespace game {

namespace {

/// Above the captain.
constexpr float kDropHeight = 20;
/// The world height at which the descent ends if nothing was touched.
constexpr float kLowestHeight = 9;
constexpr float kDescentSeconds = 10;
constexpr float kSwingSeconds = 1.4f;

}  // namespace

REGISTER_COMPONENT(CollectibleManager);
REGISTER_COMPONENT(ParachuteView);

void CollectibleManager::Describe(Fields& fields) {
  fields.Require("Parachute", Parachute);
  fields.Require("ParachuteModel", ParachuteModel);
  fields.Require("CollectiblePrefab", CollectiblePrefab);
}

// Negated, so that ResetParachute restores the scene's tilt: a tilt of 15 is stored as -15, and
// the swing runs from 15 to -15 and back.
void CollectibleManager::OnAwake() { _parachuteSwinging = -Parachute->Euler().z; }

void CollectibleManager::CreateCollectibleForParachute(Vec3 start, const CollectItemData& request) {
  // Counts add up: a drop of two and then one of the same type, sent before the first lands, put
  // down three.
  _owed[request.Type] += request.Count;
  // Stops the tweens of a descent under way, which would otherwise pull against the new ones.
  ResetParachute();
  Parachute->SetPosition(start);
  Parachute->SetActive(true);
  // From a height of 29 this is 2 metres a second; a lower start sinks more slowly, as the time is
  // fixed.
  Tween::Move(Parachute, WithY(start, kLowestHeight), kDescentSeconds).Ease(Ease::Linear);
  SwingParachute();
}

void CollectibleManager::CreateCollectibleForEnemy(const CollectItemData& request) {
  CreateCollectible(request.Type, request.Transform->Position())->Id = request.Id;
}

void CollectibleManager::Ground() {
  // The load is emptied before anything is created, so a second touch lands nothing more.
  for (const auto& [type, count] : std::exchange(_owed, {})) {
    for (int i = 0; i < count; ++i) CreateCollectible(type, Parachute->Position())->Bought = true;
  }
  ResetParachute();
}

Ref<Collectible> CollectibleManager::CreateCollectible(CollectibleType type, Vec3 position) {
  // Made in place, it has its mediator before a trooper who stands there can take it.
  const Ref<Object> pickup = CollectiblePrefab.InstantiateUnder(object);
  pickup->SetPosition(position);
  const Ref<Collectible> collectible = pickup->Get<Collectible>();
  collectible->Type = type;
  // The type is set after the pickup was made, so its mesh has to be chosen again.
  collectible->UpdateModel();
  return collectible;
}

void CollectibleManager::ResetParachute() {
  Tween::KillAll(Parachute);
  Parachute->SetEuler({0, 0, -_parachuteSwinging});
  ParachuteModel->SetActive(true);
  Parachute->SetActive(false);
}

void CollectibleManager::SwingParachute() {
  // Loops without end until ResetParachute kills it.
  Tween::Rotate(Parachute, Vec3(0, 0, _parachuteSwinging), kSwingSeconds).Ease(Ease::InOutSine).Loops(-1, Loop::Yoyo);
}

void CollectibleManagerMediator::OnRegister() {
  Listen(GamePlayEvent::SendCollectibleForPachute, &CollectibleManagerMediator::OnSupplyDrop);
  Listen(GamePlayEvent::SendCollectible,
         [this](const CollectItemData& request) { view->CreateCollectibleForEnemy(request); });
  HideTakenMedals();
}

// Of what the result holds, only the level's own medals, each once, are taken over: the run pays for the list.
void CollectibleManagerMediator::HideTakenMedals() {
  const auto result = resultModel->GetById(missionModel->CurrentLevel->Id);
  gameModel->MedalIndexList.clear();
  // A level without a result gives an empty list, and all its medals stay.
  for (const int index : result ? result->CollectedIndexList() : std::vector<int>()) {
    if (!IsMedal(index) || std::ranges::find(gameModel->MedalIndexList, index) != gameModel->MedalIndexList.end()) {
      continue;
    }
    gameModel->MedalIndexList.push_back(index);
    // Hidden and not destroyed, so the indices of the other children stay valid.
    object->Child(index)->SetActive(false);
  }
}

bool CollectibleManagerMediator::IsMedal(int index) const {
  // The range is tested first, because a saved index may not fit the children.
  if (index < 0 || index >= object->ChildCount()) return false;
  const auto pickup = object->Child(index)->Get<Collectible>();
  return pickup && pickup->Type == CollectibleType::Medal;
}

void CollectibleManagerMediator::OnSupplyDrop(const CollectItemData& request) {
  const Ref<Object> captain = teamModel->Captain();
  // Without a captain the drop is discarded.
  if (!captain) return;
  const Vec3 start = captain->Position() + kUp * kDropHeight;
  // The start is fixed when the request comes, so the captain may have walked on by the time the
  // parachute appears. Both values are copied, since the reference need not outlive this call.
  After(request.Time, [this, start, request] { view->CreateCollectibleForParachute(start, request); });
}

}  // namespace game
