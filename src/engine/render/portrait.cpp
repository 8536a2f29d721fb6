/*
 * Draws a model on the CPU as a small texture with soft edges. DrawPortrait has LitFacets pose and
 * light the triangles in model axes and turn them into the viewer's, then measures the result to
 * choose scale and centre. Raster fills the facets into a grid finer than the picture, keeping the
 * nearest one at each sample, and Resolve averages the grid down to pixels. The facets must all
 * exist before the first is filled, since the fit depends on their joint bounds.
 */
#include "engine/render/portrait.h"

#include "engine/anim/clip.h"
#include "engine/assets/content.h"
#include "engine/render/lighting.h"
#include "engine/render/skeleton.h"

namespace engine {
namespace {

/// Samples along each side of a pixel.
constexpr int kSupersampling = 3;
constexpr float kLongestSide = 2048;
constexpr float kMargin = 1.08f;

/// In the viewer's axes.
struct Facet {
  std::array<Vec3, 3> corners;
  glm::u8vec3 color;
};

// Squaring stands in for decoding gamma, so 0.5 becomes 0.25; the square root in LitFacets undoes
// it once the light is applied. Alpha is dropped.
Vec3 Linear(Color color) { return Vec3(color.r * color.r, color.g * color.g, color.b * color.b); }

std::vector<Mat4> JointMatrices(const Portrait& portrait, const Geometry& geometry) {
  const ClipSet clips = portrait.animation.empty() ? ClipSet() : ClipSet::Load(portrait.animation);
  // A negative index, for a clip that is not found, leaves every joint at rest.
  const int clip = clips.IndexOf(portrait.clip);
  const auto poseOf = [&](int joint) {
    return clip < 0 ? JointPose() : clips.All()[clip].PoseOf(geometry.joints[joint].name, 0);
  };
  std::vector<Mat4> matrices;
  PoseJoints(geometry.joints, poseOf, matrices);
  return matrices;
}

std::vector<Facet> LitFacets(const Portrait& portrait, Quat toViewer) {
  const Geometry& geometry = *portrait.mesh.GetGeometry();
  const std::vector<Mat4> joints = JointMatrices(portrait, geometry);
  const Light light = Light::Studio(portrait.view.y);

  std::vector<Facet> facets;
  for (Triangle triangle : geometry.triangles) {
    // The triangle is a copy, so posing it leaves the shared geometry alone; a, b and c refer to
    // its corners and see them moved.
    auto& [a, b, c] = triangle.corners;
    for (Vec3& corner : triangle.corners) {
      if (triangle.joint >= 0) corner = joints[triangle.joint] * Vec4(corner, 1);
    }
    // Edges of a millimetre give a cross product near 1e-6. The factor lifts it away from zero
    // without changing its direction.
    const Vec3 normal = Normalized(Cross(b - a, c - a) * 1e3f);
    const Paint& paint = geometry.paints[triangle.paint];
    // A normal pointing up takes all sky, one pointing down all ground, a level one half of each.
    // The sun adds to faces turned towards it.
    const Vec3 lit = Lerp(Linear(light.ground), Linear(light.sky), normal.y * 0.5f + 0.5f) +
                     Linear(light.sun) * std::max(0.f, Dot(normal, light.TowardsSun()));
    const Vec3 color =
        glm::sqrt(Linear(portrait.material.ColorOf(paint)) * (paint.glows ? kOne : lit)) * triangle.shade;
    // Limited to 1 first, because a brighter value would not fit in a byte.
    facets.push_back({{toViewer * a, toViewer * b, toViewer * c}, glm::min(color, 1.f) * 255.f});
  }
  return facets;
}

// Both sides must be multiples of kSupersampling, or Resolve would add samples to the wrong
// pixels.
class Raster {
 public:
  explicit Raster(glm::ivec2 size) : _size(size), _samples(static_cast<std::size_t>(size.x * size.y)) {}

  /// The corners are in samples from the top left.
  void Fill(Vec3 a, Vec3 b, Vec3 c, glm::u8vec3 color) {
    const auto edge = [](Vec2 from, Vec2 to, Vec2 p) {
      return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    };
    const float area = edge(a, b, c);
    // Twice the signed area: (0,0), (4,0), (0,4) gives 16, and swapping the last two gives -16.
    // Faces turned away and those without area stop here, which also keeps the division below from
    // meeting zero.
    if (area <= 0) return;
    const glm::ivec2 low(glm::clamp(Vec2(glm::min(a, glm::min(b, c))), Vec2(0), Vec2(_size)));
    // One past the last sample; the clamp keeps the indices inside the grid.
    const glm::ivec2 high(glm::clamp(Vec2(glm::max(a, glm::max(b, c))) + 1.f, Vec2(0), Vec2(_size)));
    for (int y = low.y; y < high.y; ++y) {
      for (int x = low.x; x < high.x; ++x) {
        const Vec2 p = Vec2(x, y) + 0.5f;
        const Vec3 weights(edge(b, c, p), edge(c, a, p), edge(a, b, p));
        // Zero counts as inside, so triangles that share an edge leave no gap.
        if (weights.x < 0 || weights.y < 0 || weights.z < 0) continue;
        // The weights add up to the area, so this blends the corner depths: at corner a it gives
        // a.z.
        const float depth = Dot(weights, {a.z, b.z, c.z}) / area;
        Sample& sample = _samples[y * _size.x + x];
        if (depth < sample.depth) sample = {depth, {color, 1}};
      }
    }
  }

  Texture Resolve() const {
    Texture picture{.width = _size.x / kSupersampling, .height = _size.y / kSupersampling};
    std::vector<glm::ivec4> sums(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < _size.y; ++y) {
      for (int x = 0; x < _size.x; ++x) {
        sums[y / kSupersampling * picture.width + x / kSupersampling] += _samples[y * _size.x + x].color;
      }
    }
    for (const glm::ivec4 sum : sums) {
      // Colour is averaged over the covered samples alone, so edges do not darken; coverage goes
      // into alpha. With 4 of 9 covered, alpha is 4 * 255 / 9 = 113. The maximum spares an empty
      // pixel a division by zero.
      const glm::u8vec4 pixel(glm::ivec3(sum) / std::max(sum.a, 1), sum.a * 255 / (kSupersampling * kSupersampling));
      picture.pixels.insert(picture.pixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
    return picture;
  }

 private:
  struct Sample {
    float depth = std::numeric_limits<float>::max();
    glm::u8vec4 color{0};  ///< The alpha counts 1 where something is.
  };

  glm::ivec2 _size;
  std::vector<Sample> _samples;
};

}  // namespace

void Portrait::Describe(Fields& fields) {
  fields.Require("Mesh", mesh);
  fields("Material", material);
  fields("Animation", animation);
  fields("Clip", clip);
  fields("Size", size);
  fields("View", view);
  fields("Focus", focus);
  fields("Height", height);
}

std::shared_ptr<Texture> DrawPortrait(const Portrait& portrait) {
  const Quat toViewer = glm::conjugate(FromEuler({portrait.view, 0}));
  const std::vector<Facet> facets = portrait.mesh ? LitFacets(portrait, toViewer) : std::vector<Facet>();
  Bounds seen;
  for (const Facet& facet : facets) {
    for (const Vec3 corner : facet.corners) seen.Include(corner);
  }

  // Rounded before multiplying, which keeps the sides whole multiples: 100.4 pixels make 300
  // samples.
  const Vec2 samples = glm::round(glm::clamp(portrait.size, 1.f, kLongestSide)) * float{kSupersampling};
  // The height that fits both ways. A model 3 wide and 1 tall in a 200x100 picture needs 3 * 0.5 =
  // 1.5, or 1.62 with the margin.
  const float fitted = std::max(seen.Size().y, seen.Size().x * samples.y / samples.x) * kMargin;
  const float perMetre = samples.y / std::max(portrait.height.value_or(fitted), 1e-3f);
  const Vec3 focus = portrait.focus ? toViewer * *portrait.focus : seen.Center();
  // Rows run downwards, hence the flipped y. Depth stays unscaled, as it is only compared.
  const auto place = [&](Vec3 p) { return (p - focus) * Vec3(perMetre, -perMetre, 1) + Vec3(samples * 0.5f, 0); };

  Raster raster(samples);
  for (const auto& [corners, color] : facets)
    raster.Fill(place(corners[0]), place(corners[1]), place(corners[2]), color);
  return std::make_shared<Texture>(raster.Resolve());
}

std::shared_ptr<Texture> LoadPortrait(std::string_view name) {
  if (!Content::Has("portraits", name)) return nullptr;
  return Content::Cached<Texture>("portraits", name,
                                  [&] { return DrawPortrait(Content::ReadData("portraits", name).As<Portrait>()); });
}

}  // namespace engine
