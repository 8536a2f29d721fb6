/*
 * Turns a trooper's touch into one collection. The view raises Collected and then destroys itself,
 * and the mediator does the bookkeeping: statistics, the run's medal list, the event with type and
 * id, sound and flying text.
 */
#include "game/level/collectibles/collectible.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/audio/play_sound.h"
#include "game/core/events/events.h"
#include "game/level/popups/score_flyer.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/view/view_model.h"

namespace game {

namespace {

constexpr float kBurstSeconds = 1;

}  // namespace

REGISTER_COMPONENT(Collectible);

void Collectible::Describe(Fields& fields) {
  fields("Type", Type);
  fields.Require("Meshes", Meshes);
  fields.Require("Model", Model);
  fields("Burst", Burst);
  fields("Id", Id);
  if (Type == CollectibleType::Empty) fields.Source()["Type"].Expected("a type that has a look");
}

// The type with value 1 shows the first mesh; a type without a mesh makes at() throw.
void Collectible::UpdateModel() { Model->Get<MeshRenderer>()->mesh = Meshes.at(static_cast<std::size_t>(Type) - 1); }

void Collectible::OnTriggerEnter(Collider& other) {
  // The tag is tested first, so other things do not use up the flag. A second trooper who touches
  // the pickup gets nothing.
  if (other.object->tag != GameTag::Trooper || std::exchange(_isCollect, true)) return;
  Dispatch(CollectibleEvent::Collected, Type);
  if (Burst) LeaveBurst();
  object->Destroy();
}

void Collectible::LeaveBurst() {
  // Detached, or it would be destroyed along with the pickup.
  Burst->object->SetParent(nullptr);
  Burst->Play();
  Burst->object->Destroy(kBurstSeconds);
}

void CollectibleMediator::OnRegister() {
  // Read at registration, because the index shifts once earlier siblings are destroyed.
  _initialIndex = object->SiblingIndex();
  Listen(view, CollectibleEvent::Collected, &CollectibleMediator::OnCollected);
}

void CollectibleMediator::OnCollected() {
  if (view->Type == CollectibleType::Grenade) {
    statisticModel->RecordStat(StatType::CollectedBombs);
    // From here on the HUD counts it.
    if (view->Bought && gameModel->BoughtGrenadeCount > 0) --gameModel->BoughtGrenadeCount;
  }
  if (view->Type == CollectibleType::Medal) {
    gameModel->MedalIndexList.push_back(_initialIndex);
    statisticModel->RecordStat(StatType::CollectedMedals);
  }
  Dispatch(GamePlayEvent::ItemCollected, CollectData{view->Type, view->Id});
  PlaySound(AudioClipKey::GiveItem);
  ScoreFlyer::Get(object, viewModel->GetText(fmt::format("SF_{}", EnumName(view->Type))), true);
}

}  // namespace game
