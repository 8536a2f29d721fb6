/*
 * Carries out a trooper's orders by handing them to the behaviours that OnAwake finds on its own
 * object, so orders must come after that. Moving and stopping are refused here when it is dead,
 * while firing, throwing and healing pass straight on to the behaviour concerned. The ring
 * functions spread siblings around a point by their place under the common parent.
 */
#include "game/squad/trooper/trooper_body.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/render/mesh_renderer.h"
#include "game/model/team/team_model.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

constexpr float kNearestSlot = 2;
constexpr float kFarthestSlot = 5.5f;

}  // namespace

Vec3 RingDirection(int index, int count) {
  // The division drops the remainder: 7 places are 51 degrees apart, so the last stands at 306 and
  // a gap of 54 closes the ring. The count must not be 0.
  const int degrees = index * (360 / count);
  return AngleAxis(static_cast<float>(degrees), kUp) * kForward;
}

void TrooperBody::Describe(Fields& fields) {
  fields.Require("BodyModel", BodyModel);
  fields.Require("HeadModel", HeadModel);
  fields.Require("WeaponModel", WeaponModel);
}

void TrooperBody::OnAwake() {
  moveBehaviour = object->Get<MoveBehaviour>();
  grenadeThrower = object->Get<GrenadeThrower>();
  fireBehaviour = object->Get<FireBehaviour>();
  damageTaker = object->Get<DamageTaker>();
}

bool TrooperBody::IsInCommand(ITeamModel& team) const { return !IsDead() && team.Captain() == object; }

void TrooperBody::SetSuit(const TrooperSuitVo& suit) {
  BodyModel->mesh = Mesh::Load(suit.Model);
  BodyModel->material = Material::Load(suit.Material);
}

void TrooperBody::SetHead(std::string_view mesh) { HeadModel->mesh = Mesh::Load(mesh); }

void TrooperBody::Move(Vec3 target) {
  if (!IsDead()) moveBehaviour->Move(target);
}

void TrooperBody::Stop() {
  if (!IsDead()) moveBehaviour->Stop();
}

void TrooperBody::Fire(const Ref<Object>& target) { fireBehaviour->Fire(target); }

void TrooperBody::Throw(Vec3 target) {
  if (grenadeThrower) grenadeThrower->Throw(target);
}

void TrooperBody::Heal(float amount) { damageTaker->Heal(amount); }

void TrooperBody::Greet() { moveBehaviour->Greet(); }

// Undoes what DamageTaker::Dead switched: the animator's flag and the agent here, the health,
// shadow and collider through Revert.
void TrooperBody::Revive() {
  object->GetInChildren<Animator>()->SetBool("Die", false);
  const Ref<NavAgent> agent = object->Get<NavAgent>();
  agent->SetEnabled(true);
  agent->AngularSpeed = kFreeTurnSpeed;
  damageTaker->Revert();
  fireBehaviour->Alive();
}

Vec3 TrooperBody::SlotAround(Vec3 centre) const {
  // With 4 siblings the one at index 1 is sent to 90 degrees each time; only its distance is drawn
  // anew.
  const Vec3 direction = RingDirection(object->SiblingIndex(), object->Parent()->ChildCount());
  return centre + direction * Random().Range(kNearestSlot, kFarthestSlot);
}

Vec3 TrooperBody::FollowerTarget(Vec3 ordered) const {
  return object->Parent()->ChildCount() > 1 ? SlotAround(ordered) : ordered;
}

}  // namespace game
