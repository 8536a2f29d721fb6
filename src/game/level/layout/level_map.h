#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/prelude.h"

// A level's drawn map with its legend looked up. The format is described in content/scenes/README.md.

namespace game {

/// Column and row, from the top left of the drawing. Cells of the surroundings lie outside the drawing's range.
using Cell = glm::ivec2;

/// One colour of a kind of ground, laid wherever that ground's weight is above `from`.
struct Coat {
  Color color;
  /// A ground's weight is 0.5 on the border of its cells and nears 1 deep inside them.
  float from = 0.4f;
  /// The range of weight over which the coat fades in.
  float soft = 0.06f;

  void Describe(Fields& fields);
};

struct GroundKind {
  std::string name;
  std::vector<Coat> coats;
  /// Above 0, the ground is not drawn on the map but falls in patches of about this many metres.
  float patches = 0;
  /// How far noise frays the outline, as a share of the weight.
  float rough = 0.12f;
  /// Keeps corners and straight edges, for what was built rather than grown.
  bool square = false;
  /// Metres that it rises above the plain.
  float height = 0;
  /// The colour of its steep faces.
  Color side;
  /// Where it meets the drawing's edge it runs on to the horizon.
  bool runsOn = false;

  void Describe(Fields& fields);
};

/// What one character of the map stands for.
struct Symbol {
  /// Empty takes the ground of the neighbouring cells.
  std::string ground;
  std::vector<std::string> scatter;
  /// A template that is stretched over these cells to keep units out.
  std::string block;
  /// A kind of fence or wall that links up with its like.
  std::string join;
  /// One object or a list of them, put at each such cell.
  Data put;

  void Describe(Fields& fields);
};

class LevelMap {
 public:
  /// Metres.
  static constexpr float kCellSize = 4;
  /// Cells of surroundings on each side, enough that the game's camera sees nothing else.
  static constexpr int kMargin = 18;

  /// `plan` is a level laid over its environment. Throws ContentError.
  explicit LevelMap(const Data& plan);

  /// Of the drawing alone.
  Cell Size() const { return _size; }
  bool IsDrawn(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < _size.x && cell.y < _size.y; }
  /// Cells between this one and the drawing; 0 inside it.
  int DistanceOutside(Cell cell) const;

  // These reach the surroundings too, whose outermost cells repeat without end.
  char CharacterAt(Cell cell) const { return _cells[Index(cell)].character; }
  const Symbol& SymbolAt(Cell cell) const { return _legend.at(CharacterAt(cell)); }
  /// An index into Grounds.
  int GroundAt(Cell cell) const { return _cells[Index(cell)].ground; }

  /// The drawn cells that hold this character, in reading order.
  std::vector<Cell> Find(char character) const;
  /// In painting order; the first lies everywhere.
  const std::vector<GroundKind>& Grounds() const { return _grounds; }

  /// The level's x and z for a column and row. Whole numbers are the centres of cells, the drawing's centre is the
  /// origin, and up on the page is forward.
  Vec2 ToLevel(Vec2 cell) const;
  Vec2 ToCell(Vec2 point) const;

  /// Smooth noise in [0, 1] with features about 1 across; the same for one seed and `channel`.
  float Noise(Vec2 point, int channel) const;
  /// In [0, 1), unrelated between cells and between channels.
  float Hash(Cell cell, int channel) const;
  int Seed() const { return _seed; }

 private:
  struct Entry {
    char character = 0;
    int ground = -1;
  };

  std::size_t Index(Cell cell) const;
  void ReadLegend(const Data& plan);
  void ReadRows(const Data& rows);
  void InheritGrounds();
  /// -1 when no walkable neighbour has one yet.
  int CommonestGround(Cell cell, const std::vector<Entry>& cells) const;
  void FillSurroundings(const Data& surroundings);
  Entry EntryFor(char character) const;
  int GroundIndex(std::string_view name) const;

  int _seed = 0;
  Cell _size{0};
  std::vector<GroundKind> _grounds;
  std::map<char, Symbol> _legend;
  std::vector<Entry> _cells;
};

}  // namespace game
