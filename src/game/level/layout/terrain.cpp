/*
 * Turns a level's plan into ground meshes and randomly strewn scenery. Describe reads the plan
 * into the map, the shared material and the scatter sets, and it has to run before OnAwake, which
 * dereferences the map. OnAwake lends the material to the dressed objects, builds the ground, then
 * walks the cells and strews the sets that their symbols name. One random generator passes through
 * the whole walk, so the order of cells, sets and draws decides where things stand.
 */
#include "game/level/layout/terrain.h"

#include "engine/render/mesh_renderer.h"
#include "game/level/layout/ground_mesh.h"

namespace game {

namespace {

/// How far from its cell's centre a model may stand, in cells.
constexpr float kSpread = 0.4f;
/// Cells across one drift.
constexpr float kDriftSize = 3;
// The number of a set's items is added to it, so sets of equal length share one drift pattern.
constexpr int kDriftChannel = 3000;
/// Each copy is up to this much darker than its model.
constexpr float kShadeRange = 0.14f;
/// The share of the scenery that is left at the far rim of the surroundings.
constexpr float kFarDensity = 0.45f;

// Takes the weights off a random draw until it falls below zero. With weights 1 and 3 and a draw
// of 2.5, the first leaves 1.5 and the second -0.5, so the second is picked.
const ScatterSet::Item& PickItem(const ScatterSet& set, RandomGenerator& random) {
  float total = 0;
  for (const auto& item : set.items) total += item.weight;
  float pick = random.Range(0.f, total);
  for (const auto& item : set.items) {
    if ((pick -= item.weight) < 0) return item;
  }
  // Reached when a draw at the very top, or rounding, leaves nothing below zero. It needs a
  // non-empty list, hence the check in ScatterSet::Describe.
  return set.items.back();
}

}  // namespace

REGISTER_COMPONENT(Terrain);

void ScatterSet::Item::Describe(Fields& fields) {
  fields.Require("model", model);
  fields("weight", weight);
  fields("scale", scale);
  fields("yaw", yaw);
}

void ScatterSet::Describe(Fields& fields) {
  fields.Require("items", items);
  fields("perCell", perCell);
  fields("clump", clump);
  fields("reach", reach);
  fields("shadow", shadow);
  if (items.empty()) fields.Source().Fail("expected at least one item");
}

void Terrain::Describe(Fields& fields) {
  Data plan;
  fields.Require("Plan", plan);
  fields("Dressed", _dressed);
  _map.emplace(plan);
  _material = plan["material"].Or(Material());
  _scatter = plan["scatter"].As<decltype(_scatter)>();
}

void Terrain::OnAwake() {
  Dress();
  const GroundMesh ground(*_map);
  // The object has to carry a MeshRenderer of its own for this.
  object->Get<MeshRenderer>()->mesh = Mesh(ground.BuildHorizon());
  for (GroundMesh::Chunk& chunk : ground.BuildChunks()) {
    AddGround(std::move(chunk.plain), false);
    AddGround(std::move(chunk.raised), true);
  }

  // A generator of its own: a level looks the same at every play.
  RandomGenerator random(static_cast<std::uint64_t>(_map->Seed()));
  for (int y = -LevelMap::kMargin; y < _map->Size().y + LevelMap::kMargin; ++y) {
    for (int x = -LevelMap::kMargin; x < _map->Size().x + LevelMap::kMargin; ++x) {
      // A symbol that names a set missing from the plan makes at() throw.
      for (const std::string& set : _map->SymbolAt({x, y}).scatter) Scatter(_scatter.at(set), {x, y}, ground, random);
    }
  }
}

void Terrain::Dress() const {
  for (const Ref<Object>& group : _dressed) {
    for (const Ref<MeshRenderer>& renderer : group->GetAllInChildren<MeshRenderer>(Inactive::Include)) {
      if (!renderer->material) renderer->material = _material;
    }
  }
}

void Terrain::AddGround(Geometry geometry, bool castsShadow) const {
  // A chunk without raised parts gets no second object.
  if (geometry.triangles.empty()) return;
  const Ref<MeshRenderer> renderer = Object::Create("Chunk", object)->Add<MeshRenderer>();
  renderer->mesh = Mesh(std::move(geometry));
  renderer->castsShadow = castsShadow;
}

void Terrain::Scatter(const ScatterSet& set, Cell cell, const GroundMesh& ground, RandomGenerator& random) const {
  const auto outside = static_cast<float>(_map->DistanceOutside(cell));
  // With a reach of 4, a cell 2 beyond the edge keeps half its scenery.
  const float thinning = set.reach > 0 ? Lerp(1, 0, outside / static_cast<float>(set.reach))
                                       : Lerp(1, kFarDensity, outside / LevelMap::kMargin);
  const int channel = kDriftChannel + static_cast<int>(set.items.size());
  // Noise of 0.5 gives a drift of 0, 0.675 gives 1.5 and 0.85 gives 3.
  const float drift = 3 * InverseLerp(0.5f, 0.85f, _map->Noise(Vec2(cell) / kDriftSize, channel));
  // The random share added before rounding down keeps the average: 2.3 becomes 2 in about seven
  // cells of ten and 3 in the others.
  const int count = FloorToInt(set.perCell * thinning * Lerp(1, drift, set.clump) + random.Value());

  for (int i = 0; i < count; ++i) {
    const Vec2 point =
        _map->ToLevel(Vec2(cell) + Vec2{random.Range(-kSpread, kSpread), random.Range(-kSpread, kSpread)});
    const GroundMesh::Footing footing = ground.FootingAt(point);
    // A steep spot is dropped, not drawn again, so slopes end up with fewer copies than count.
    if (footing.steep) continue;
    const ScatterSet::Item& item = PickItem(set, random);
    const Ref<Object> copy = Object::Create("Scenery", object);
    copy->SetLocalPosition({point.x, footing.height, point.y});
    copy->SetLocalEuler({0, random.Range(item.yaw.x, item.yaw.y), 0});
    copy->SetLocalScale(Vec3(random.Range(item.scale.x, item.scale.y)));
    const Ref<MeshRenderer> renderer = copy->Add<MeshRenderer>();
    const float shade = 1 - kShadeRange * random.Value();
    renderer->mesh = item.model;
    renderer->material = _material;
    renderer->color = {shade, shade, shade};
    renderer->castsShadow = set.shadow;
  }
}

}  // namespace game
