#include "engine/nav/crowd.h"

#include <DetourCrowd.h>

#include <bit>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

constexpr unsigned kSmallestCrowd = 32;
constexpr float kLargestRadius = 2;
constexpr float kAgentHeight = 3;
constexpr float kSnapDistance = 5;
/// How far a destination may lie from the mesh.
constexpr float kProjectionDistance = 200;
/// The polygons that Detour keeps of a way; it finds the rest of a longer one as it goes.
constexpr int kCorridorLength = 255;
constexpr float kArrived = 0.05f;
/// Slower than this, an agent neither turns nor drifts on.
constexpr float kStandingSpeed = 0.05f;
/// The share of its acceleration that an agent plans to brake with.
constexpr float kBraking = 0.7f;
/// In radii: how far it looks for others, and within which Detour slows it before its goal.
constexpr float kLookAround = 5;
constexpr float kSlowDown = 2;
/// How far ahead it looks for a short cut.
constexpr float kShortCutRange = 30;

/// A coarse search of velocities: agents need only step round each other.
dtObstacleAvoidanceParams CheapAvoidance(dtObstacleAvoidanceParams params) {
  params.velBias = 0.5f;
  params.horizTime = 1;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 1;
  return params;
}

}  // namespace

Crowd::Crowd() = default;

Crowd::~Crowd() = default;

void Crowd::SetMesh(NavMesh* mesh) {
  _mesh = mesh;
  _detour.reset();
  for (NavAgent* agent : _agents) agent->_slot = -1;
  if (mesh) {
    _detour = std::make_unique<dtCrowd>();
    const auto capacity = std::max(kSmallestCrowd, std::bit_ceil(static_cast<unsigned>(_agents.size()) + 1));
    _detour->init(static_cast<int>(capacity), kLargestRadius, &mesh->Polygons());
    const dtObstacleAvoidanceParams avoidance = CheapAvoidance(*_detour->getObstacleAvoidanceParams(0));
    _detour->setObstacleAvoidanceParams(0, &avoidance);
  }
  for (NavAgent* agent : _agents) Place(*agent);
}

void Crowd::Add(NavAgent& agent) {
  _agents.push_back(&agent);
  if (_detour && std::ssize(_agents) > _detour->getAgentCount()) {
    SetMesh(_mesh);
  } else {
    Place(agent);
  }
}

void Crowd::Remove(NavAgent& agent) {
  Lift(agent);
  agent._destination.reset();
  agent._velocity = kZero;
  std::erase(_agents, &agent);
}

bool Crowd::Send(NavAgent& agent, Vec3 point) {
  Follow(agent);
  return agent.IsOnMesh() && Lead(agent, point);
}

void Crowd::Update(float seconds) {
  if (!_detour || seconds <= 0) return;
  for (NavAgent* agent : _agents) {
    Follow(*agent);
    if (agent->IsOnMesh()) Steer(*agent, seconds);
  }
  _detour->update(seconds, nullptr);
  for (NavAgent* agent : _agents) {
    if (agent->IsOnMesh()) Walk(*agent, seconds);
  }
}

void Crowd::Place(NavAgent& agent) {
  Object& object = *agent.object;
  const std::optional<MeshPoint> spot = _mesh ? _mesh->Nearest(object.Position(), kSnapDistance) : std::nullopt;
  if (spot) {
    dtCrowdAgentParams params{};
    params.radius = agent.Radius;
    params.height = kAgentHeight;
    params.collisionQueryRange = agent.Radius * kLookAround;
    params.pathOptimizationRange = kShortCutRange;
    agent._slot = _detour->addAgent(&spot->position.x, &params);
    std::copy_n(&agent._velocity.x, 3, _detour->getEditableAgent(agent._slot)->vel);
    object.SetPosition(spot->position);
  } else {
    agent._velocity = kZero;
  }
  agent._position = object.Position();
  if (const auto destination = std::exchange(agent._destination, {}); destination && spot) Lead(agent, *destination);
}

void Crowd::Lift(NavAgent& agent) {
  if (agent.IsOnMesh()) _detour->removeAgent(std::exchange(agent._slot, -1));
}

void Crowd::Follow(NavAgent& agent) {
  constexpr float kRounding = 1e-3f;
  if (Distance(agent.object->Position(), agent._position) < kRounding) return;
  Lift(agent);
  Place(agent);
}

bool Crowd::Lead(NavAgent& agent, Vec3 point) {
  const std::optional<MeshPoint> goal = _mesh->Nearest(point, kProjectionDistance);
  if (!goal) return false;
  // Found here and now: Detour's own queue would answer some frames later.
  dtCrowdAgent& walker = *_detour->getEditableAgent(agent._slot);
  const Route route = _mesh->FindRoute({walker.corridor.getFirstPoly(), glm::make_vec3(walker.npos)}, *goal);
  const int length = std::min(static_cast<int>(route.polygons.size()), kCorridorLength);
  walker.corridor.setCorridor(&route.end.x, route.polygons.data(), length);
  walker.targetState = DT_CROWDAGENT_TARGET_VALID;
  walker.targetRef = route.polygons.back();
  walker.targetReplanTime = 0;
  std::copy_n(&route.end.x, 3, walker.targetPos);
  walker.ncorners = 0;
  agent._destination = goal->position;
  return true;
}

void Crowd::Steer(NavAgent& agent, float seconds) {
  dtCrowdAgent& walker = *_detour->getEditableAgent(agent._slot);
  walker.params.maxAcceleration = agent.Acceleration;
  walker.params.maxSpeed = agent.Speed;
  walker.params.updateFlags = 0;
  if (!agent._destination) return;

  const bool inSight = walker.ncorners <= 1;
  const float left = Length(WithY(glm::make_vec3(walker.targetPos) - glm::make_vec3(walker.npos), 0));
  if (left < kArrived) {
    _detour->resetMoveTarget(agent._slot);
    agent._destination.reset();
    return;
  }
  walker.params.updateFlags = DT_CROWD_OPTIMIZE_VIS;
  if (walker.nneis > 0 && left > walker.params.collisionQueryRange)
    walker.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  if (!inSight) return;

  // Detour slows down over a fixed distance, which overshoots when fast and creeps when slow; this undoes that.
  const float braking = std::min(std::sqrt(2 * kBraking * agent.Acceleration * left), left / seconds);
  walker.params.maxSpeed = std::min(agent.Speed, braking);
  if (walker.ncorners == 1) walker.params.maxSpeed /= std::min(1.f, left / (kSlowDown * walker.params.radius));
}

void Crowd::Walk(NavAgent& agent, float seconds) {
  const dtCrowdAgent& walker = *_detour->getAgent(agent._slot);
  Object& object = *agent.object;
  agent._velocity = glm::make_vec3(walker.vel);
  const Vec3 position = glm::make_vec3(walker.npos);
  if (Distance(position, agent._position) > kStandingSpeed * seconds) {
    object.SetPosition(position);
    agent._position = object.Position();
  }
  const Vec3 heading = WithY(agent._velocity, 0);
  if (agent.AngularSpeed > 0 && Length(heading) > kStandingSpeed) {
    object.SetRotation(RotateTowards(object.Rotation(), LookRotation(heading), agent.AngularSpeed * seconds));
  }
}

}  // namespace engine
