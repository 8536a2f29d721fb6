/*
 * Builds camera-facing sprites, streaks and ribbons, and flat ground marks, as quads in two draw
 * lists. Their shapes share one atlas painted in code, so a single batch per list is enough, and
 * AtlasPoint must stay the inverse of the layout that ShapeAtlas writes. Quad drops what cannot be
 * seen and appends four vertices; CloseQuad then indexes the last four, so it must follow the
 * vertices directly.
 */
#include "engine/render/effect_canvas.h"

#include "engine/engine.h"

namespace engine {
namespace {

// The enum's values pick the cells, so they must run from 0 to one below this count.
constexpr int kShapeCount = 8;
constexpr int kCellPixels = 128;
/// Shapes keep clear of their cell's edge, so that a neighbour never bleeds in.
constexpr float kCellMargin = 1.1f;
constexpr float kMarkLift = 0.04f;
/// Shields a sprite from the ground and walls that it would cut into, in its sizes.
constexpr float kSpritePull = 0.5f;

// Gives 1 up to the soft band, 0 from the edge on: with edge 1 and softness 0.04, 0.98 gives 0.5.
float Inside(float distance, float edge, float softness = 0.04f) {
  return 1 - glm::smoothstep(edge - softness, edge, distance);
}

/// The brightness and the coverage at a point of the unit disc.
Vec2 ShapeAt(EffectShape shape, Vec2 p) {
  const float r = Length(p);
  const float angle = std::atan2(p.y, p.x);
  switch (shape) {
    case EffectShape::Glow:
      return {1, std::pow(Inside(r, 1, 1), 1.4f)};
    case EffectShape::Disc:
      return {1, Inside(r, 1)};
    case EffectShape::Puff: {
      // Five uneven lobes between radius 0.84 and 1. The absolute value also makes the outline
      // meet where the angle jumps from pi to -pi.
      const float edge = 0.84f + 0.16f * std::abs(std::sin(angle * 2.5f + std::sin(angle * 2) * 0.5f));
      return {0.78f + 0.22f * Inside(Distance(p, {-0.2f, 0.25f}), edge * 0.92f, 0.25f), Inside(r, edge, 0.1f)};
    }
    case EffectShape::Star: {
      // Six points, reaching 1 and 0.74 by turns, with the outline falling to 0.35 between them.
      const float spike = std::abs(glm::fract(angle * 3 / kPi) * 2 - 1);
      const float length = 0.52f + 0.13f * std::cos(angle * 3);
      return {1, Inside(r, 0.35f + length * spike * spike, 0.12f)};
    }
    case EffectShape::Ring:
      // The centre is clear up to 0.4, a faint haze follows, and the full band lies between 0.86
      // and 0.96.
      return {1, Inside(r, 1) * (1 - Inside(r, 0.86f, 0.08f) * 0.85f) * (1 - Inside(r, 0.8f, 0.4f))};
    case EffectShape::Splat:
      return {1, Inside(r, 0.78f + 0.1f * std::sin(angle * 3) + 0.07f * std::sin(angle * 5 + 1) +
                               0.04f * std::sin(angle * 8))};
    case EffectShape::Shard:
      return {p.x > p.y * 0.3f ? 0.75f : 1, Inside(std::abs(p.x) * 1.4f + std::abs(p.y + p.x * 0.3f), 0.95f)};
    case EffectShape::Shadow:
      return {1, Inside(r, 1, 0.65f)};
  }
  return {};
}

struct ShapeAtlas {
  ShapeAtlas() {
    texture->width = kShapeCount * kCellPixels;
    texture->height = kCellPixels;
    for (int y = 0; y < texture->height; ++y) {
      for (int x = 0; x < texture->width; ++x) {
        // Rows run downwards while shapes have y upwards, hence the flip. The margin takes the
        // outermost texels to about 1.09, outside the unit disc.
        const Vec2 inCell = (Vec2(x % kCellPixels, kCellPixels - 1 - y) + 0.5f) / (kCellPixels / 2.f) - 1.f;
        const glm::u8vec2 texel(ShapeAt(static_cast<EffectShape>(x / kCellPixels), inCell * kCellMargin) * 255.f);
        texture->pixels.insert(texture->pixels.end(), {texel.x, texel.x, texel.x, texel.y});
      }
    }
  }

  std::shared_ptr<Texture> texture = std::make_shared<Texture>();
};

Vec2 AtlasPoint(EffectShape shape, Vec2 p) {
  // The corner (1, 1) lands at about (0.955, 0.045) within its cell, near the top right.
  const Vec2 inCell = Vec2(p.x, -p.y) / kCellMargin * 0.5f + 0.5f;
  return {(static_cast<float>(shape) + inCell.x) / kShapeCount, inCell.y};
}

std::array<std::uint8_t, 4> Premultiplied(Color color, float glow) {
  // Glow lowers the alpha but not the colour. Under premultiplied blending, glow 1 adds light
  // without covering anything, and glow 0 covers fully.
  const glm::u8vec4 bytes(glm::clamp(Vec4(color.r, color.g, color.b, 1 - glow) * color.a, 0.f, 1.f) * 255.f + 0.5f);
  return {bytes.r, bytes.g, bytes.b, bytes.a};
}

/// Joins the last four vertices, two and two.
void CloseQuad(DrawList& list) {
  const auto first = static_cast<std::uint32_t>(list.vertices.size() - 4);
  list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  if (list.batches.empty()) list.batches.push_back({.texture = PerRun<ShapeAtlas>().texture});
  list.batches.back().indexCount += 6;
}

}  // namespace

EffectCanvas::EffectCanvas(Vec3 eye, Quat rotation, bool orthographic, const Frustum& frustum)
    : _eye(eye), _rotation(rotation), _orthographic(orthographic), _frustum(frustum) {}

Vec3 EffectCanvas::TowardsEye(Vec3 point) const {
  // Orthographic sight lines are parallel, so one direction serves every point.
  return _orthographic ? _rotation * -kForward : Normalized(_eye - point);
}

void EffectCanvas::Sprite(const Brush& brush, Vec3 center, float size, float radians) {
  const Vec2 turn = Vec2(std::cos(radians), std::sin(radians)) * (size / 2);
  Quad(sprites, brush, center + TowardsEye(center) * size * kSpritePull, _rotation * Vec3(turn.x, turn.y, 0),
       _rotation * Vec3(-turn.y, turn.x, 0));
}

void EffectCanvas::Streak(const Brush& brush, Vec3 center, float size, Vec3 stretch) {
  const Vec3 side = Normalized(Cross(stretch, TowardsEye(center)));
  // The second cross product points along the visible part of the stretch and adds half a size at
  // each end: a stretch of 3 seen from the side at size 1 becomes 4 long.
  Quad(sprites, brush, center, side * (size / 2), (stretch + Cross(TowardsEye(center), side) * size) * 0.5f);
}

void EffectCanvas::Mark(const Brush& brush, Vec3 center, float size, float radians) {
  const Vec2 turn = Vec2(std::cos(radians), std::sin(radians)) * (size / 2);
  // Both axes lie in the ground plane; at 0 radians they are +x and +z.
  Quad(marks, brush, center + kUp * kMarkLift, {turn.x, 0, -turn.y}, {turn.y, 0, turn.x});
}

void EffectCanvas::Ribbon(std::span<const RibbonPoint> points) {
  if (points.size() < 2) return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const RibbonPoint& point = points[i];
    // Runs from the previous point to the next, so that adjoining segments share one pair of
    // vertices. The end points use themselves for the missing neighbour.
    const Vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    const Vec3 side = Normalized(Cross(along, TowardsEye(point.position))) * (point.width / 2);
    for (const float edge : {-1.f, 1.f}) {
      // Taking the Shadow shape across its middle fades the ribbon out towards both edges.
      sprites.vertices.push_back(
          {point.position + side * edge, AtlasPoint(EffectShape::Shadow, {edge, 0}), Premultiplied(point.color, 0.2f)});
    }
    // From the second point on, the last four vertices are the previous pair and this one.
    if (i > 0) CloseQuad(sprites);
  }
}

void EffectCanvas::Quad(DrawList& list, const Brush& brush, Vec3 center, Vec3 right, Vec3 up) {
  const Vec3 reach = glm::abs(right) + glm::abs(up);
  if (brush.color.a <= 0 || !_frustum.Touches({center - reach, center + reach})) return;
  const auto color = Premultiplied(brush.color, brush.glow);
  // Bottom pair, then top pair: the order that CloseQuad's two triangles expect.
  for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
    list.vertices.push_back({center + right * corner.x + up * corner.y, AtlasPoint(brush.shape, corner), color});
  }
  CloseQuad(list);
}

}  // namespace engine
