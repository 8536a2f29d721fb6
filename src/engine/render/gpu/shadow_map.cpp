#include "engine/render/gpu/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/stage.h"

namespace engine {
namespace {

/// The height above the floor up to which things receive shadows.
constexpr float kReceiverHeight = 6;
/// How far towards the sun, beyond what is in view, things cast them.
constexpr float kCasterReach = 70;
/// Room for the camera to move in before the area must be drawn anew.
constexpr float kSlack = 1.12f;
/// The area's side is a power of this, so that shadows keep their grain while the camera moves.
constexpr float kSizeStep = 1.2f;
/// For how many frames what has moved is not taken for scenery.
constexpr int kFramesToSettle = 90;

constexpr std::string_view kVertexShader = R"(
uniform mat4 toClip;
void main() { gl_Position = toClip * vec4(vec4(position, 1.0) * toWorld, 1.0); })";

std::uint64_t Mix(std::uint64_t digest, std::uint64_t value) {
  return (digest ^ value ^ digest >> 29) * 0x9e3779b97f4a7c15u;
}

/// The ground in view and the air just above it, in the sun's axes.
Bounds Receivers(const Camera& camera, float floor, Quat toSun, float distance) {
  Bounds bounds;
  for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
    const Ray ray = camera.ViewportToRay(corner);
    for (const float height : {floor, floor + kReceiverHeight}) {
      const float down = ray.direction.y < 0 ? (height - ray.origin.y) / ray.direction.y : distance;
      bounds.Include(toSun * ray.At(std::clamp(down, 0.f, distance)));
    }
  }
  return bounds;
}

}  // namespace

ShadowMap::Layer::Layer(int size) {
  gl::BindClamped(depth);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  constexpr GLenum kNoColor = GL_NONE;
  glDrawBuffers(1, &kNoColor);
  glReadBuffer(kNoColor);
}

ShadowMap::ShadowMap(int size)
    : size(size),
      _program(std::string(kModelAttributes).append(kVertexShader), "void main() {}"),
      _scenery(size),
      _whole(size) {}

Mat4 ShadowMap::ToTexture() const { return glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * _toClip; }

glm::ivec2 ShadowMap::Cover(const Camera& camera, float floor, Vec2 sunAngles, float distance) {
  const Quat toSun = glm::conjugate(FromEuler({sunAngles, 0}));
  const Bounds needed = Receivers(camera, floor, toSun, distance);
  const float wanted = std::max({needed.Size().x, needed.Size().y, 1.f}) * kSlack;
  const bool covered = glm::all(glm::lessThanEqual(_area.min, needed.min) && glm::lessThanEqual(needed.max, _area.max));
  if (covered && sunAngles == _sunAngles && _area.Size().x < wanted * kSizeStep * kSizeStep) return glm::ivec2(0);

  const float side = std::pow(kSizeStep, std::ceil(std::log(wanted) / std::log(kSizeStep)));
  const float texel = side / static_cast<float>(size);
  const Vec2 corner = glm::round((Vec2(needed.Center()) - side / 2) / texel) * texel;
  const Vec2 moved = glm::round((corner - Vec2(_area.min)) / texel);
  // Of the same size and depth, the layer drawn for the old area can slide over to the new one.
  const bool slides = sunAngles == _sunAngles && !_area.IsEmpty() && side == _area.Size().x &&
                      glm::all(glm::lessThan(glm::abs(moved), Vec2(static_cast<float>(size / 2)))) &&
                      needed.min.z - kCasterReach / 2 >= _area.min.z && needed.max.z <= _area.max.z;
  _area = slides ? Bounds{{corner, _area.min.z}, {corner + side, _area.max.z}}
                 : Bounds{{corner, needed.min.z - kCasterReach}, {corner + side, needed.max.z + side / 2}};
  _sunAngles = sunAngles;
  _toClip = glm::orthoLH_NO(_area.min.x, _area.max.x, _area.min.y, _area.max.y, _area.min.z, _area.max.z) *
            glm::mat4_cast(toSun);
  _frustum = Frustum(_toClip);
  if (!slides) _sceneryDigest = 0;
  _coveredAt = _frame;
  return slides ? glm::ivec2(moved) : glm::ivec2(0);
}

ShadowMap::Sighting& ShadowMap::Sight(const MeshRenderer& model, std::uint64_t state) {
  // What a new area holds is most likely scenery, and what turns up in it later most likely a bullet. A figure and
  // what it carries move even while they stand still, and what has moved once is likely to move again: each of them
  // would have the scenery drawn anew when it set off.
  const auto [entry, isNew] = _sightings.try_emplace(&model);
  Sighting& sighting = entry->second;
  if (isNew || sighting.object != model.object->Id()) {
    sighting = {
        .state = state,
        .stillFrom = _frame == _coveredAt ? 0 : _frame + kFramesToSettle,
        .object = model.object->Id(),
        .moves = dynamic_cast<const SkinnedMeshRenderer*>(&model) || model.object->Get<JointFollower>() != nullptr};
  }
  sighting.moves |= std::exchange(sighting.state, state) != state;
  sighting.seen = _frame;
  return sighting;
}

bool ShadowMap::Update(const Camera& camera, float floor, const Light& light, ModelQueue& queue) {
  ++_frame;
  const glm::ivec2 shift = Cover(camera, floor, light.sunAngles, light.shadowDistance);
  const std::vector<glm::ivec4> uncovered = Uncovered(shift);

  std::vector<const MeshRenderer*> scenery, moving;
  std::uint64_t digest = 1;
  // Whether the scenery changed where the layer already holds it.
  bool changedWithin = false;
  for (const MeshRenderer* model : Stage::Get().meshes.All()) {
    const Object& object = *model->object;
    if (!model->castsShadow || model->unlit || model->color.a < 1 || !camera.cullingMask.Has(object.Layer()) ||
        !Covers(model->WorldBounds())) {
      // Remembered while it lasts, to be known again when it comes back.
      if (const auto known = _sightings.find(model); known != _sightings.end()) known->second.seen = _frame;
      continue;
    }
    const std::uint64_t state =
        Mix(Mix(object.Id(), object.PoseVersion()), reinterpret_cast<std::uintptr_t>(model->mesh.GetGeometry().get()));
    Sighting& sighting = Sight(*model, state);
    const bool still = !sighting.moves && _frame >= sighting.stillFrom;
    const bool wasCovered = sighting.covered == _frame - 1;
    if (wasCovered ? still != sighting.scenery : still && !Within(TexelsUnder(*model), uncovered)) {
      changedWithin = true;
    }
    sighting.covered = _frame;
    sighting.scenery = still;
    (still ? scenery : moving).push_back(model);
    if (still) digest = Mix(digest, state);
  }
  std::erase_if(_sightings, [&](const auto& entry) {
    const Sighting& sighting = entry.second;
    if (sighting.seen == _frame) return false;
    changedWithin |= sighting.scenery && sighting.covered == _frame - 1;
    return true;
  });

  glBindTexture(GL_TEXTURE_2D, 0);
  glViewport(0, 0, size, size);
  glm::ivec4 stale = _moved;
  const bool changed = std::exchange(_sceneryDigest, digest) != digest;
  const bool slides = !uncovered.empty() && !changedWithin;
  const bool redraws = !slides && (changed || !uncovered.empty());
  if (slides) {
    Slide(shift, scenery, uncovered, queue);
    stale = {0, 0, size, size};
  } else if (redraws) {
    glBindFramebuffer(GL_FRAMEBUFFER, _scenery.framebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(scenery, queue);
    stale = {0, 0, size, size};
  }
  // Elsewhere the whole map still holds the scenery alone.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _scenery.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _whole.framebuffer);
  if (stale.x < stale.z && stale.y < stale.w) {
    glBlitFramebuffer(stale.x, stale.y, stale.z, stale.w, stale.x, stale.y, stale.z, stale.w, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  }
  DrawCasters(moving, queue);
  _moved = TexelsUnder(moving);
  return redraws;
}

std::vector<glm::ivec4> ShadowMap::Uncovered(glm::ivec2 shift) const {
  // Each band takes in the texels next to it too: the old area's rim, which was kept clear, slides in there.
  std::vector<glm::ivec4> bands;
  if (shift.x > 0) bands.emplace_back(size - shift.x - 1, 0, size, size);
  if (shift.x < 0) bands.emplace_back(0, 0, 1 - shift.x, size);
  if (shift.y > 0) bands.emplace_back(0, size - shift.y - 1, size, size);
  if (shift.y < 0) bands.emplace_back(0, 0, size, 1 - shift.y);
  return bands;
}

bool ShadowMap::Within(glm::ivec4 texels, const std::vector<glm::ivec4>& bands) {
  return std::ranges::any_of(bands, [&](glm::ivec4 band) {
    return band.x <= texels.x && band.y <= texels.y && texels.z <= band.z && texels.w <= band.w;
  });
}

bool ShadowMap::Overlap(glm::ivec4 a, glm::ivec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

void ShadowMap::Slide(glm::ivec2 shift, const std::vector<const MeshRenderer*>& scenery,
                      const std::vector<glm::ivec4>& uncovered, ModelQueue& queue) {
  // What both areas share moves over into the other layer, which then holds the scenery.
  const glm::ivec2 from = glm::max(shift, 0), to = glm::min(glm::ivec2(size) + shift, size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _scenery.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _whole.framebuffer);
  glBlitFramebuffer(from.x, from.y, to.x, to.y, from.x - shift.x, from.y - shift.y, to.x - shift.x, to.y - shift.y,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  std::swap(_scenery, _whole);

  glBindFramebuffer(GL_FRAMEBUFFER, _scenery.framebuffer);
  for (const glm::ivec4 band : uncovered) {
    std::vector<const MeshRenderer*> casters;
    std::ranges::copy_if(scenery, std::back_inserter(casters),
                         [&](const MeshRenderer* model) { return Overlap(TexelsUnder(*model), band); });
    glEnable(GL_SCISSOR_TEST);
    glScissor(band.x, band.y, band.z - band.x, band.w - band.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(casters, queue, band);
  }
}

glm::ivec4 ShadowMap::TexelsUnder(const MeshRenderer& caster) const {
  const Bounds bounds = caster.WorldBounds().Transformed(_toClip);
  if (bounds.IsEmpty()) return glm::ivec4(0);
  // A texel to spare on each side, for what rounding puts on the edge.
  const auto texel = [&](float clip, float (*round)(float), int spare) {
    const float texels = std::clamp(round((clip * 0.5f + 0.5f) * static_cast<float>(size)), -1.f, size + 1.f);
    return std::clamp(static_cast<int>(texels) + spare, 0, size);
  };
  return {texel(bounds.min.x, std::floor, -1), texel(bounds.min.y, std::floor, -1), texel(bounds.max.x, std::ceil, 1),
          texel(bounds.max.y, std::ceil, 1)};
}

glm::ivec4 ShadowMap::TexelsUnder(const std::vector<const MeshRenderer*>& casters) const {
  glm::ivec4 covered(size, size, 0, 0);
  for (const MeshRenderer* model : casters) {
    const glm::ivec4 texels = TexelsUnder(*model);
    covered = {glm::min(glm::ivec2(covered), glm::ivec2(texels)),
               glm::max(glm::ivec2(covered.z, covered.w), glm::ivec2(texels.z, texels.w))};
  }
  return casters.empty() ? glm::ivec4(0) : covered;
}

void ShadowMap::DrawCasters(const std::vector<const MeshRenderer*>& casters, ModelQueue& queue,
                            glm::ivec4 texels) const {
  for (const MeshRenderer* model : casters) queue.AddCaster(*model, _frustum);
  _program.Use();
  _program.Set("toClip", _toClip);
  // The rim stays clear, so that all beyond the map lies in the sun.
  texels = {glm::max(glm::ivec2(texels), 1), glm::min(glm::ivec2(texels.z, texels.w), size - 1)};
  glEnable(GL_SCISSOR_TEST);
  glScissor(texels.x, texels.y, texels.z - texels.x, texels.w - texels.y);
  // Faces that the sun grazes are pushed back, or they would shade themselves in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 1);
  FrameStatistics uncounted;
  queue.Draw(false, uncounted);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
