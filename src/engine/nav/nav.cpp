/*
 * Keeps one mesh, its obstacles and its crowd for a run, which components and path queries reach
 * through PerRun<Navigation>(). A surface gathers the scene's colliders and bakes them, while
 * obstacles only note their shapes as changes. Whoever next asks for the mesh, be it the Agents
 * phase, a query or a new destination, first has those changes baked in, and the crowd is then
 * placed on it again.
 */
#include "engine/nav/nav.h"

#include "engine/assets/fields.h"
#include "engine/engine.h"
#include "engine/nav/crowd.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

/// How far from the mesh the ends of a path may lie.
constexpr float kPathEndReach = 2;

/// The run's mesh, with what stands and walks on it.
class Navigation {
 public:
  Navigation() {
    // Mesh() comes before the crowd's update, so that agents step over ground that already has the
    // noted obstacle changes.
    Engine::Current().At(Phase::Agents, [this] {
      Mesh();
      crowd.Update(Time::Delta());
    });
  }

  /// Null without a surface. Obstacles that came or went are baked in here, and so at most once a frame.
  NavMesh* Mesh() {
    if (_mesh && !_changes.empty()) {
      _mesh->Rebake(_changes, ObstacleShapes());
      // The pointer is the same, but rebaking a tile invalidates the polygon references that the
      // crowd held into it, so the agents are placed anew.
      crowd.SetMesh(_mesh.get());
    }
    // Cleared even without a mesh: a later Bake() starts from all standing obstacles and needs no
    // list of changes.
    _changes.clear();
    return _mesh.get();
  }

  void Bake(const NavSurface& surface, NavGeometry geometry) {
    auto mesh = std::make_unique<NavMesh>(std::move(geometry), ObstacleShapes());
    // The crowd moves over before the assignment below destroys the old mesh. Should baking throw,
    // neither is reached and the old mesh stays in use.
    crowd.SetMesh(mesh.get());
    _mesh = std::move(mesh);
    _surface = &surface;
    _changes.clear();
  }

  void Drop(const NavSurface& surface) {
    // An older surface, destroyed late, must not take down the mesh of the newer one that replaced
    // it.
    if (_surface != &surface) return;
    crowd.SetMesh(nullptr);
    _mesh.reset();
    _surface = nullptr;
  }

  void AddObstacle(const NavObstacle& obstacle, const Shape& shape) {
    // The shape is stored as it was when enabled, so that removal rebakes the place that was cut,
    // even if the object has moved since.
    _obstacles.emplace_back(&obstacle, shape);
    _changes.push_back(shape);
  }

  void RemoveObstacle(const NavObstacle& obstacle) {
    const auto found = std::ranges::find(_obstacles, &obstacle, &Obstacle::first);
    if (found == _obstacles.end()) return;
    _changes.push_back(found->second);
    _obstacles.erase(found);
  }

  Crowd crowd;

 private:
  using Obstacle = std::pair<const NavObstacle*, Shape>;

  std::vector<Shape> ObstacleShapes() const {
    std::vector<Shape> shapes;
    for (const Obstacle& obstacle : _obstacles) shapes.push_back(obstacle.second);
    return shapes;
  }

  const NavSurface* _surface = nullptr;
  std::unique_ptr<NavMesh> _mesh;
  std::vector<Obstacle> _obstacles;
  std::vector<Shape> _changes;
};

bool IsScenery(const Collider& collider) {
  const Object& object = *collider.object;
  return collider.IsEnabled() && !collider.IsTrigger() && !object.Get<Rigidbody>() && !object.Get<NavAgent>() &&
         !object.Get<NavObstacle>();
}

}  // namespace

REGISTER_COMPONENT(NavSurface);
REGISTER_COMPONENT(NavObstacle);
REGISTER_COMPONENT(NavAgent);

float NavPath::Length() const {
  float length = 0;
  // Starting at 1 makes a path of no corners, or of one, 0 long. Corners (0,0,0), (3,0,4) and
  // (3,0,6) give 5 + 2 = 7.
  for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
  return length;
}

std::optional<Vec3> Nav::NearestPoint(Vec3 point, float distance) {
  const NavMesh* mesh = PerRun<Navigation>().Mesh();
  const std::optional<MeshPoint> found = mesh ? mesh->Nearest(point, distance) : std::nullopt;
  return found ? std::optional(found->position) : std::nullopt;
}

NavPath Nav::FindPath(Vec3 from, Vec3 to) {
  const NavMesh* mesh = PerRun<Navigation>().Mesh();
  if (!mesh) return {};
  const std::optional<MeshPoint> start = mesh->Nearest(from, kPathEndReach);
  const std::optional<MeshPoint> goal = mesh->Nearest(to, kPathEndReach);
  if (!start || !goal) return {};
  const Route route = mesh->FindRoute(*start, *goal);
  return {route.complete ? PathStatus::Complete : PathStatus::Partial, mesh->Corners(start->position, route)};
}

void NavSurface::Describe(Fields& fields) {
  fields.Require("Walkable", Walkable);
  fields("Blocking", Blocking);
  fields("AgentRadius", AgentRadius);
  fields("AgentHeight", AgentHeight);
  fields("CellSize", CellSize);
  if (CellSize <= 0) fields.Source()["CellSize"].Expected("a number above 0");
}

void NavSurface::OnAwake() {
  NavGeometry geometry{{}, {}, AgentRadius, AgentHeight, CellSize};
  for (const Ref<Object>& root : object->GetScene()->Roots()) {
    if (!root->IsActiveSelf()) continue;
    for (const Ref<Collider>& collider : root->GetAllInChildren<Collider>()) {
      if (!IsScenery(*collider)) continue;
      const Shape shape = collider->WorldShape();
      const int layer = collider->object->Layer();
      // A box on both kinds of layer goes into both lists. Its top can still be walked on, because
      // blocking stops one height cell below it.
      if (Walkable.Has(layer) && shape.kind == Shape::Kind::Box) geometry.floors.push_back(shape);
      if (Blocking.Has(layer)) geometry.blockers.push_back(shape);
    }
  }
  // The baker starts its bounds from the first floor, so it must never get an empty list.
  if (geometry.floors.empty()) throw ContentError(object->Path() + ": no box collider lies on a walkable layer");
  PerRun<Navigation>().Bake(*this, std::move(geometry));
}

void NavSurface::OnDestroy() { PerRun<Navigation>().Drop(*this); }

void NavObstacle::Describe(Fields& fields) {
  fields("Center", Center);
  fields("Size", Size);
}

void NavObstacle::OnEnable() {
  // A mirrored object has a negative scale; abs keeps the half size positive. Size 1 at scale -2
  // gives 1.
  const Vec3 halfSize = glm::abs(Size * object->Scale()) * 0.5f;
  PerRun<Navigation>().AddObstacle(*this, Shape::Box(object->ToWorld(Center), object->Rotation(), halfSize));
}

void NavObstacle::OnDisable() { PerRun<Navigation>().RemoveObstacle(*this); }

void NavAgent::Describe(Fields& fields) {
  fields("Speed", Speed);
  fields("Acceleration", Acceleration);
  fields("AngularSpeed", AngularSpeed);
  fields("Radius", Radius);
}

void NavAgent::OnEnable() { PerRun<Navigation>().crowd.Add(*this); }

void NavAgent::OnDisable() { PerRun<Navigation>().crowd.Remove(*this); }

bool NavAgent::SetDestination(Vec3 point) {
  if (!IsLive()) return false;
  Navigation& navigation = PerRun<Navigation>();
  // Mesh() goes first, since rebaking places the agents again and may change whether this one is
  // on the mesh.
  return navigation.Mesh() && navigation.crowd.Send(*this, point);
}

}  // namespace engine
