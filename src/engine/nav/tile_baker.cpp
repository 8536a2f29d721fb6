/*
 * Turns floor boxes and blocking shapes into Detour tiles, by way of Recast. The constructor fixes
 * the grid, BakeAll() sets up the mesh and bakes the whole ground, and BakeAround() finds the
 * tiles that a change can affect and bakes just those. Each goes through a Tile, whose steps
 * depend on their order: rasterise the floors, block areas, build polygons, and add them to the
 * mesh once the old tile is gone.
 */
#include "engine/nav/tile_baker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <array>
#include <bit>
#include <memory>
#include <set>
#include <stdexcept>

namespace engine {
namespace {

// With cells of 0.5 a tile is 32 wide, and the climb of 5 height cells lets a walker step up 0.5.
constexpr int kTileCells = 64;
constexpr float kCellHeight = 0.1f;
constexpr int kClimbCells = 5;
constexpr float kSteepestSlope = 45;
/// In cells: how far an outline may stray, the smallest island kept, and the regions small enough to merge.
constexpr float kOutlineError = 1.0f;
constexpr int kSmallestIsland = 8;
constexpr int kMergeArea = 400;
/// A polygon reference has 22 bits for its tile and its place in it.
constexpr int kReferenceBits = 22;
// That leaves 22 - 12 = 10 bits for polygons: at most 4096 tiles of up to 1024 polygons each.
constexpr int kMostTileBits = 12;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Throws on failure; whatever Recast allocated is held by an Owned and so is freed on the way out.
void Check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("The navigation mesh could not be baked.");
}

/// Corner i lies on the positive side of the x, y and z axes where bits 0, 1 and 2 of i are set.
std::array<Vec3, 8> Corners(const Shape& box) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Corner 5 has bits 0 and 2 set, so it lies at +x, -y, +z. The triangles and the footprint in
    // Block() count on this numbering.
    const Vec3 side(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    corners[i] = box.center + box.rotation * (box.halfSize * side);
  }
  return corners;
}

/// Wound so that Recast sees their normals point outwards.
constexpr std::array kBoxTriangles = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 4, 6, 0, 6, 2,
                                      1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};

}  // namespace

/// One tile on its way from shapes to polygons.
struct TileBaker::Tile {
  // Height plays no part, as a tile spans the whole ground from bottom to top. The extra cell
  // leaves room for the half cell by which Block() widens a shape.
  bool Reaches(const Shape& shape) const {
    const Vec3 extents = shape.Extents() + geometry.cellSize;
    const Vec3 low = shape.center - extents;
    const Vec3 high = shape.center + extents;
    return low.x < max.x && high.x > min.x && low.z < max.z && high.z > min.z;
  }

  int HeightCells() const { return CeilToInt(geometry.agentHeight / kCellHeight); }

  void RasterizeFloors() {
    // The border lies on both sides. With a border of 4 cells, that is 64 + 2 * 4 = 72.
    const int cells = kTileCells + 2 * border;
    const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    Check(rcCreateHeightfield(&context, *solid, cells, cells, &min.x, &max.x, geometry.cellSize, kCellHeight));
    for (const Shape& floor : geometry.floors) {
      if (!Reaches(floor)) continue;
      const auto corners = Corners(floor);
      constexpr int kCount = kBoxTriangles.size() / 3;
      std::array<unsigned char, kCount> areas{};
      // Only faces that point up and are no steeper than the limit get an area. The rest stay null
      // and are skipped below, sides and undersides among them.
      rcMarkWalkableTriangles(&context, kSteepestSlope, &corners[0].x, 8, kBoxTriangles.data(), kCount, areas.data());
      for (int i = 0; i < kCount; ++i) {
        if (areas[i] == RC_NULL_AREA) continue;
        const auto corner = [&](int k) { return &corners[kBoxTriangles[3 * i + k]].x; };
        Check(rcRasterizeTriangle(&context, corner(0), corner(1), corner(2), areas[i], *solid, kClimbCells));
      }
    }
    // Takes out floors with too little headroom under another floor. It needs the solid spans, so
    // it runs before they are turned into open space.
    rcFilterWalkableLowHeightSpans(&context, HeightCells(), *solid);
    Check(rcBuildCompactHeightfield(&context, HeightCells(), kClimbCells, *solid, *open));
  }

  /// Recast sees a box as hollow, so a blocker is not rasterised: the ground under it is marked instead.
  void Block(const Shape& shape) {
    if (!Reaches(shape)) return;
    // Only cell centres are tested; half a cell more keeps a thin wall from slipping between them.
    const float slack = geometry.cellSize * 0.5f;
    const Vec3 extents = shape.Extents();
    // Lowered by the walker's height, so that something hanging overhead blocks the ground too. A
    // blocker from 2 to 4 with a height of 3 marks floors from -1 to 3.9, which includes ground at
    // 0.
    const float bottom = shape.center.y - extents.y - geometry.agentHeight;
    const float top = shape.center.y + extents.y - kCellHeight;
    // Within about 8 degrees of vertical, either way up.
    const bool upright = std::abs((shape.rotation * kUp).y) > 0.99f;

    if (shape.kind == Shape::Kind::Round && (upright || shape.halfSize.y == 0)) {
      const Vec3 foot = WithY(shape.center, bottom);
      rcMarkCylinderArea(&context, &foot.x, shape.radius + slack, top - bottom, RC_NULL_AREA, *open);
      return;
    }
    // An upright shape keeps its turn about the vertical. A tilted one is replaced by the box
    // around it along the world's axes, which may block more than the shape covers.
    const auto corners = Corners(upright ? Shape::Box(shape.center, shape.rotation, shape.halfSize + slack)
                                         : Shape::Box(shape.center, kNoRotation, extents + slack));
    // The four bottom corners, taken in order round the edge; 0, 1, 4, 5 would cross over itself.
    const std::array footprint = {corners[0], corners[1], corners[5], corners[4]};
    rcMarkConvexPolyArea(&context, &footprint[0].x, 4, bottom, top, RC_NULL_AREA, *open);
  }

  void BuildPolygons() {
    // Erosion comes after blocking, so the distance is kept from blockers as well as from edges.
    // It is rounded up to whole cells: a radius of 0.6 with cells of 0.5 takes 2.
    Check(rcErodeWalkableArea(&context, CeilToInt(geometry.agentRadius / geometry.cellSize), *open));
    Check(rcBuildDistanceField(&context, *open));
    // The border cells get regions of their own that yield no polygons, so the polygons end at the
    // tile's true edge and can link to its neighbours.
    Check(rcBuildRegions(&context, *open, border, kSmallestIsland, kMergeArea));
    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    Check(rcBuildContours(&context, *open, kOutlineError, 0, *outlines));
    // Without outlines the polygon count stays 0, and AddTo() then leaves the place empty.
    if (outlines->nconts > 0) Check(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons));
  }

  void AddTo(dtNavMesh& mesh, glm::ivec2 place) const {
    if (polygons->npolys == 0) return;
    // Detour's default filter passes only polygons that have some flag set; with 0 no search would
    // find them.
    std::fill_n(polygons->flags, polygons->npolys, 1);
    dtNavMeshCreateParams source{};
    source.verts = polygons->verts;
    source.vertCount = polygons->nverts;
    source.polys = polygons->polys;
    source.polyAreas = polygons->areas;
    source.polyFlags = polygons->flags;
    source.polyCount = polygons->npolys;
    source.nvp = polygons->nvp;
    source.walkableHeight = geometry.agentHeight;
    source.walkableRadius = geometry.agentRadius;
    source.walkableClimb = kClimbCells * kCellHeight;
    source.tileX = place.x;
    source.tileY = place.y;
    rcVcopy(source.bmin, polygons->bmin);
    rcVcopy(source.bmax, polygons->bmax);
    source.cs = geometry.cellSize;
    source.ch = kCellHeight;

    unsigned char* data = nullptr;
    int size = 0;
    Check(dtCreateNavMeshData(&source, &data, &size));
    const bool added = dtStatusSucceed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr));
    // The mesh owns the data only once the tile is added. After a failure it still belongs to this
    // method, and must be freed before Check() throws.
    if (!added) dtFree(data);
    Check(added);
  }

  const NavGeometry& geometry;
  int border;
  /// With the border.
  Vec3 min;
  Vec3 max;
  // False turns off Recast's logging and timers.
  rcContext context{false};
  Owned<rcCompactHeightfield> open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
  Owned<rcPolyMesh> polygons{rcAllocPolyMesh(), rcFreePolyMesh};
};

// Needs at least one floor, from which the bounds start. The border covers the cells that erosion
// eats in from the tile's outer rim, and three more: a radius of 0.5 with cells of 0.5 gives 1 + 3
// = 4.
TileBaker::TileBaker(NavGeometry geometry)
    : _geometry(std::move(geometry)),
      _min(_geometry.floors.front().center),
      _max(_min),
      _tileSize(kTileCells * _geometry.cellSize),
      _borderCells(CeilToInt(_geometry.agentRadius / _geometry.cellSize) + 3) {
  Vec3 largest = kZero;
  float groundHeight = 0;
  for (const Shape& floor : _geometry.floors) {
    const Vec3 extents = floor.Extents();
    _min = glm::min(_min, floor.center - extents);
    _max = glm::max(_max, floor.center + extents);
    // The main floor is the one with the largest footprint; among equals the first wins.
    if (extents.x * extents.z <= largest.x * largest.z) continue;
    largest = extents;
    groundHeight = floor.center.y + extents.y;
  }
  // Recast rounds heights up to its grid. With a grid line just above the main floor, nobody hovers over that.
  constexpr float kHair = 0.001f;
  // The added 1 keeps the bottom below the lowest floor despite the hair. With ground at 0 and a
  // lowest point of -0.25, ceil(2.5 + 1) = 4 gives -0.399, so the fourth line above lies at 0.001.
  _min.y = groundHeight + kHair - kCellHeight * std::ceil((groundHeight - _min.y) / kCellHeight + 1);
  _max.y += _geometry.agentHeight;
  _tileCount = glm::ceil(Vec2(_max.x - _min.x, _max.z - _min.z) / _tileSize);
}

void TileBaker::BakeAll(dtNavMesh& mesh, const std::vector<Shape>& obstacles) const {
  // Rounded up to a power of two, so that the trailing zeros count the bits: 3 by 5 tiles become
  // 16, which takes 4.
  const unsigned tiles = std::bit_ceil(static_cast<unsigned>(_tileCount.x * _tileCount.y));
  if (std::countr_zero(tiles) > kMostTileBits) throw std::runtime_error("The ground is too large to be navigated.");
  dtNavMeshParams grid{};
  rcVcopy(grid.orig, &_min.x);
  grid.tileWidth = grid.tileHeight = _tileSize;
  grid.maxTiles = static_cast<int>(tiles);
  grid.maxPolys = 1 << (kReferenceBits - kMostTileBits);
  Check(dtStatusSucceed(mesh.init(&grid)));
  // A box as large as the ground counts as the change, so every tile is baked.
  BakeAround({Shape::Box((_min + _max) * 0.5f, kNoRotation, (_max - _min) * 0.5f)}, mesh, obstacles);
}

void TileBaker::BakeAround(const std::vector<Shape>& changed, dtNavMesh& mesh,
                           const std::vector<Shape>& obstacles) const {
  const auto tileAt = [&](Vec3 point) {
    return glm::ivec2(glm::floor(Vec2(point.x - _min.x, point.z - _min.z) / _tileSize));
  };
  // A set, so that a tile touched by several changes is baked only once.
  std::set<std::pair<int, int>> tiles;
  for (const Shape& shape : changed) {
    // A tile also reads its border, so a change just beyond its edge matters to it. With tiles of
    // 32 and a border of 2, a shape that ends at 31 reaches 33 and rebakes the next tile too.
    const Vec3 reach = shape.Extents() + static_cast<float>(_borderCells) * _geometry.cellSize;
    const glm::ivec2 first = glm::max(tileAt(shape.center - reach), 0);
    // A change wholly outside the grid leaves last below first, and nothing is baked.
    const glm::ivec2 last = glm::min(tileAt(shape.center + reach), _tileCount - 1);
    for (int z = first.y; z <= last.y; ++z) {
      for (int x = first.x; x <= last.x; ++x) tiles.emplace(x, z);
    }
  }
  for (const auto& [x, z] : tiles) BakeTile({x, z}, mesh, obstacles);
}

void TileBaker::BakeTile(glm::ivec2 place, dtNavMesh& mesh, const std::vector<Shape>& obstacles) const {
  const Vec3 corner = _min + Vec3(place.x, 0, place.y) * _tileSize;
  const Vec3 border = Vec3(1, 0, 1) * (static_cast<float>(_borderCells) * _geometry.cellSize);
  // Adding the tile size raises y as well, so WithY puts the top back to that of the whole ground.
  Tile tile{_geometry, _borderCells, corner - border, WithY(corner + _tileSize, _max.y) + border};
  tile.RasterizeFloors();
  for (const Shape& blocker : _geometry.blockers) tile.Block(blocker);
  for (const Shape& obstacle : obstacles) tile.Block(obstacle);
  tile.BuildPolygons();
  // Detour refuses a tile where one already stands, so the old one goes first; on the first bake
  // there is none, and the call does nothing. Removing it only now keeps it in place if a step
  // above throws.
  mesh.removeTile(mesh.getTileRefAt(place.x, place.y, 0), nullptr, nullptr);
  tile.AddTo(mesh, place);
}

}  // namespace engine
