#include "drive/bot/legs.h"

#include "engine/render/camera.h"
#include "game/level/cameras/level_camera.h"

namespace drive::bot {

namespace {

/// How long an order is trusted before the way is looked at again.
constexpr double kOrderSeconds = 2;
/// Metres: out of a grenade's reach.
constexpr float kFlight = 17;

}  // namespace

std::optional<Vec3> Legs::Destination() const { return _survey.captain->object->Get<NavAgent>()->Destination(); }

void Legs::WalkTo(Vec3 place, float radius) {
  constexpr float kSameHeading = 3;
  constexpr float kNearlyThere = 5;
  place = WithY(place, _survey.Here().y);
  if (FlatDistance(place, _survey.Here()) < radius) return;

  // An order that still holds is left alone: each touch also restarts a task that the squad is standing in.
  const auto destination = Destination();
  if (destination && FlatDistance(place, _heading) < kSameHeading && Time::Now() - _orderedAt < kOrderSeconds) {
    const bool isLastLeg = FlatDistance(*destination, place) < kSameHeading;
    if (isLastLeg || FlatDistance(*destination, _survey.Here()) > kNearlyThere) return;
  }

  const NavPath way = FindSafeWay(_survey.Here(), place, _survey.mines);
  if (way.corners.empty() || !StepAlong(way)) return;
  _heading = place;
  _orderedAt = Time::Now();
}

/// Taps the farthest point of the way that can be tapped, and that is reached no nearer to a mine than the way goes.
bool Legs::StepAlong(const NavPath& way) {
  constexpr float kSlack = 0.75f;
  const float clearance = std::min(kSquadClearance, Clearance(way, _survey.mines)) - kSlack;
  for (const float stride : {22.f, 18.f, 14.f, 11.f, 8.f, 6.f, 4.f, 2.5f}) {
    if (TapNear(PointAlong(way, stride), clearance)) return true;
  }
  return false;
}

/// A trooper or an enemy may hide the very point.
bool Legs::TapNear(Vec3 point, float mineClearance) {
  constexpr int kBearings = 6;
  const auto tap = [&](Vec3 place) {
    return Clearance(Nav::FindPath(_survey.Here(), place), _survey.mines) >= mineClearance &&
           _hands.TapGround(place, _survey.Here());
  };
  if (tap(point)) return true;
  for (const float miss : {1.2f, 2.4f}) {
    for (int i = 0; i < kBearings; ++i) {
      if (tap(point + RingDirection(i, kBearings) * miss)) return true;
    }
  }
  return false;
}

bool Legs::RunFrom(const std::vector<Vec3>& dangers) {
  constexpr int kBearings = 12;
  const auto destination = Destination();
  if (destination && DistanceToNearest(dangers, *destination) > kFlight) return true;

  std::vector<std::pair<float, Vec3>> refuges;
  for (int i = 0; i < kBearings; ++i) {
    const Vec3 place = _survey.Here() + RingDirection(i, kBearings) * kFlight;
    const NavPath way = Nav::FindPath(_survey.Here(), place);
    if (way.status != PathStatus::Complete || Clearance(way, _survey.mines) < kSquadClearance / 2) continue;
    const Vec3 reached = PointAlong(way, kFlight);
    refuges.emplace_back(DistanceToNearest(dangers, reached), reached);
  }
  std::ranges::stable_sort(refuges, std::greater(), &std::pair<float, Vec3>::first);
  return std::ranges::any_of(refuges,
                             [this](const auto& refuge) { return _hands.TapGround(refuge.second, _survey.Here()); });
}

void Legs::Halt() {
  constexpr float kStoppingDistance = 3.5f;
  constexpr float kBehind = 1.5f;
  const auto destination = Destination();
  if (!destination || FlatDistance(*destination, _survey.Here()) < kStoppingDistance) return;

  // A tap to one side would also turn the camera that way.
  const Vec3 behind = _survey.Here() - LevelCamera::main()->object->Parent()->Forward() * kBehind;
  TapNear(behind, 0);
}

}  // namespace drive::bot
