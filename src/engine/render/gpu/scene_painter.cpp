/*
 * Draws one camera's view of the stage with OpenGL. Draw first builds a Shot, which culls the
 * models, splits them into solid and see-through ones, and holds the matrices, frustum and light
 * that the later steps read. The effects are gathered next, and a digest of it all lets the caller
 * keep the picture it has. Otherwise the shadow map is brought up to date before the surface is
 * bound and cleared, because both use framebuffers. Each model pass then fills the shared queue,
 * sets a program with UseProgram and has the queue draw with it, which leaves the queue empty for
 * the next pass.
 */
#include "engine/render/gpu/scene_painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

#include "engine/render/effect_canvas.h"
#include "engine/render/stage.h"

namespace engine {
namespace {

/// By quality level: the side of the shadow map, on a small screen and on a large one.
constexpr int kShadowMapSize[][2] = {{0, 0}, {1024, 1536}, {1536, 2560}};
constexpr float kLargeScreenHeight = 1000;
/// By quality level: the pixels to a metre below which a model goes coarse.
constexpr float kCoarseBelow[] = {45, 24, 15};
/// By quality level: the pixels across below which a model in perspective is left out.
constexpr float kUnseenBelow[] = {7, 5, 4};
/// The share of the view's height below which a model is too small to show that its shadows are soft.
constexpr float kSoftAbove = 0.3f;

// Faces are flat, so all lighting is done for each vertex. A pixel only chooses between sun and shade.
constexpr std::string_view kVertexShader = R"(
uniform mat4 toClip;
uniform mat4 toShadow;
uniform vec3 towardsSun, sun, sky, ground;
uniform vec4 fogPlane;
uniform float unlit, shadowOffset;
flat out vec4 vSunlit;
#if SHADOW_TAPS > 0
flat out vec3 vShaded;
out vec3 vShadow;
#endif
out float vFog;

void main() {
  vec4 world = vec4(vec4(position, 1.0) * toWorld, 1.0);
  gl_Position = toClip * world;

  vec3 x = toWorld[0].xyz, y = toWorld[1].xyz, z = toWorld[2].xyz;
  vec3 n = normalize(normal * mat3(cross(y, z), cross(z, x), cross(x, y)) * dot(x, cross(y, z)));
  vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5);
  vec3 color = paint.rgb * tint.rgb * tint.a;
  float glow = max(paint.a, unlit);
  vSunlit = vec4(color * mix(sqrt(ambient + sun * max(dot(n, towardsSun), 0.0)), vec3(1.0), glow), tint.a);
  vFog = dot(fogPlane, world);
#if SHADOW_TAPS > 0
  vShaded = color * mix(sqrt(ambient), vec3(1.0), glow);
  vShadow = (toShadow * vec4(world.xyz + (n + towardsSun) * shadowOffset, 1.0)).xyz;
#endif
})";

// Colours are premultiplied by alpha, so the fog is too before it is mixed in. The offsets of the
// three soft taps add up to zero on both axes, so softening a shadow does not shift it.
constexpr std::string_view kFragmentShader = R"(
uniform highp sampler2DShadow shadowMap;
uniform float texel;
uniform vec3 fog;
flat in vec4 vSunlit;
#if SHADOW_TAPS > 0
flat in vec3 vShaded;
in vec3 vShadow;
#endif
in float vFog;
out vec4 result;

#if SHADOW_TAPS > 0
float Sunlight(float x, float y) { return texture(shadowMap, vShadow + vec3(x, y, 0.0) * texel); }
#endif

void main() {
  vec3 color = vSunlit.rgb;
#if SHADOW_TAPS == 1
  color = mix(vShaded, color, Sunlight(0.0, 0.0));
#elif SHADOW_TAPS == 3
  color = mix(vShaded, color, (Sunlight(0.85, 0.25) + Sunlight(-0.65, 0.6) + Sunlight(-0.2, -0.85)) / 3.0);
#endif
  result = vec4(mix(color, fog * vSunlit.a, clamp(vFog, 0.0, 1.0)), vSunlit.a);
})";

// The number of taps decides which variables pass from the vertex shader to the fragment shader,
// so both must be built with the same one. With 0 taps, all that has to do with shadows drops out.
gl::Program ModelProgram(int shadowTaps) {
  return {std::string(kModelAttributes).append(kVertexShader), kFragmentShader,
          "#define SHADOW_TAPS " + std::to_string(shadowTaps)};
}

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

// Squaring stands in for gamma decoding, and the vertex shader's sqrt undoes it once the lights
// are added up: an ambient of 0.5 becomes 0.25 here and 0.5 again there.
Vec3 Linear(Color color) { return Rgb(color) * Rgb(color); }

// An overlay is lit by the yaw of its own camera, whatever the stage's lighting. Otherwise the
// last lighting in the list wins, and a default Light stands in when there is none.
Light LightFor(const Camera& camera) {
  if (camera.overlay) return Light::Studio(camera.object->Euler().y);
  const auto& lightings = Stage::Get().lightings.All();
  return lightings.empty() ? Light() : lightings.back()->light;
}

/// A running hash of plain values.
class Hash {
 public:
  // Raw bytes are hashed, so values count as equal only when their bits are: 0.0 and -0.0 differ.
  template <class T>
    requires std::is_trivially_copyable_v<T>
  Hash& Add(const T& value) {
    return AddBytes(&value, sizeof value);
  }
  template <class T>
  Hash& AddAll(const std::vector<T>& values) {
    return AddBytes(values.data(), values.size() * sizeof(T));
  }
  std::uint64_t Value() const { return _value; }

 private:
  // Takes eight bytes at a time and fills up the last word with zeros: a value of 12 bytes gives
  // one full word and one half full. With a size of 0 the pointer is not read.
  Hash& AddBytes(const void* bytes, std::size_t size) {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, from + at, std::min(sizeof word, size - at));
      // The shift binds tighter than the xors. It brings high bits down, since a multiplication
      // carries changes only upwards.
      _value = (_value ^ word ^ _value >> 29) * 0x9e3779b97f4a7c15u;
    }
    return *this;
  }

  // Starting from zero, leading words of zero would leave no trace, as the product would stay
  // zero.
  std::uint64_t _value = 1;
};

// A picture for a target is mirrored from top to bottom. That turns the winding of its faces
// round, which is why the queue is told of the target when it draws.
Mat4 ToClip(const Camera& camera) {
  const Mat4 toClip = camera.ProjectionMatrix() * camera.ViewMatrix();
  return camera.target ? glm::scale(Mat4(1), {1, -1, 1}) * toClip : toClip;
}

}  // namespace

/// One camera's view in one frame.
struct ScenePainter::Shot {
  // The body relies on the members below, which are set before it runs, in the order of their
  // declaration: toClip must stay ahead of frustum.
  explicit Shot(const Camera& camera) : camera(camera) {
    for (const MeshRenderer* model : Stage::Get().meshes.All()) {
      if (model->color.a <= 0 || !camera.cullingMask.Has(model->object->Layer())) continue;
      if (frustum.Touches(model->WorldBounds()) && !IsLostToSight(*model))
        (model->color.a < 1 ? seeThrough : solids).push_back(model);
    }
    // Farthest first, so that nearer models blend over those behind them. Models at the same
    // distance keep the stage's order and do not swap from frame to frame.
    std::ranges::stable_sort(seeThrough, std::greater(), [&](auto* model) { return DistanceTo(*model); });
  }

  float DistanceTo(const MeshRenderer& model) const { return Distance(model.WorldBounds().Center(), eye); }

  /// The metres that the view is high where the model stands.
  float ViewHeightAt(const MeshRenderer& model) const {
    // orthographicSize is half the height. In perspective, a field of 60 degrees shows 2 * 10 *
    // 0.577, or about 11.5 metres, at a distance of 10.
    return 2 * (camera.orthographic ? camera.orthographicSize : DistanceTo(model) * halfFieldSlope);
  }

  /// The model's longest side, as a share of the view's height.
  float ApparentSize(const MeshRenderer& model) const {
    const Vec3 size = model.WorldBounds().Size();
    return std::max({size.x, size.y, size.z}) / ViewHeightAt(model);
  }

  /// A mere speck, or wholly in fog that has the colour of what lies behind it.
  bool IsLostToSight(const MeshRenderer& model) const {
    if (camera.orthographic) return false;
    // A share of 0.006 on a picture 1080 pixels high is about 6.5 pixels: left out at level 0,
    // drawn at level 1.
    if (ApparentSize(model) * pixelHeight < kUnseenBelow[quality]) return true;
    const Bounds& bounds = model.WorldBounds();
    // The depth of the box's nearest corner: that of its centre, less the reach of its half size
    // along the view direction.
    const float nearest = Dot(bounds.Center() - eye, forward) - Dot(bounds.Size() / 2.f, glm::abs(forward));
    return nearest > light.fogRange.y && !model.unlit && camera.background == light.fog;
  }

  bool IsCoarse(const MeshRenderer& model) const {
    // Compares pixels to a metre of the model's own, unscaled size. With 1080 pixels over 30
    // metres that is 36 at scale 1: coarse at level 0, fine at level 1.
    return pixelHeight * model.object->Scale().y < ViewHeightAt(model) * kCoarseBelow[quality];
  }

  /// Whatever the picture is drawn from: what is in view, and what casts shadows that may fall into it.
  std::uint64_t Digest(const EffectCanvas& effects, const ShadowMap* shadows) const {
    Hash hash;
    hash.Add(toClip).Add(camera.background).Add(camera.PixelSize()).Add(quality);
    hash.Add(light.sunAngles).Add(light.sun).Add(light.sky).Add(light.ground).Add(light.fog);
    hash.Add(light.fogRange).Add(light.shadowDistance);
    std::vector<Mat4> joints;
    for (const MeshRenderer* model : Stage::Get().meshes.All()) {
      if (!camera.cullingMask.Has(model->object->Layer())) continue;
      const Bounds& bounds = model->WorldBounds();
      if (!frustum.Touches(bounds) && !(shadows && model->castsShadow && shadows->Covers(bounds))) continue;
      hash.Add(model->object->Id()).Add(model->object->WorldMatrix()).Add(model->color);
      // Geometry and palette count by address, not by content.
      hash.Add(model->mesh.GetGeometry().get()).Add(model->material.GetPalette().get());
      hash.Add(model->castsShadow).Add(model->unlit);
      model->GetJointMatrices(joints);
      hash.AddAll(joints);
    }
    for (const DrawList* list : {&effects.marks, &effects.sprites}) {
      hash.AddAll(list->vertices).AddAll(list->indices);
      for (const DrawList::Batch& batch : list->batches) {
        // The address alone would not tell of new content in the same texture, so its version
        // counts too.
        hash.Add(batch.texture.get()).Add(batch.texture ? batch.texture->version : 0).Add(batch.grey);
        // has_value sets a batch without a clip apart from one whose clip equals Rect{}.
        hash.Add(batch.clip.value_or(Rect{})).Add(batch.clip.has_value()).Add(batch.firstIndex).Add(batch.indexCount);
      }
    }
    return hash.Value();
  }

  // Without a shadow map the answer is Unlit or Lit, so the shadowed programs are used only while
  // there is a map to read.
  Shading ShadingOf(const MeshRenderer& model, const ShadowMap* shadows) const {
    if (model.unlit) return Shading::Unlit;
    if (!shadows || !shadows->Covers(model.WorldBounds())) return Shading::Lit;
    return quality == Quality::kHighest && ApparentSize(model) > kSoftAbove ? Shading::SoftShadows : Shading::Shadows;
  }

  const Camera& camera;
  const int quality = Quality::Level();
  const float pixelHeight = camera.PixelSize().y;
  const float halfFieldSlope = std::tan(camera.fieldOfView * kDegToRad / 2);
  const Vec3 eye = camera.object->Position();
  const Vec3 forward = camera.object->Forward();
  const Mat4 toClip = ToClip(camera);
  const Frustum frustum{toClip};
  const Light light = LightFor(camera);
  std::vector<const MeshRenderer*> solids;
  std::vector<const MeshRenderer*> seeThrough;
};

ScenePainter::ScenePainter(ListPainter& lists)
    : _lists(lists), _unshadowed(ModelProgram(0)), _shadowed(ModelProgram(1)), _softShadowed(ModelProgram(3)) {}

Mat4 ScenePainter::Draw(const Camera& camera, const gl::Surface& surface, FrameStatistics& statistics,
                        const std::function<bool(std::uint64_t)>& isKept) {
  // Culling and the gathering of effects happen even when the picture is kept, and so does the
  // count of models. Only the drawing is saved.
  const Shot shot(camera);
  statistics.models += static_cast<int>(shot.solids.size() + shot.seeThrough.size());
  EffectCanvas effects(shot.eye, camera.object->Rotation(), camera.orthographic, shot.frustum);
  for (const Visual* visual : Stage::Get().visuals.All()) {
    if (camera.cullingMask.Has(visual->object->Layer())) visual->Draw(effects);
  }
  // The shadow map's area follows the view, so the last one tells which casters out of view matter.
  if (isKept && isKept(shot.Digest(effects, _shadows ? &*_shadows : nullptr))) return shot.toClip;

  // DrawSeeThrough leaves blending on, so it is turned off here for the shadow map and the solids.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  const ShadowMap* shadows = CastShadows(shot, statistics);

  surface.Bind();
  // A target gets a premultiplied background: white with an alpha of 0.5 clears to 0.5 in all four
  // channels. Elsewhere the background is opaque.
  const Vec4 background = Vec4(Rgb(camera.background), 1) * (camera.target ? camera.background.a : 1);
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_DEPTH_BUFFER_BIT | (camera.overlay ? 0 : GL_COLOR_BUFFER_BIT));
  DrawSolids(shot, shadows, statistics);
  _lists.Draw(effects.marks, shot.toClip, ListPainter::Alpha::Premultiplied);
  DrawSeeThrough(shot, statistics);
  _lists.Draw(effects.sprites, shot.toClip, ListPainter::Alpha::Premultiplied);
  return shot.toClip;
}

const ShadowMap* ScenePainter::CastShadows(const Shot& shot, FrameStatistics& statistics) {
  // The comparison picks the column: level 2 at 1080 pixels gives 2560. Level 0 has a size of 0,
  // which means no shadows.
  const int size = kShadowMapSize[shot.quality][shot.pixelHeight >= kLargeScreenHeight];
  if (size == 0 || shot.camera.overlay || shot.camera.target || shot.solids.empty()) return nullptr;
  // Another size needs a new map, and the scenery kept in the old one goes with it.
  if (!_shadows || _shadows->size != size) _shadows.emplace(size);

  // Starts at the eye, so the floor is never above the camera even when all solids are.
  float floor = shot.eye.y;
  for (const MeshRenderer* model : shot.solids) floor = std::min(floor, model->WorldBounds().min.y);
  statistics.shadowRedraws += _shadows->Update(shot.camera, floor, shot.light, _queue) ? 1 : 0;
  return &*_shadows;
}

// Goes before each draw of the queue, which uses whatever program is current. Uniforms belong to a
// program, so each one gets the full set.
void ScenePainter::UseProgram(const Shot& shot, Shading shading) const {
  const bool lit = shading != Shading::Unlit;
  // Relies on the order of the enum: both shadowed kinds come last.
  const bool shadowed = shading >= Shading::Shadows;
  const gl::Program& program = !shadowed ? _unshadowed : shading == Shading::Shadows ? _shadowed : _softShadowed;
  const Light& light = shot.light;
  program.Use();
  program.Set("toClip", shot.toClip);
  program.Set("towardsSun", light.TowardsSun());
  program.Set("sun", Linear(light.sun));
  program.Set("sky", Linear(light.sky));
  program.Set("ground", Linear(light.ground));
  program.Set("unlit", lit ? 0 : 1);
  program.Set("fog", Rgb(light.fog));
  // Its dot product with a world position is 0 where the fog starts and 1 where it is full: with a
  // range of 20 to 100, a depth of 60 gives 0.5.
  const Vec4 fogPlane =
      Vec4(shot.forward, -Dot(shot.forward, shot.eye) - light.fogRange.x) / (light.fogRange.y - light.fogRange.x);
  // A zero plane gives a fog of 0 everywhere.
  program.Set("fogPlane", lit && !shot.camera.orthographic ? fogPlane : Vec4(0));
  if (!shadowed) return;
  _shadows->BindTexture();
  program.Set("toShadow", _shadows->ToTexture());
  program.Set("texel", 1 / static_cast<float>(_shadows->size));
  program.Set("shadowOffset", _shadows->TexelSize());
}

void ScenePainter::DrawSolids(const Shot& shot, const ShadowMap* shadows, FrameStatistics& statistics) {
  // The map is walked in the order of the enum, which sets the order of drawing.
  std::map<Shading, std::vector<const MeshRenderer*>> groups;
  for (const MeshRenderer* model : shot.solids) groups[shot.ShadingOf(*model, shadows)].push_back(model);
  for (const auto& [shading, models] : groups) {
    for (const MeshRenderer* model : models) _queue.Add(*model, shot.IsCoarse(*model), shot.frustum);
    UseProgram(shot, shading);
    _queue.Draw(shot.camera.target != nullptr, statistics);
  }
}

// Each model gets a draw of its own, because the queue sorts what it holds by section and would
// lose the order from far to near.
void ScenePainter::DrawSeeThrough(const Shot& shot, FrameStatistics& statistics) {
  glEnable(GL_BLEND);
  // Solids still hide these models, but they do not hide one another.
  glDepthMask(false);
  for (const MeshRenderer* model : shot.seeThrough) {
    _queue.Add(*model, shot.IsCoarse(*model), shot.frustum);
    UseProgram(shot, shot.ShadingOf(*model, nullptr));
    _queue.Draw(shot.camera.target != nullptr, statistics);
  }
  // glClear obeys this mask too: left off, the next clearing of depth would do nothing.
  glDepthMask(true);
}

}  // namespace engine
