/*
 * Runs the civilians of a level, who stroll, flee from bullets and cost points when killed. The
 * view moves and dies by itself and sends local events; its mediator passes these on to the game
 * and dresses the figure for the environment. A death is reported twice, at once and again when
 * the body leaves. The manager's head count goes out on its own, after a delay.
 */
#include "game/enemies/bystanders/civil.h"

#include <optional>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/enemies/sensors/trooper_list.h"
#include "game/enemies/units/enemy.h"
#include "game/level/popups/score_flyer.h"
#include "game/model/config/config_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/team/trooper_model.h"
#include "game/squad/units/markers.h"
#include "game/squad/units/move_behaviour.h"

namespace game {

namespace {

constexpr int kShortestStroll = 10;
constexpr int kLongestStroll = 14;
constexpr float kHurtSeconds = 2;
constexpr float kHurtRadius = 5;
constexpr float kLyingSeconds = 8;
constexpr float kAnnounceDelay = 3;

/// Each environment has a man, a woman and a boy, in that order.
constexpr int kLooksPerEnvironment = 3;

std::optional<CivilType> FirstLookIn(EnvironmentType environment) {
  switch (environment) {
    case EnvironmentType::RuralAreas:
    case EnvironmentType::MilitaryBase:
      return CivilType::Male;
    case EnvironmentType::SnowAreas:
      return CivilType::SnowMale;
    case EnvironmentType::DesertAreas:
      return CivilType::DesertMale;
    default:
      return std::nullopt;
  }
}

}  // namespace

REGISTER_COMPONENT(Civil);
REGISTER_COMPONENT(CivilSensor);
REGISTER_COMPONENT(CivilManager);

void Bystander::Describe(Fields& fields) { fields.Require("BodyModel", BodyModel); }

void Bystander::SetSuit(const CivilSuitVo& suit) {
  BodyModel->mesh = Mesh::Load(suit.Model);
  BodyModel->material = Material::Load(suit.Material);
}

void Civil::Describe(Fields& fields) {
  Bystander::Describe(fields);
  fields("WanderRadius", WanderRadius);
  fields("IsStatic", IsStatic);
}

void Civil::OnEnable() {
  // The handle lets OnDisable stop the routine; enabling the civilian again starts a new one.
  if (!IsStatic) _wandering = Start(Wander());
}

void Civil::OnStart() {
  _home = object->Position();
  object->Get<MoveBehaviour>()->Walk();
  // The upper bound is excluded, so Range(10, 15) draws 10 to 14 seconds.
  Time = static_cast<float>(Random().Range(kShortestStroll, kLongestStroll + 1));
  object->SetLocalScale(kOne * kUnitScale);
}

Routine Civil::Wander() {
  for (;;) {
    co_await Seconds(Time);
    if (IsDeadUnit(*object)) co_return;
    const Ref<MoveBehaviour> legs = object->Get<MoveBehaviour>();
    // A new goal is chosen only when the civilian is almost at rest, so a walk under way is not
    // cut short. Goals lie around _home, not the current position, which keeps the strolls from
    // drifting away.
    if (legs->GetVelocity() < kRestingSpeed) legs->Move(RandomNavSphere(_home, WanderRadius));
  }
}

void Civil::Damaged() {
  Time = kHurtSeconds;
  // Wander reads both values anew in each round, so the change shows from the next one. A radius
  // of 10 shrinks to 5, while a radius of 3 stays 3.
  WanderRadius = std::min(WanderRadius, kHurtRadius);
}

void Civil::Dead(bool) {
  Dispatch(CivilEvent::PreDead);
  After(kLyingSeconds, [this] { Leave(); });
}

void Civil::Leave() {
  // The mediator has to hear this while the object still exists, so it goes out before Destroy.
  Dispatch(CivilEvent::Dead);
  EnemyCursor::Detach(*object);
  object->Destroy();
}

void CivilSensor::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.object->tag;
  if (tag == GameTag::EnemyBullet || tag == GameTag::TrooperBullet) object->GetInParent<MoveBehaviour>()->Run();
}

void CivilMediator::OnRegister() {
  Listen(view, CivilEvent::PreDead, &CivilMediator::OnPreDead);
  Listen(view, CivilEvent::Dead, &CivilMediator::OnDead);
  Listen(TrooperEvent::TeamCreated, &CivilMediator::OnTeamCreated);
  Dress();
}

void CivilMediator::OnDead() { Dispatch(TrooperEvent::CivilDied); }

void CivilMediator::OnTeamCreated() { StartCulling(*object); }

void CivilMediator::Dress() {
  const auto& level = missionModel->CurrentLevel;
  const std::optional<CivilType> first = level ? FirstLookIn(level->EnvironmentType) : std::nullopt;
  // Without a level, or in an environment that has no looks, the figure keeps what it wears.
  if (!first) return Log::Error("Environment Type not found!");
  // In SnowAreas a draw of 2 gives the value two after SnowMale, the boy. CivilType must therefore
  // keep the three looks of an environment next to each other and in the same order.
  const auto look = static_cast<CivilType>(static_cast<int>(*first) + Random().Range(0, kLooksPerEnvironment));
  if (const auto suit = trooperModel->GetCivilData(look)) view->SetSuit(*suit);
}

void CivilMediator::OnPreDead() {
  // The configured score is negated: 50 is passed on as -50.
  ScoreFlyer::Get(object, -configModel->GetScoreByType(ScoreType::CivilDead));
  // The achievements must know at once: the level may be won while the body still lies there.
  Dispatch(TrooperEvent::PreCivilDead);
}

void CivilManagerMediator::OnRegister() {
  Listen(view, CivilManagerEvent::CivilCount, [this](int count) { Start(Announce(count)); });
}

Routine CivilManagerMediator::Announce(int count) {
  co_await RealSeconds(kAnnounceDelay);
  // The count dates from the manager's start, so a civilian killed during the wait is still
  // included.
  Dispatch(GamePlayEvent::CivilCount, count);
}

}  // namespace game
