/*
 * Builds a grid of cells from a level's plan, each with a character and the index of its ground,
 * and answers questions about places on it. The constructor's steps depend on their order: the
 * legend is checked against the grounds, the rows against the legend, cells without a ground then
 * take a neighbour's, and only then is the margin filled from the drawing's edge. Lookups beyond
 * the margin clamp to its rim. Noise and hashes depend on nothing but seed, place and channel, so
 * a plan gives the same level each time.
 */
#include "game/level/layout/level_map.h"

#include <algorithm>

namespace game {

namespace {

constexpr Cell kSides[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
/// The drawing's edge repeats outward for between so many cells before the surroundings take over.
constexpr Vec2 kEdgeDepth{1, 8};
/// How far it bends aside meanwhile, in cells for each cell outward, so that rivers and roads do not run dead straight.
constexpr float kMeander = 0.55f;
/// Cells across one stretch of the surroundings.
constexpr float kSurroundingsScale = 7;
constexpr int kSurroundingsChannel = 1000;

}  // namespace

void Coat::Describe(Fields& fields) {
  fields.Require("color", color);
  fields("from", from);
  fields("soft", soft);
}

// The name is not among the fields: LevelMap's constructor takes it from the key that the ground
// is listed under.
void GroundKind::Describe(Fields& fields) {
  fields.Require("coats", coats);
  fields("patches", patches);
  fields("rough", rough);
  fields("square", square);
  fields("height", height);
  fields("side", side);
  fields("runsOn", runsOn);
  if (coats.empty()) fields.Source().Fail("expected at least one coat");
}

void Symbol::Describe(Fields& fields) {
  fields("ground", ground);
  fields("scatter", scatter);
  fields("block", block);
  fields("join", join);
  fields("put", put);
}

LevelMap::LevelMap(const Data& plan) : _seed(plan["seed"].Or(0)) {
  for (const auto& [name, ground] : plan["grounds"].Members()) {
    _grounds.push_back(ground.As<GroundKind>());
    _grounds.back().name = name;
  }
  if (_grounds.empty()) plan.Fail("expected at least one kind of ground");
  ReadLegend(plan);
  ReadRows(plan["map"]);
  InheritGrounds();
  FillSurroundings(plan["surroundings"]);
}

void LevelMap::ReadLegend(const Data& plan) {
  for (const auto& [key, entry] : plan["legend"].Members()) {
    if (key.size() != 1) entry.Fail("expected one character as the key");
    const Symbol& symbol = _legend[key[0]] = entry.As<Symbol>();
    if (!symbol.ground.empty() && GroundIndex(symbol.ground) < 0) entry["ground"].Expected("one of the \"grounds\"");
    for (const Data& set : entry["scatter"].Items()) {
      if (!plan["scatter"].Has(set.Text())) set.Expected("one of the \"scatter\" sets");
    }
    if (!symbol.join.empty() && !plan["joins"].Has(symbol.join)) entry["join"].Expected("one of the \"joins\"");
  }
}

void LevelMap::ReadRows(const Data& rows) {
  if (rows.Items().empty() || rows.Items()[0].Text().empty()) rows.Expected("the map, a list of rows of characters");
  _size = {rows.Items()[0].Text().size(), rows.Items().size()};
  // The margin lies on both sides, so a drawing of 10 by 8 cells takes 46 by 44 entries. Index
  // needs `_size` from here on.
  _cells.resize(static_cast<std::size_t>((_size.x + 2 * kMargin) * (_size.y + 2 * kMargin)));
  for (int y = 0; y < _size.y; ++y) {
    const Data& row = rows.Items()[y];
    if (std::ssize(row.Text()) != _size.x) {
      row.Fail(fmt::format("expected {} characters as in the first row, found {}", _size.x, row.Text().size()));
    }
    for (int x = 0; x < _size.x; ++x) {
      const char character = row.Text()[x];
      if (!_legend.contains(character)) row.Fail(fmt::format("'{}' in column {} is not in the legend", character, x));
      _cells[Index({x, y})] = EntryFor(character);
    }
  }
}

/// Each pass gives the cells without a ground the commonest one beside them, so a mark on a road leaves no hole in it.
void LevelMap::InheritGrounds() {
  for (bool spreading = true; spreading;) {
    spreading = false;
    // Votes are read from this copy, so a ground spreads one cell a pass whatever the scan order.
    // A cell is filled at most once, which ends the loop.
    const std::vector<Entry> before = _cells;
    for (int y = 0; y < _size.y; ++y) {
      for (int x = 0; x < _size.x; ++x) {
        const Cell cell{x, y};
        if (GroundAt(cell) >= 0) continue;
        _cells[Index(cell)].ground = CommonestGround(cell, before);
        spreading |= GroundAt(cell) >= 0;
      }
    }
  }
  // What no ground could reach, such as a map of marks alone, falls back to the first ground.
  // Later code indexes `_grounds` with these values, so no -1 may remain.
  for (Entry& entry : _cells) entry.ground = std::max(entry.ground, 0);
}

/// In a tie a mark takes the ground that is painted later, and a fence the earlier: it borders a yard, not lies in it.
int LevelMap::CommonestGround(Cell cell, const std::vector<Entry>& cells) const {
  std::vector<int> votes(_grounds.size());
  for (const Cell side : kSides) {
    const int ground = cells[Index(cell + side)].ground;
    // The ground is tested first because the margin is still blank at this point: its character 0
    // is not in the legend, and SymbolAt would throw.
    if (ground >= 0 && SymbolAt(cell + side).block.empty()) ++votes[ground];
  }
  // The reversed search finds the last of equal maxima and base() - 1 turns it into a forward
  // iterator. With votes of {1, 0, 1} a mark gets ground 2 and a fence ground 0.
  const auto winner = SymbolAt(cell).join.empty() ? std::max_element(votes.rbegin(), votes.rend()).base() - 1
                                                  : std::max_element(votes.begin(), votes.end());
  return *winner > 0 ? static_cast<int>(winner - votes.begin()) : -1;
}

void LevelMap::FillSurroundings(const Data& surroundings) {
  const std::string& choices = surroundings.Text();
  if (choices.empty() || !std::ranges::all_of(choices, [&](char choice) { return _legend.contains(choice); })) {
    surroundings.Expected("characters of the legend");
  }
  for (int y = -kMargin; y < _size.y + kMargin; ++y) {
    for (int x = -kMargin; x < _size.x + kMargin; ++x) {
      const Cell cell{x, y};
      if (IsDrawn(cell)) continue;
      const auto noise = [&](int channel) {
        return InverseLerp(0.2f, 0.8f, Noise(Vec2(cell) / kSurroundingsScale, kSurroundingsChannel + channel));
      };
      const int distance = DistanceOutside(cell);
      // The bend depends on the distance alone, so a whole ring shifts together. It stays below
      // 0.275 cells for each cell outward, at most 5 at distance 18, so the clamp below still
      // lands on the drawing's edge.
      const int bend = RoundToInt(kMeander * distance * (Noise({distance / kSurroundingsScale, 0}, 0) - 0.5f));
      const Entry& edge = _cells[Index(glm::clamp(cell + bend, Cell(0), _size - 1))];
      // The inner minimum covers noise of 1, which would index one past the last choice.
      Entry wild = EntryFor(choices[std::min<std::size_t>(noise(0) * choices.size(), choices.size() - 1)]);
      wild.ground = std::max(wild.ground, 0);
      const bool repeats = _grounds[edge.ground].runsOn || distance <= Lerp(kEdgeDepth.x, kEdgeDepth.y, noise(1));
      // The character is copied along with the ground, so SymbolAt finds the edge's symbol out
      // here too.
      _cells[Index(cell)] = repeats ? edge : wild;
    }
  }
}

LevelMap::Entry LevelMap::EntryFor(char character) const {
  return {character, GroundIndex(_legend.at(character).ground)};
}

int LevelMap::GroundIndex(std::string_view name) const {
  const auto found =
      std::find_if(_grounds.begin(), _grounds.end(), [&](const auto& kind) { return kind.name == name; });
  return found == _grounds.end() ? -1 : static_cast<int>(found - _grounds.begin());
}

// Cells past the margin clamp to its outermost ones. In a drawing 10 wide, a row has 46 entries
// and cell (0, 0) is entry 18 * 46 + 18 = 846.
std::size_t LevelMap::Index(Cell cell) const {
  const Cell padded = glm::clamp(cell + kMargin, Cell(0), _size + 2 * kMargin - 1);
  return static_cast<std::size_t>(padded.y * (_size.x + 2 * kMargin) + padded.x);
}

// The larger of the two axes counts, so rings are square: beside a 10 by 8 drawing, cell (-3, 9)
// is 3 away.
int LevelMap::DistanceOutside(Cell cell) const {
  const Cell distance = glm::abs(cell - glm::clamp(cell, Cell(0), _size - 1));
  return std::max(distance.x, distance.y);
}

std::vector<Cell> LevelMap::Find(char character) const {
  std::vector<Cell> found;
  for (int y = 0; y < _size.y; ++y) {
    for (int x = 0; x < _size.x; ++x) {
      if (CharacterAt({x, y}) == character) found.emplace_back(x, y);
    }
  }
  return found;
}

// In a 10 by 8 drawing, cell (0, 0) lies at (-4.5 * 4, -3.5 * -4) = (-18, 14). ToCell must stay
// its exact inverse.
Vec2 LevelMap::ToLevel(Vec2 cell) const { return (cell - Vec2(_size - 1) * 0.5f) * Vec2(kCellSize, -kCellSize); }

Vec2 LevelMap::ToCell(Vec2 point) const { return point / Vec2(kCellSize, -kCellSize) + Vec2(_size - 1) * 0.5f; }

float LevelMap::Hash(Cell cell, int channel) const {
  std::uint32_t bits = static_cast<std::uint32_t>(_seed);
  for (const int part : {cell.x, cell.y, channel}) {
    bits = (bits ^ static_cast<std::uint32_t>(part)) * 0x9e3779b1u;
    bits = (bits ^ bits >> 15) * 0x85ebca6bu;
    bits ^= bits >> 13;
  }
  // A float holds 24 bits exactly, so dropping the lowest 8 keeps the result from rounding up to
  // 1.
  return static_cast<float>(bits >> 8) / (1 << 24);
}

// Blends the hashes of the four whole-numbered corners around the point. The smoothstep flattens
// the slope at each corner, so no creases show between squares.
float LevelMap::Noise(Vec2 point, int channel) const {
  const Cell corner(glm::floor(point));
  const Vec2 t = glm::smoothstep(Vec2(0), Vec2(1), point - Vec2(corner));
  const auto row = [&](int y) {
    return Lerp(Hash(corner + Cell(0, y), channel), Hash(corner + Cell(1, y), channel), t.x);
  };
  return Lerp(row(0), row(1), t.y);
}

}  // namespace game
