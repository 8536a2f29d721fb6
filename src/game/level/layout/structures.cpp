/*
 * Turns the map's blocks and joins into a list of template objects. It visits the drawing in
 * reading order: cells of one block are gathered into boxes, while each fence or wall cell looks
 * at its eight neighbours and adds the spans and post it needs. Both rely on that order to make
 * nothing twice.
 */
#include "game/level/layout/structures.h"

#include <set>

namespace game {

namespace {

constexpr Cell kEast{1, 0};
constexpr Cell kSouth{0, 1};

class StructureWriter {
 public:
  StructureWriter(const LevelMap& map, Data joins) : _map(map), _joins(std::move(joins)) {}

  Data::List Write() {
    for (int y = 0; y < _map.Size().y; ++y) {
      for (int x = 0; x < _map.Size().x; ++x) {
        const Symbol& symbol = _map.SymbolAt({x, y});
        if (!symbol.block.empty() && !_covered.contains({x, y})) AddBlock({x, y}, symbol.block);
        if (!symbol.join.empty()) AddJoin({x, y}, symbol.join);
      }
    }
    // This empties the writer, so Write serves for a single call.
    return std::move(_objects);
  }

 private:
  /// Grows a box east, then south, over cells that want the same block and have none yet.
  void AddBlock(Cell first, const std::string& block) {
    const auto isOpen = [&](Cell cell) {
      return _map.IsDrawn(cell) && _map.SymbolAt(cell).block == block && !_covered.contains({cell.x, cell.y});
    };
    // The height starts at 0 so that the loop below also marks the first row as covered.
    Cell size{1, 0};
    while (isOpen(first + kEast * size.x)) ++size.x;
    for (;; ++size.y) {
      int open = 0;
      while (open < size.x && isOpen(first + Cell(open, size.y))) ++open;
      // A row must be open across the full width. Under a row of 3, a row with 2 open cells ends
      // the box and is left for a later one.
      if (open < size.x) break;
      for (int x = 0; x < size.x; ++x) _covered.emplace(first.x + x, first.y + size.y);
    }
    const Vec2 metres = Vec2(size) * LevelMap::kCellSize;
    Add(block, Vec2(first) + Vec2(size - 1) / 2.f, 0, {metres.x, 1, metres.y});
  }

  void AddJoin(Cell cell, const std::string& join) {
    const Data parts = _joins[join];
    const auto isLike = [&](Cell other) { return _map.IsDrawn(other) && _map.SymbolAt(other).join == join; };
    int links = 0;
    Cell lastStep{0};
    for (int y = -1; y <= 1; ++y) {
      for (int x = -1; x <= 1; ++x) {
        const Cell step{x, y};
        // A diagonal neighbour is skipped when a straight one links the same way round, or each
        // corner of a fence would be cut by a third span.
        const bool hasDetour = x != 0 && y != 0 && (isLike(cell + kEast * x) || isLike(cell + kSouth * y));
        if (step == Cell(0) || hasDetour || !isLike(cell + step)) continue;
        ++links;
        lastStep = step;
        // Of two linked cells, the earlier in reading order makes the span.
        if (y > 0 || (y == 0 && x > 0)) AddSpan(parts["span"], cell, cell + step);
      }
    }
    if (links == 0) {
      // A lone cell gets one span, lying east to west across its middle.
      AddSpan(parts["span"], Vec2(cell) - Vec2(0.5f, 0), Vec2(cell) + Vec2(0.5f, 0));
    } else if (parts.Has("post")) {
      Add(parts["post"], cell, 0, kOne);
    }
    if (links == 1) CloseGap(parts["span"], cell, -lastStep);
  }

  /// A loose end runs on into a cliff, a wood or another kind of wall that lies ahead of it.
  void CloseGap(const Data& span, Cell end, Cell onward) {
    for (const Cell step : {kEast * onward.x, kSouth * onward.y, onward}) {
      const Symbol& ahead = _map.SymbolAt(end + step);
      // A step of zero would find the end's own join and link it to itself.
      if (step != Cell(0) && (!ahead.block.empty() || !ahead.join.empty())) return AddSpan(span, end, end + step);
    }
  }

  /// A span is authored one cell long, along z.
  void AddSpan(const Data& span, Vec2 from, Vec2 to) {
    const Vec2 along = _map.ToLevel(to) - _map.ToLevel(from);
    // A link to the east gives atan2(4, 0), a yaw of 90, and length 1; a diagonal one is stretched
    // to about 1.41.
    Add(span, (from + to) / 2.f, std::atan2(along.x, along.y) * kRadToDeg, {1, 1, Distance(from, to)});
  }

  void Add(const Data& name, Vec2 cell, float yaw, Vec3 scale) {
    const Vec2 point = _map.ToLevel(cell);
    _objects.push_back(Data::Map{
        {"template", name}, {"position", Vec3(point.x, 0, point.y)}, {"rotation", Vec3(0, yaw, 0)}, {"scale", scale}});
  }

  const LevelMap& _map;
  const Data _joins;
  std::set<std::pair<int, int>> _covered;
  Data::List _objects;
};

}  // namespace

Data::List WriteStructures(const LevelMap& map, const Data& plan) {
  return StructureWriter(map, plan["joins"]).Write();
}

}  // namespace game
