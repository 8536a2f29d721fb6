/*
 * Dresses a figure as a trooper and keeps it moving between idle poses. SetVo stores the trooper
 * and sends an event, and the mediator answers by looking up the weapon, suit and head and handing
 * them back to the view's setters. The first suit also starts the endless pose routine, whose
 * handle tells later calls whether to start it or to play the greeting.
 */
#include "game/ui/lobby/team/team_trooper.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/model/items/inventory_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/team/trooper_model.h"

namespace game {

REGISTER_COMPONENT(TeamTrooperView);

namespace {

constexpr float kShortestPoseSeconds = 5;
constexpr float kLongestPoseSeconds = 12;
constexpr int kPoses = 4;

}  // namespace

void TeamTrooperView::Describe(Fields& fields) {
  fields.Require("BodyModel", BodyModel);
  fields.Require("HeadModel", HeadModel);
  fields.Require("WeaponModel", WeaponModel);
}

void TeamTrooperView::SetVo(std::shared_ptr<PlayerTrooperVo> trooper) {
  // Stored before the event goes out, so that a listener that asks Vo() gets the new trooper.
  _vo = std::move(trooper);
  OnChangeTrooper(_vo);
}

void TeamTrooperView::OnChangeTrooper(std::shared_ptr<PlayerTrooperVo> trooper) {
  Dispatch(TeamTrooperEvent::OnChangeTrooper, std::move(trooper));
}

void TeamTrooperView::SetWeapon(const std::shared_ptr<InventoryVo>& weapon) {
  if (weapon) WeaponModel->mesh = Mesh::Load(weapon->Item->Asset->Model);
}

void TeamTrooperView::SetSuit(const std::shared_ptr<TrooperSuitVo>& suit) {
  if (!suit) return;
  BodyModel->mesh = Mesh::Load(suit->Model);
  BodyModel->material = Material::Load(suit->Material);
  // Undoes the black that Empty leaves on the body, as SetHead does for the head.
  BodyModel->color = kWhite;

  const auto animator = object->GetInChildren<Animator>();
  if (_idle) return animator->SetTrigger("Greet");
  _idle = Start(Animate());
  // A random starting point keeps figures that are dressed together from moving in step.
  animator->Replay(Random().Value());
}

void TeamTrooperView::SetHead(std::string_view mesh) {
  HeadModel->mesh = Mesh::Load(mesh);
  HeadModel->color = kWhite;
}

void TeamTrooperView::Empty() {
  if (_idle) _idle->Stop();
  WeaponModel->mesh = {};
  BodyModel->color = HeadModel->color = kBlack;
}

void TeamTrooperView::Clear() {
  if (_idle) _idle->Stop();
  _idle.reset();
}

Routine TeamTrooperView::Animate() {
  while (true) {
    // Holds each pose for 5 to 12 seconds. The loop has no end of its own and runs until its
    // handle is stopped.
    co_await Seconds(Random().Range(kShortestPoseSeconds, kLongestPoseSeconds));
    object->GetInChildren<Animator>()->SetInteger("State", Random().Range(1, kPoses + 1));
  }
}

void TeamTrooperMediator::OnRegister() { Listen(view, TeamTrooperEvent::OnChangeTrooper, &TeamTrooperMediator::Dress); }

void TeamTrooperMediator::Dress(std::shared_ptr<PlayerTrooperVo> trooper) {
  // Null comes from an emptied slot, and returning here keeps the silhouette.
  if (!trooper) return;
  const auto level = missinModel->CurrentLevel;
  view->SetWeapon(inventoryModel->GetById(trooper->WeaponInventoryId));
  // Without a current level the figure wears the combat suit.
  view->SetSuit(trooperModel->GetSuitData(level ? level->SuitStyle : SuitStyle::Combat));
  view->SetHead(trooper->Trooper->Asset->HeadModel);
}

}  // namespace game
