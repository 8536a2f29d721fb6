/*
 * Gathers the visible sections of models, then draws equal ones together as instances. Each Add
 * appends an entry and its matrix and tint; Draw sorts the entries, lines the instances up in the
 * same order and empties the queue. Entries point into the mesh store, so it must not be tidied
 * between Add and Draw.
 */
#include "engine/render/gpu/model_queue.h"

namespace engine {
namespace {

/// A software renderer fills pixels only once it is flushed. Doing so this often lets it fill one lot of triangles on
/// its other threads while it sets up the next.
constexpr int kTrianglesPerFlush = 8000;

}  // namespace

void ModelQueue::Add(const MeshRenderer& model, bool coarse, const Frustum& frustum) {
  Add(model, _store.SectionsOf(model.mesh, model.material, coarse), frustum, false);
}

void ModelQueue::AddCaster(const MeshRenderer& model, const Frustum& frustum) {
  Add(model, _store.SectionsOf(model.mesh, {}, true), frustum, true);
}

void ModelQueue::Add(const MeshRenderer& model, const std::vector<MeshSection>& sections, const Frustum& frustum,
                     bool casting) {
  const Mat4& toWorld = model.object->WorldMatrix();
  // A scale of (-1, 1, 1) has determinant -1 and turns the triangles' winding round.
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
  const Color tint = model.color;
  model.GetJointMatrices(_joints);
  for (const MeshSection& section : sections) {
    const bool jointed = section.joint >= 0 && !_joints.empty();
    if (casting && section.IsLevel()) continue;
    // A jointed section's bounds leave out its joint's movement, so testing them here could drop
    // something visible.
    if (!jointed && sections.size() > 1 && !frustum.Touches(section.bounds.Transformed(toWorld))) continue;
    _entries.push_back({&section, mirrored, static_cast<std::uint32_t>(_instances.size())});
    _instances.push_back({glm::mat3x4(glm::transpose(jointed ? toWorld * _joints[section.joint] : toWorld)),
                          {tint.r, tint.g, tint.b, tint.a}});
  }
}

void ModelQueue::Draw(bool upsideDown, FrameStatistics& statistics) {
  if (_entries.empty()) return;
  std::ranges::stable_sort(_entries, {}, &Entry::Order);
  _sorted.clear();
  for (const Entry& entry : _entries) _sorted.push_back(_instances[entry.instance]);
  gl::Fill(GL_ARRAY_BUFFER, _instanceBuffer, _sorted, GL_STREAM_DRAW);
  glEnable(GL_CULL_FACE);

  constexpr GLuint kFirstInstanceAttribute = 3;
  int flushedAt = statistics.triangles;
  // Orders 3, 3, 3, 7, 7 make two draws, of three copies and two; the second reads its instances
  // from index 3.
  for (std::size_t first = 0, end = 0; first < _entries.size(); first = end) {
    const Entry& entry = _entries[first];
    while (end < _entries.size() && _entries[end].Order() == entry.Order()) ++end;
    glBindVertexArray(entry.section->layout);
    // The offset selects the run's first instance, as OpenGL ES 3.0 has no base instance to pass.
    for (GLuint row = 0; row < sizeof(Instance) / sizeof(Vec4); ++row) {
      gl::Attribute(kFirstInstanceAttribute + row, 4, GL_FLOAT, sizeof(Instance),
                    first * sizeof(Instance) + row * sizeof(Vec4));
      glVertexAttribDivisor(kFirstInstanceAttribute + row, 1);
    }
    // Mirroring and an upside-down picture each reverse the winding, so together they cancel out.
    glFrontFace(entry.mirrored != upsideDown ? GL_CCW : GL_CW);
    const auto copies = static_cast<int>(end - first);
    glDrawElementsInstanced(GL_TRIANGLES, entry.section->indexCount, GL_UNSIGNED_INT, nullptr, copies);
    statistics.triangles += entry.section->indexCount / 3 * copies;
    ++statistics.drawCalls;
    // Three draws of 3000 triangles flush once, after the third.
    if (statistics.triangles - flushedAt < kTrianglesPerFlush) continue;
    glFlush();
    flushedAt = statistics.triangles;
  }
  _entries.clear();
  _instances.clear();
}

}  // namespace engine
