/*
 * Blends jagged edges with one draw over the whole surface. The shader compares a pixel's
 * brightness with its four diagonal neighbours and discards it where they hardly differ. Elsewhere
 * it averages samples along the edge, and falls back to the nearer pair if the wider average
 * leaves the range of brightness found around the pixel.
 */
#include "engine/render/gpu/edge_filter.h"

namespace engine {
namespace {

// One triangle that covers the screen.
constexpr std::string_view kVertexShader = R"(
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0); })";

// A pixel without an edge is discarded at once: a software renderer then skips the rest for a block whose pixels all
// are, and the surface keeps the pixel it holds.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D picture;
uniform vec2 texel;
out vec4 result;

// The least difference in brightness around a pixel that makes an edge, and the share of the brightest that does.
const float kLeastContrast = 1.0 / 16.0, kContrast = 1.0 / 6.0;
// How far along an edge, in pixels, a pixel may blend.
const float kReach = 8.0;

float Brightness(vec4 color) { return dot(color.rgb, vec3(0.299, 0.587, 0.114)); }

float At(ivec2 pixel, ivec2 last) { return Brightness(texelFetch(picture, clamp(pixel, ivec2(0), last), 0)); }

void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy), last = textureSize(picture, 0) - 1;
  float middle = Brightness(texelFetch(picture, pixel, 0));
  float nw = At(pixel + ivec2(-1, 1), last), ne = At(pixel + ivec2(1, 1), last);
  float sw = At(pixel + ivec2(-1, -1), last), se = At(pixel + ivec2(1, -1), last);
  float least = min(middle, min(min(nw, ne), min(sw, se)));
  float most = max(middle, max(max(nw, ne), max(sw, se)));
  if (most - least < max(kLeastContrast, most * kContrast)) discard;

  // Across the differences between top and bottom and between left and right, stretched so that the shorter side is
  // about a pixel: a shallow edge is followed further.
  vec2 along = vec2(sw + se - nw - ne, nw + sw - ne - se);
  float damping = max((nw + ne + sw + se) / 32.0, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + damping), -kReach, kReach) * texel;
  vec2 here = gl_FragCoord.xy * texel;
  vec4 near = (texture(picture, here - along / 6.0) + texture(picture, here + along / 6.0)) / 2.0;
  vec4 far = near / 2.0 + (texture(picture, here - along / 2.0) + texture(picture, here + along / 2.0)) / 4.0;
  // Reaching across another edge would bring in a colour from neither side.
  float reached = Brightness(far);
  result = reached < least || reached > most ? near : far;
})";

}  // namespace

EdgeFilter::EdgeFilter() : _program(kVertexShader, kFragmentShader) {}

// The picture must not be the surface's own texture, since OpenGL leaves reading from a texture
// while drawing into it undefined.
void EdgeFilter::Draw(const gl::Texture& picture, const gl::Surface& onto) const {
  onto.Bind();
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  // Culling would make the result depend on the front face that an earlier draw has set.
  glDisable(GL_CULL_FACE);
  _program.Use();
  // One pixel's step in texture coordinates: 1/1280 by 1/720 for a surface of 1280 by 720.
  _program.Set("texel", 1.f / Vec2(onto.size));
  // The samples fall between texels, so the blending relies on linear filtering.
  gl::BindClamped(picture);
  glBindVertexArray(_layout);
  // Corners 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), computed from the vertex number, so
  // the layout feeds no attributes.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine
