/*
 * Turns descriptions of models and palettes into shared handles. Reading a field finds or makes
 * the shared source behind the handle, but a mesh's triangles are built only when GetGeometry
 * first asks for them. Handles are equal when they point to the same source, so the key under
 * which a source is cached also decides which meshes count as the same. A wrong name or
 * description is reported and replaced, so callers still get something to draw.
 */
#include "engine/render/mesh.h"

#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/render/model_format.h"
#include "engine/render/named_asset.h"

namespace engine {
namespace {

Data PlainBox() { return Data::Parse(R"({"parts": [{"box": 1, "stand": true, "color": "#999999"}]})", "plain box"); }

}  // namespace

bool NamesAsset(const Data& field, std::string_view kind) {
  if (Content::Has(kind, field.Text())) return true;
  Log::Error("{}: expected the name of a file in {}, found \"{}\"", field.Where(), kind, field.Text());
  return false;
}

void Geometry::Add(Vec3 a, Vec3 b, Vec3 c, const Paint& paint, float shade) {
  triangles.push_back({.corners = {a, b, c}, .paint = IndexOf(paint), .shade = shade});
  for (const Vec3 corner : {a, b, c}) bounds.Include(corner);
}

std::uint16_t Geometry::IndexOf(const Paint& paint) {
  const auto index = std::ranges::find(paints, paint) - paints.begin();
  // The index was taken before the push, so it is already right for the new paint: with two paints
  // held, a third gets 2.
  if (index == std::ssize(paints)) paints.push_back(paint);
  return static_cast<std::uint16_t>(index);
}

int Geometry::FindJoint(std::string_view name) const {
  const auto found = std::ranges::find(joints, name, &Joint::name);
  return found == joints.end() ? -1 : static_cast<int>(found - joints.begin());
}

struct Mesh::Source {
  std::string name;
  Data description;
  std::shared_ptr<const Geometry> geometry;
};

Mesh::Mesh(Geometry geometry) : _source(std::make_shared<Source>()) {
  geometry.triangles.shrink_to_fit();
  _source->geometry = std::make_shared<Geometry>(std::move(geometry));
}

Mesh Mesh::Load(std::string_view name) { return Data(name).As<Mesh>(); }

const std::string& Mesh::Name() const {
  static const std::string kNone;
  return _source ? _source->name : kNone;
}

// The result is kept in the shared source, so one build serves all copies of the handle. A mesh
// made from a Geometry has it from the start and reads no description.
const std::shared_ptr<const Geometry>& Mesh::GetGeometry() const {
  static const std::shared_ptr<const Geometry> kNone;
  if (!_source) return kNone;
  auto& geometry = _source->geometry;
  if (!geometry) Guarded("Model", [&] { geometry = std::make_shared<Geometry>(ReadModel(_source->description)); });
  // Reached with nothing built only if reading failed. Storing the box also keeps the failed
  // description from being read again at each call.
  if (!geometry) geometry = std::make_shared<Geometry>(ReadModel(PlainBox()));
  return geometry;
}

void Read(const Data& data, Mesh& value, const ReadScope&) {
  value = {};
  if (data.IsNull()) return;
  // Copies of one description written in place share one mesh too, and so are drawn together.
  const std::string key = data.IsText() ? data.Text() : data.Dump();
  value._source = Content::Cached<Mesh::Source>("models", key, [&] {
    if (!data.IsText()) return std::make_shared<Mesh::Source>(Mesh::Source{.description = data});
    const Data description = NamesAsset(data, "models") ? Content::ReadData("models", key) : PlainBox();
    // The name is kept even when the file was not found and the box took its place.
    return std::make_shared<Mesh::Source>(Mesh::Source{key, description});
  });
}

Material::Material(Palette palette) : _palette(std::make_shared<Palette>(std::move(palette))) {}

Material Material::Load(std::string_view name) { return Data(name).As<Material>(); }

// Without a palette, or with one that lacks the slot, the paint's own colour stands.
Color Material::ColorOf(const Paint& paint) const {
  if (!_palette) return paint.color;
  const auto found = _palette->find(paint.slot);
  return found == _palette->end() ? paint.color : found->second;
}

void Read(const Data& data, Material& value, const ReadScope&) {
  value = {};
  if (data.IsNull()) return;
  if (data.IsText()) value._name = data.Text();
  value._palette = Content::Cached<Palette>("materials", data.IsText() ? data.Text() : data.Dump(), [&] {
    if (!data.IsText()) return std::make_shared<Palette>(data.As<Palette>());
    // An unknown name gives an empty palette, not a null one: the material counts as set but
    // repaints nothing.
    return NamesAsset(data, "materials") ? Content::Load<Palette>("materials", data.Text())
                                         : std::make_shared<Palette>();
  });
}

}  // namespace engine
