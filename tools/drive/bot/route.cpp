/*
 * Plans walks over the nav mesh and measures them. FindWay snaps the goal to the mesh and asks for
 * a path, and the distance and mine queries build on its result. Where that path passes too near a
 * mine, FindSafeWay swaps its corners for those of an A* search on a grid that grows as it is
 * explored, where ground near mines costs more per metre.
 */
#include "drive/bot/route.h"

#include <map>
#include <queue>

#include "drive/bot/survey.h"

namespace drive::bot {

namespace {

constexpr float kSearchRadius = 20;
/// Nobody sets a mine off from farther away than this.
constexpr float kTriggerDistance = 3;
constexpr float kCostBesideMine = 30;
// A price and not a ban, so a squad that already stands beside a mine can still find a way out.
constexpr float kCostOnMine = 1000;

/// Searches a grid of one metre, which is too fine for a step to cross a fence. Cell (0, 0) is the start.
class MinefieldSearch {
 public:
  MinefieldSearch(Vec3 from, Vec3 to, const std::vector<Vec3>& mines) : _from(from), _to(to), _mines(mines) {}

  /// No corners when it finds nothing.
  std::vector<Vec3> Run() {
    constexpr std::size_t kMostCells = 60'000;
    constexpr float kArrived = 1.5f;
    _nodes[{0, 0}] = {.point = _from, .cost = 0};
    _open.push({0, {0, 0}});
    while (!_open.empty() && _nodes.size() < kMostCells) {
      const Cell cell = _open.top().second;
      _open.pop();
      Node& node = _nodes[cell];
      // A cell is queued again whenever a cheaper way to it turns up. The cheapest entry is popped
      // first, and the stale ones are dropped here.
      if (std::exchange(node.closed, true)) continue;
      if (FlatDistance(*node.point, _to) < kArrived) return Trace(cell);
      for (const int dx : {-1, 0, 1}) {
        for (const int dz : {-1, 0, 1}) Relax(cell, {cell.first + dx, cell.second + dz});
      }
    }
    return {};
  }

 private:
  using Cell = std::pair<int, int>;

  struct Node {
    /// Nothing where one cannot stand.
    std::optional<Vec3> point;
    float cost = std::numeric_limits<float>::max();
    Cell previous{0, 0};
    bool closed = false;
  };

  float CostPerMetre(Vec3 point) const {
    const float distance = DistanceToNearest(_mines, point);
    if (distance < kTriggerDistance) return kCostOnMine;
    // Falls with the square of the distance: at 3 m a metre costs 31, at 6.5 m it costs 1 + 30 *
    // 0.25 = 8.5, and at 10 m it costs 1.
    const float nearness = 1 - InverseLerp(kTriggerDistance, kSquadClearance + 1, distance);
    return 1 + kCostBesideMine * nearness * nearness;
  }

  void Relax(Cell from, Cell to) {
    constexpr float kOnTheMesh = 0.05f;
    const Node& origin = _nodes[from];
    // Growing a std::map leaves references valid, so `origin` survives this insertion. Cells where
    // one cannot stand are stored too, which saves asking the mesh about them again.
    const auto [entry, isNew] = _nodes.try_emplace(to);
    Node& node = entry->second;
    if (isNew) {
      const Vec3 centre = WithY(_from + Vec3(to.first, 0, to.second), origin.point->y);
      const auto ground = Nav::NearestPoint(centre, 1);
      if (ground && FlatDistance(*ground, centre) < kOnTheMesh) node.point = ground;
    }
    // The loop in Run also offers each cell to itself; that step ends here, because the cell is
    // already closed.
    if (!node.point || node.closed) return;
    const float cost = origin.cost + FlatDistance(*origin.point, *node.point) * CostPerMetre(*node.point);
    if (cost >= node.cost) return;
    node.cost = cost;
    node.previous = from;
    // No metre costs less than 1, so the straight distance does not overrate what is left to pay.
    _open.push({cost + FlatDistance(*node.point, _to), to});
  }

  std::vector<Vec3> Trace(Cell cell) {
    std::vector<Vec3> corners{_to};
    for (; cell != Cell{0, 0}; cell = _nodes[cell].previous) corners.push_back(*_nodes[cell].point);
    corners.push_back(_from);
    return {corners.rbegin(), corners.rend()};
  }

  using Entry = std::pair<float, Cell>;

  Vec3 _from;
  Vec3 _to;
  const std::vector<Vec3>& _mines;
  std::map<Cell, Node> _nodes;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> _open;
};

}  // namespace

NavPath FindWay(Vec3 from, Vec3 to) {
  const auto goal = Nav::NearestPoint(to, kSearchRadius);
  return goal ? Nav::FindPath(from, *goal) : NavPath();
}

std::optional<float> WalkingDistance(Vec3 from, Vec3 to, float tolerance) {
  const NavPath way = FindWay(from, to);
  if (way.corners.empty() || FlatDistance(way.corners.back(), to) > tolerance) return std::nullopt;
  return way.Length();
}

NavPath FindSafeWay(Vec3 from, Vec3 to, const std::vector<Vec3>& mines) {
  NavPath way = FindWay(from, to);
  if (Clearance(way, mines) >= kSquadClearance) return way;
  // Clearance stays at its maximum for a path without a leg, so here there are at least two
  // corners and back() is valid. The detour aims at where the plain path ends, not at `to`, which
  // may be out of reach.
  if (auto detour = MinefieldSearch(from, way.corners.back(), mines).Run(); !detour.empty()) way.corners = detour;
  return way;
}

// Needs at least one corner. With legs of 4 m and 6 m, a distance of 7 gives the point 3 m into
// the second leg.
Vec3 PointAlong(const NavPath& path, float distance) {
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const float leg = Distance(path.corners[i - 1], path.corners[i]);
    if (distance < leg) return MoveTowards(path.corners[i - 1], path.corners[i], distance);
    distance -= leg;
  }
  return path.corners.back();
}

float Clearance(const NavPath& path, const std::vector<Vec3>& points) {
  float least = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const Vec3 start = path.corners[i - 1];
    const Vec3 leg = path.corners[i] - start;
    for (const Vec3 point : points) {
      // The clamp keeps the nearest point on the leg: for a leg from (0, 0) to (10, 0) and a point
      // at (13, 4), 13 becomes 10 and the distance is 5.
      const float along = std::clamp(Dot(point - start, Normalized(leg)), 0.f, Length(leg));
      least = std::min(least, FlatDistance(start + Normalized(leg) * along, point));
    }
  }
  return least;
}

}  // namespace drive::bot
