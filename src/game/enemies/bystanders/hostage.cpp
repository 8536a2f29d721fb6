/*
 * Takes hostages from kneeling to following the squad. A completed interaction reaches the view
 * through its mediator; the view frees itself, takes the trooper tag and, after a pause, starts
 * its sensor, which steers it towards the closest trooper met. Deaths and rescues are passed on as
 * group events, from which the manager's mediator keeps the count and the statistics and can fail
 * the level.
 */
#include "game/enemies/bystanders/hostage.h"

#include "engine/physics/collider.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/trooper_model.h"
#include "game/squad/units/cull_animator.h"
#include "game/squad/units/move_behaviour.h"

namespace game {

namespace {

constexpr float kKneelDelay = 0.3f;
constexpr float kGetUpSeconds = 2;
constexpr float kSpeedAfterTimeOut = 8;

}  // namespace

REGISTER_COMPONENT(Hostage);
REGISTER_COMPONENT(HostageSensor);
REGISTER_COMPONENT(HostageManager);

void Hostage::Describe(Fields& fields) {
  Bystander::Describe(fields);
  fields("AgentSpeed", AgentSpeed);
  fields("Type", Type);
  fields("Id", Id);
}

void Hostage::OnAwake() {
  object->SetLocalScale(kOne * kUnitScale);
  After(kKneelDelay, [this] { object->Get<MoveBehaviour>()->Captured(); });
}

void Hostage::Rescue() {
  if (IsRescued || IsDeadUnit(*object)) return;
  Dispatch(HostageEvent::Rescued);

  const Ref<HostageSensor> sensor = object->GetInChildren<HostageSensor>();
  object->tag = sensor->object->tag = GameTag::Trooper;
  object->Get<MoveBehaviour>()->Free();
  // The pause lets it get up. Think then waits too, so with the default Intelligence of 1.5 the
  // first move comes about 3.5 seconds after the rescue.
  After(kGetUpSeconds, [sensor] { sensor->StartThinking(); });
  IsRescued = true;
  object->Get<MoveBehaviour>()->SpeedUp(AgentSpeed);
}

void Hostage::Move(Vec3 target) { object->Get<MoveBehaviour>()->Move(target); }

void Hostage::SetSpeed(float speed) {
  // Storing the speed as well makes a hostage that is freed after the time-out run at 8, since
  // Rescue reads AgentSpeed.
  AgentSpeed = speed;
  object->Get<MoveBehaviour>()->SpeedUp(speed);
}

void HostageSensor::Describe(Fields& fields) {
  fields("Intelligence", Intelligence);
  fields("KeepRange", KeepRange);
}

void HostageSensor::OnTriggerEnter(Collider& other) {
  // The body of a freed hostage has the Trooper tag too; the second test keeps hostages from
  // taking one another's bodies for a leader.
  if (other.object->tag == GameTag::Trooper && !other.object->Get<Hostage>()) _trooperList.Meet(other.object);
}

Routine HostageSensor::Think() {
  for (;;) {
    co_await Seconds(Intelligence);
    if (IsDeadUnit(*object)) co_return;
    // This must come before Closest, or a fallen trooper could still be chosen as leader.
    _trooperList.ForgetDead();
    const Vec3 here = object->Position();
    const Ref<Object> leader = _trooperList.Closest(here);
    if (!leader) continue;
    const bool lags = Distance(here, leader->Position()) > KeepRange.y;
    // With the default KeepRange, a leader 7 away is followed to a place around it. At 5 away the
    // hostage is sent to where it already stands, which ends its walk.
    object->GetInParent<Hostage>()->Move(lags ? NavMove(leader->Position(), WanderRadius) : here);
  }
}

void HostageMediator::OnRegister() {
  Listen(view, HostageEvent::Rescued, &HostageMediator::OnRescued);
  Listen(view, HostageEvent::Dead, [this] { Dispatch(HostageManagerEvent::Dead); });
  Listen(GamePlayEvent::InteractionCompleted, [this](const std::string& id) {
    if (id == "Rescue" || id == "IntroRescue") view->Rescue();
  });
  Listen(GamePlayEvent::TimeOut, [this] { view->SetSpeed(kSpeedAfterTimeOut); });
  Listen(GamePlayEvent::ArrowHostage, [this] { Dispatch(GamePlayEvent::ArrowLookTransform, object); });

  if (const auto suit = trooperModel->GetCivilData(view->Type)) view->SetSuit(*suit);
  if (const auto culling = object->GetInChildren<CullAnimator>()) culling->Active = true;
}

void HostageMediator::OnRescued() {
  Dispatch(GamePlayEvent::Rescued, view->Id);
  Dispatch(HostageManagerEvent::Rescued);
}

void HostageManager::OnAwake() {
  // The comparison adds 1 or 0. Children that join after this call are not counted.
  for (const Ref<Object>& child : object->Children()) Count += child->name == "Hostage";
}

void HostageManagerMediator::OnRegister() {
  Listen(HostageManagerEvent::Dead, &HostageManagerMediator::OnDead);
  Listen(HostageManagerEvent::Rescued, [this] { statisticModel->RecordStat(StatType::RescueHostage); });
}

void HostageManagerMediator::OnDead() {
  // Testing for exactly zero fails the level once: a further death gives -1 and returns.
  if (--view->Count != 0) return;
  // Set before Failed goes out, so that its listeners can read the reason.
  gameModel->SetFailType(FailType::HostageDead);
  Dispatch(GamePlayEvent::Failed);
  Dispatch(GamePlayEvent::TutorialFinished);
}

}  // namespace game
