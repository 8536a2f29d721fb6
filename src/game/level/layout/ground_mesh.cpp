#include "game/level/layout/ground_mesh.h"

#include <array>

namespace game {

namespace {

/// Steps of the lattice along one cell, and along one chunk.
constexpr int kStepsPerCell = 2;
constexpr int kStepsPerChunk = 12;
/// How far a corner strays from its place, in steps.
constexpr float kStray = 0.28f;
/// Each facet is this much lighter or darker, at most.
constexpr float kPlainShimmer = 0.008f;
constexpr float kRaisedShimmer = 0.05f;
/// The weights between which raised ground climbs to its height.
constexpr float kFootWeight = 0.54f;
constexpr float kCrestWeight = 0.82f;
/// The upward part of a face's normal, below which it is bare rock.
constexpr float kSteep = 0.78f;
/// Metres across the features of an outline's fraying, and of the swell of high ground.
constexpr float kFraySize = 5;
constexpr float kSwellSize = 11;
constexpr float kHorizon = 900;

enum Channel { kStrayX = 2000, kStrayZ, kShimmer, kSwell = kShimmer + 2, kFirstGround };

/// The shares of the three cells around a point that is `offset` from the middle one's centre.
Vec3 RoundedShares(float offset) {
  return {0.5f * (0.5f - offset) * (0.5f - offset), 0.75f - offset * offset, 0.5f * (0.5f + offset) * (0.5f + offset)};
}

Vec3 SquareShares(float offset) { return {std::max(-offset, 0.f), 1 - std::abs(offset), std::max(offset, 0.f)}; }

Vec2 LatticeToCell(Vec2 corner) { return corner / float{kStepsPerCell} - (LevelMap::kMargin + 0.5f); }

/// A convex part of a triangle. Its points are barycentric.
struct Polygon {
  std::array<Vec3, 16> points;
  std::size_t count = 0;

  void Add(Vec3 point) {
    if (count < points.size()) points[count++] = point;
  }

  /// Takes away, and gives back, the part where the value that runs between `values` is at least `threshold`.
  Polygon CutAbove(Vec3 values, float threshold) {
    Polygon above, below;
    for (std::size_t i = 0; i < count; ++i) {
      const Vec3 from = points[i], to = points[(i + 1) % count];
      const float start = Dot(from, values) - threshold, end = Dot(to, values) - threshold;
      (start >= 0 ? above : below).Add(from);
      if ((start >= 0) == (end >= 0)) continue;
      const Vec3 crossing = Lerp(from, to, start / (start - end));
      above.Add(crossing);
      below.Add(crossing);
    }
    *this = below;
    return above;
  }
};

/// The half-clear edges of higher coats that lie over a part.
struct Veil {
  Vec3 light = kZero;
  float clarity = 1;

  Color Over(Color color) const {
    const Vec3 seen = light + Vec3(color.r, color.g, color.b) * clarity;
    return {seen.x, seen.y, seen.z};
  }
  Veil With(Color color) const { return {light + Vec3(color.r, color.g, color.b) * (clarity / 2), clarity / 2}; }
};

}  // namespace

/// One triangle of the lattice, on its way into a chunk.
class GroundMesh::Facet {
 public:
  Facet(const GroundMesh& ground, std::array<std::size_t, 3> corners, Chunk& chunk, float chance)
      : _ground(ground),
        _corners(corners),
        _shape(ground._positions[corners[0]], ground._positions[corners[1]], ground._positions[corners[2]]),
        _isRaised(_shape[0].y != 0 || _shape[1].y != 0 || _shape[2].y != 0),
        _geometry(_isRaised ? chunk.raised : chunk.plain),
        _shade(1 + (2 * chance - 1) * (_isRaised ? kRaisedShimmer : kPlainShimmer)) {}

  void Add() {
    const Polygon whole{{kRight, kUp, kForward}, 3};
    if (_isRaised && Normalized(Cross(_shape[1] - _shape[0], _shape[2] - _shape[0])).y < kSteep) {
      Fill(whole, SideColor());
    } else {
      Paint(whole, _ground._layers.size() - 1, {});
    }
  }

 private:
  Vec3 Weights(std::size_t ground) const {
    return {_ground.Weight(_corners[0], ground), _ground.Weight(_corners[1], ground),
            _ground.Weight(_corners[2], ground)};
  }

  Color SideColor() const {
    const auto& kinds = _ground._map.Grounds();
    std::size_t highest = 0;
    const auto rise = [&](std::size_t ground) { return std::abs(kinds[ground].height) * Dot(Weights(ground), kOne); };
    for (std::size_t ground = 1; ground < kinds.size(); ++ground) {
      if (rise(ground) > rise(highest)) highest = ground;
    }
    return kinds[highest].side;
  }

  /// Each layer from `top` down takes its share of the part; the bottom one takes what is left.
  void Paint(Polygon part, std::size_t top, Veil veil) {
    for (std::size_t layer = top; layer > 0 && part.count > 0; --layer) {
      const auto& [ground, coat] = _ground._layers[layer];
      const Vec3 weights = Weights(ground);
      if (std::max({weights.x, weights.y, weights.z}) < coat.from - coat.soft / 2) continue;
      Fill(part.CutAbove(weights, coat.from + coat.soft / 2), veil.Over(coat.color));
      if (coat.soft > 0) Paint(part.CutAbove(weights, coat.from - coat.soft / 2), layer - 1, veil.With(coat.color));
    }
    Fill(part, veil.Over(_ground._layers[0].coat.color));
  }

  void Fill(const Polygon& part, Color color) {
    for (std::size_t i = 2; i < part.count; ++i) {
      _geometry.Add(_shape * part.points[0], _shape * part.points[i - 1], _shape * part.points[i], {.color = color},
                    _shade);
    }
  }

  const GroundMesh& _ground;
  const std::array<std::size_t, 3> _corners;
  /// Its columns are the corners.
  const glm::mat3 _shape;
  const bool _isRaised;
  Geometry& _geometry;
  const float _shade;
};

GroundMesh::GroundMesh(const LevelMap& map)
    : _map(map),
      _groundCount(map.Grounds().size()),
      _corners((map.Size() + 2 * LevelMap::kMargin) * kStepsPerCell + 1),
      _positions(static_cast<std::size_t>(_corners.x * _corners.y)),
      _weights(_positions.size() * _groundCount) {
  for (std::size_t ground = 0; ground < _groundCount; ++ground) {
    for (const Coat& coat : map.Grounds()[ground].coats) _layers.push_back({ground, coat});
  }
  for (int y = 0; y < _corners.y; ++y) {
    for (int x = 0; x < _corners.x; ++x) PlaceCorner({x, y});
  }
}

void GroundMesh::PlaceCorner(Cell corner) {
  // The rim stays straight and level, to meet the horizon's frame.
  const Cell toRim = glm::min(corner, _corners - 1 - corner);
  const float inland = Clamp01(static_cast<float>(std::min(toRim.x, toRim.y)) / 4);
  const Vec2 stray = (Vec2(_map.Hash(corner, kStrayX), _map.Hash(corner, kStrayZ)) * 2.f - 1.f) * kStray * inland;
  const Vec2 cell = LatticeToCell(Vec2(corner) + stray);
  const Vec2 point = _map.ToLevel(cell);

  float* weights = &_weights[Index(corner) * _groundCount];
  Weigh(cell, weights);
  float height = 0;
  for (std::size_t ground = 0; ground < _groundCount; ++ground) {
    const GroundKind& kind = _map.Grounds()[ground];
    const auto noise = [&](float size) { return _map.Noise(point / size, kFirstGround + static_cast<int>(ground)); };
    float& weight = weights[ground];
    if (kind.patches > 0) weight = Lerp(noise(kind.patches), noise(kind.patches / 3), 0.3f);
    if (weight == 0) continue;
    weight += (2 * noise(kFraySize) - 1) * kind.rough * Clamp01(4 * weight);
    height += kind.height * InverseLerp(kFootWeight, kCrestWeight, weight);
  }
  if (height != 0 && TouchesLowGround(cell)) height = 0;
  if (height != 0) height *= inland * Lerp(0.65f, 1.35f, _map.Noise(point / kSwellSize, kSwell));
  _positions[Index(corner)] = {point.x, height, point.y};
}

bool GroundMesh::TouchesLowGround(Vec2 cell) const {
  constexpr float kReach = 0.15f;
  for (const Vec2 side : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
    if (_map.Grounds()[_map.GroundAt(Cell(glm::round(cell + side * kReach)))].height == 0) return true;
  }
  return false;
}

void GroundMesh::Weigh(Vec2 cell, float* weights) const {
  const Cell middle(glm::round(cell));
  const Vec2 offset = cell - Vec2(middle);
  const Vec3 rounded[] = {RoundedShares(offset.x), RoundedShares(offset.y)};
  const Vec3 square[] = {SquareShares(offset.x), SquareShares(offset.y)};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const int ground = _map.GroundAt(middle + Cell(x - 1, y - 1));
      const Vec3* shares = _map.Grounds()[ground].square ? square : rounded;
      weights[ground] += shares[0][x] * shares[1][y];
    }
  }
}

std::vector<GroundMesh::Chunk> GroundMesh::BuildChunks() const {
  const Cell steps = _corners - 1;
  const Cell count = (steps + kStepsPerChunk - 1) / kStepsPerChunk;
  std::vector<Chunk> chunks(static_cast<std::size_t>(count.x * count.y));
  for (int y = 0; y < steps.y; ++y) {
    for (int x = 0; x < steps.x; ++x) {
      Chunk& chunk = chunks[y / kStepsPerChunk * count.x + x / kStepsPerChunk];
      const std::size_t square[] = {Index({x, y}), Index({x + 1, y}), Index({x + 1, y + 1}), Index({x, y + 1})};
      // The diagonal alternates, so that the facets show no grain.
      const int first = (x + y) % 2;
      for (const int half : {0, 1}) {
        const auto corner = [&](int i) { return square[(first + 2 * half + i) % 4]; };
        Facet(*this, {corner(0), corner(1), corner(2)}, chunk, _map.Hash({x, y}, kShimmer + half)).Add();
      }
    }
  }
  return chunks;
}

Geometry GroundMesh::BuildHorizon() const {
  const Vec3 rim = glm::abs(_positions.front());
  const Vec3 sides[] = {{-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
  const Paint paint{.color = _layers[0].coat.color};
  Geometry frame;
  for (int i = 0; i < 4; ++i) {
    const Vec3 from = sides[i], to = sides[(i + 1) % 4];
    frame.Add(from * kHorizon, to * kHorizon, to * rim, paint);
    frame.Add(from * kHorizon, to * rim, from * rim, paint);
  }
  return frame;
}

GroundMesh::Footing GroundMesh::FootingAt(Vec2 point) const {
  const Vec2 lattice = (_map.ToCell(point) - LatticeToCell(Vec2(0))) * float{kStepsPerCell};
  const Cell corner = glm::clamp(Cell(glm::floor(lattice)), Cell(0), _corners - 2);
  const auto height = [&](int x, int y) { return _positions[Index(corner + Cell(x, y))].y; };
  const auto [lowest, highest] = std::minmax({height(0, 0), height(1, 0), height(0, 1), height(1, 1)});
  return {lowest, highest - lowest > LevelMap::kCellSize / kStepsPerCell / 2};
}

}  // namespace game
