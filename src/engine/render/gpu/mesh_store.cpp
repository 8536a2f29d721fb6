#include "engine/render/gpu/mesh_store.h"

namespace engine {
namespace {

/// A mesh wider than two tiles is cut up, so that what is out of view can be left out.
constexpr float kTileSize = 24;

struct Vertex {
  Vec3 position;
  Vec3 normal = kUp;
  glm::u8vec4 color{0};  ///< The alpha says how much it glows.
};

/// Flat shading reads a triangle's normal and colour from its last vertex alone. So the other two can be any
/// neighbour's, and a box needs eight vertices in place of twenty-four.
class SectionBuilder {
 public:
  void Add(const Triangle& triangle, glm::u8vec4 color) {
    const auto& corners = triangle.corners;
    const Vec3 normal = glm::normalize(Cross(corners[1] - corners[0], corners[2] - corners[0]));
    const auto [corner, leader] = Lead(corners, normal, color);
    _indices.insert(_indices.end(),
                    {At(corners[(corner + 1) % 3]).front(), At(corners[(corner + 2) % 3]).front(), leader});
  }

  void Upload(MeshSection& section) const {
    for (const Vertex& vertex : _vertices) section.bounds.Include(vertex.position);
    section.indexCount = static_cast<int>(_indices.size());
    glBindVertexArray(section.layout);
    gl::Fill(GL_ARRAY_BUFFER, section.vertices, _vertices, GL_STATIC_DRAW);
    gl::Fill(GL_ELEMENT_ARRAY_BUFFER, section.indices, _indices, GL_STATIC_DRAW);
    gl::Attribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    gl::Attribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
    gl::Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
  }

 private:
  /// The vertices at a point: at least one.
  std::vector<std::uint32_t>& At(Vec3 position) {
    std::vector<std::uint32_t>& there = _byPosition[{position.x, position.y, position.z}];
    if (there.empty()) there.push_back(NewVertex(position));
    return there;
  }

  std::uint32_t NewVertex(Vec3 position) {
    _vertices.push_back({position});
    _leads.push_back(false);
    return static_cast<std::uint32_t>(_vertices.size() - 1);
  }

  /// A corner, and a vertex there that carries the normal and the colour.
  std::pair<int, std::uint32_t> Lead(const std::array<Vec3, 3>& corners, Vec3 normal, glm::u8vec4 color) {
    std::optional<std::pair<int, std::uint32_t>> spare;
    for (const int corner : {0, 2, 1}) {
      for (const std::uint32_t index : At(corners[corner])) {
        const Vertex& vertex = _vertices[index];
        if (_leads[index] && vertex.color == color && Dot(vertex.normal, normal) > 0.9995f) return {corner, index};
        if (!_leads[index] && !spare) spare = {corner, index};
      }
    }
    if (!spare) spare = {0, At(corners[0]).emplace_back(NewVertex(corners[0]))};
    _vertices[spare->second].normal = normal;
    _vertices[spare->second].color = color;
    _leads[spare->second] = true;
    return *spare;
  }

  std::vector<Vertex> _vertices;
  std::vector<bool> _leads;
  std::vector<std::uint32_t> _indices;
  std::map<std::array<float, 3>, std::vector<std::uint32_t>> _byPosition;
};

/// By joint and tile.
std::map<std::array<int, 3>, SectionBuilder> Divide(const Geometry& geometry, const Material& material, bool coarse) {
  const bool wide = std::max(geometry.bounds.Size().x, geometry.bounds.Size().z) > 2 * kTileSize;
  std::map<std::array<int, 3>, SectionBuilder> builders;
  for (const Triangle& triangle : coarse ? geometry.coarse : geometry.triangles) {
    const Paint& paint = geometry.paints[triangle.paint];
    const Color color = material.ColorOf(paint);
    const Vec3 shaded = glm::clamp(Vec3(color.r, color.g, color.b) * triangle.shade, 0.f, 1.f);
    const glm::ivec3 tile(wide ? glm::floor(triangle.corners[0] / kTileSize) : kZero);
    builders[{triangle.joint, tile.x, tile.z}].Add(triangle, Vec4(shaded, paint.glows ? 1 : 0) * 255.f + 0.5f);
  }
  return builders;
}

}  // namespace

const std::vector<MeshSection>& MeshStore::SectionsOf(const Mesh& mesh, const Material& material, bool coarse) {
  const std::shared_ptr<const Geometry>& geometry = mesh.GetGeometry();
  coarse = coarse && !geometry->coarse.empty();
  const auto [entry, isNew] = _copies.try_emplace({geometry.get(), material.GetPalette().get(), coarse});
  Copy& copy = entry->second;
  if (!isNew) return copy.sections;

  copy.geometry = geometry;
  copy.palette = material.GetPalette();
  for (const auto& [place, builder] : Divide(*geometry, material, coarse)) {
    MeshSection& section = copy.sections.emplace_back();
    section.serial = _sectionCount++;
    section.joint = place[0];
    builder.Upload(section);
  }
  return copy.sections;
}

bool MeshStore::Tidy() {
  return std::erase_if(_copies, [](const auto& entry) {
           const auto& [key, copy] = entry;
           return copy.geometry.expired() || (std::get<const Palette*>(key) && copy.palette.expired());
         }) > 0;
}

}  // namespace engine
