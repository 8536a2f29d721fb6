#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/render/bounds.h"

namespace engine {

/// A point about which a part of a figure turns. At rest its axes are the model's.
struct Joint {
  std::string name;
  int parent = -1;  ///< Always an earlier joint; -1 for none.
  Vec3 pivot = kZero;
};

/// What a face is painted with.
struct Paint {
  std::string slot;  ///< The name under which a Material can replace the colour; empty for a fixed one.
  Color color;
  bool glows = false;  ///< Shown at full brightness, whatever the light.

  bool operator==(const Paint&) const = default;
};

/// Flat, in model space. Cross(b - a, c - a) points outwards.
struct Triangle {
  std::array<Vec3, 3> corners;
  std::uint16_t paint = 0;
  std::int16_t joint = -1;
  float shade = 1;  ///< Multiplies the paint.
};

struct Geometry {
  std::vector<Triangle> triangles;
  /// A stand-in without bevels and small parts, for shadows and for what is far away. Empty when there is none.
  std::vector<Triangle> coarse;
  std::vector<Paint> paints;
  std::vector<Joint> joints;
  Bounds bounds;

  /// For geometry made in code; keeps `paints` and `bounds` up to date.
  void Add(Vec3 a, Vec3 b, Vec3 c, const Paint& paint, float shade = 1);
  std::uint16_t IndexOf(const Paint& paint);
  /// -1 when there is none.
  int FindJoint(std::string_view name) const;
};

/// A model, cheap to copy and built when first needed. As a field: the name of a file in content/models, or such a
/// description written in place.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(Geometry geometry);
  static Mesh Load(std::string_view name);

  explicit operator bool() const { return _source != nullptr; }
  bool operator==(const Mesh&) const = default;
  /// Empty for a mesh that has no file.
  const std::string& Name() const;
  /// Null for an empty handle. A mistake in the description is logged, and gives a plain box.
  const std::shared_ptr<const Geometry>& GetGeometry() const;
  /// In model space, at rest.
  Bounds GetBounds() const { return *this ? GetGeometry()->bounds : Bounds(); }

 private:
  friend void Read(const Data& data, Mesh& value, const ReadScope&);

  struct Source;
  std::shared_ptr<Source> _source;
};

/// Colours for a mesh's slots.
using Palette = std::map<std::string, Color, std::less<>>;

/// A suit: it repaints the slots that it names and leaves the rest. As a field: the name of a file in
/// content/materials, or a map from slots to colours.
class Material {
 public:
  Material() = default;
  explicit Material(Palette palette);
  static Material Load(std::string_view name);

  explicit operator bool() const { return _palette != nullptr; }
  bool operator==(const Material&) const = default;
  /// Empty for a material that has no file.
  const std::string& Name() const { return _name; }
  /// Null for an empty handle.
  const std::shared_ptr<const Palette>& GetPalette() const { return _palette; }
  Color ColorOf(const Paint& paint) const;

 private:
  friend void Read(const Data& data, Material& value, const ReadScope&);

  std::string _name;
  std::shared_ptr<const Palette> _palette;
};

void Read(const Data& data, Mesh& value, const ReadScope&);
void Read(const Data& data, Material& value, const ReadScope&);

}  // namespace engine
