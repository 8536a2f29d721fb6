/*
 * Draws lists of blended triangles batch by batch, uploading their textures on the way. Each
 * texture carries a token, and the painter keeps one GPU copy per token along with the version it
 * last uploaded. Bind compares the versions and sends whole pixels or just the new patches.
 * Colours are premultiplied by the time they are blended; the blend function itself is left to the
 * caller.
 */
#include "engine/render/gpu/list_painter.h"

namespace engine {
namespace {

// With straight alpha, a colour of (1, 0.5, 0) at alpha 0.5 leaves as (0.5, 0.25, 0);
// premultiplied colours pass unchanged.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 toClip;
uniform float straightAlpha;
out vec2 vUv;
out vec4 vColor;

void main() {
  gl_Position = toClip * vec4(position, 1.0);
  vUv = uv;
  vColor = vec4(color.rgb * mix(1.0, color.a, straightAlpha), color.a);
})";

// Both factors are premultiplied, so their plain product is too. The negative bias picks a sharper
// mipmap level.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
out vec4 result;

void main() {
  result = vColor;
#ifdef TEXTURED
  result *= texture(picture, vUv, -0.4);
#endif
#ifdef GREY
  result.rgb = vec3(dot(result.rgb, vec3(0.3, 0.59, 0.11)));
#endif
})";

/// Filtering premultiplied texels keeps the colour of clear ones out of the edges.
std::vector<std::uint8_t> Premultiplied(std::vector<std::uint8_t> pixels) {
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    for (std::size_t channel = i; channel < i + 3; ++channel) {
      // Adding 127 rounds to the nearest: 3 at alpha 128 gives 511 / 255 = 2, where plain division
      // would give 1.
      pixels[channel] = static_cast<std::uint8_t>((pixels[channel] * pixels[i + 3] + 127) / 255);
    }
  }
  return pixels;
}

void Upload(const Texture& texture) {
  // A texture whose pixels do not match its size gets storage only, which SurfaceOf can then draw
  // into.
  const bool filled = std::ssize(texture.pixels) == std::ptrdiff_t{4} * texture.width * texture.height;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               filled ? Premultiplied(texture.pixels).data() : nullptr);
  if (!filled) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
  glGenerateMipmap(GL_TEXTURE_2D);
}

/// Adds the patches that are newer than the bound copy, which is empty when it has no version.
void UploadPatches(const Texture& texture, std::optional<std::uint32_t> copyVersion) {
  if (!copyVersion) glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, texture.width, texture.height);
  // The version serves as the number of patches already copied: a copy at 3 with five patches
  // receives those at 3 and 4.
  for (std::size_t i = copyVersion.value_or(0); i < texture.patches.size(); ++i) {
    const glm::ivec4 area = texture.patches[i];
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t{4} * area[2] * area[3]);
    for (int y = area[1]; y < area[1] + area[3]; ++y) {
      // A patch is x, y, width and height. Its rows lie apart in the full picture, so they are
      // packed together first.
      const auto row = texture.pixels.begin() + (y * texture.width + area[0]) * 4;
      pixels.insert(pixels.end(), row, row + area[2] * 4);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, area[0], area[1], area[2], area[3], GL_RGBA, GL_UNSIGNED_BYTE,
                    Premultiplied(std::move(pixels)).data());
  }
}

void Clip(const std::optional<Rect>& clip) {
  gl::Enable(GL_SCISSOR_TEST, clip.has_value());
  if (!clip) return;
  const glm::ivec2 corner(glm::round(clip->min));
  // Rounding the edges and not the size lets neighbouring clips meet: 10.4 to 20.6 becomes 10 to
  // 21. A negative size would be an OpenGL error, so it becomes empty.
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(clip->max)) - corner, 0);
  glScissor(corner.x, corner.y, size.x, size.y);
}

}  // namespace

ListPainter::ListPainter()
    : _plain(kVertexShader, kFragmentShader),
      _textured(kVertexShader, kFragmentShader, "#define TEXTURED"),
      _grey(kVertexShader, kFragmentShader, "#define TEXTURED\n#define GREY") {
  using Vertex = DrawList::Vertex;
  glBindVertexArray(_layout);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  gl::Attribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
  gl::Attribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
  gl::Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
}

void ListPainter::Draw(const DrawList& list, const Mat4& toClip, Alpha vertexAlpha) {
  if (list.indices.empty()) return;
  // The index buffer's binding belongs to the layout, so the layout is bound before the buffers
  // are filled.
  glBindVertexArray(_layout);
  gl::Fill(GL_ARRAY_BUFFER, _vertices, list.vertices, GL_STREAM_DRAW);
  gl::Fill(GL_ELEMENT_ARRAY_BUFFER, _indices, list.indices, GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(false);
  // Uniforms belong to their program, so all three are set before the batches switch between them.
  for (const gl::Program* program : {&_plain, &_textured, &_grey}) {
    program->Use();
    program->Set("toClip", toClip);
    program->Set("straightAlpha", vertexAlpha == Alpha::Straight ? 1 : 0);
  }

  for (const DrawList::Batch& batch : list.batches) {
    if (batch.texture) Bind(*batch.texture);
    (!batch.texture ? _plain : batch.grey ? _grey : _textured).Use();
    Clip(batch.clip);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
  }
  // Clearing also obeys the scissor and the depth mask, so neither may stay behind for later
  // passes.
  Clip(std::nullopt);
  glDepthMask(true);
}

ListPainter::Copy& ListPainter::Bind(const Texture& texture) {
  // The texture holds only a token, so it may outlive this context.
  if (!texture.uploaded) texture.uploaded = std::make_shared<char>();
  // Compares owners, not addresses. This works for expired tokens too, so a new texture is not
  // taken for one that has gone.
  auto copy = std::ranges::find_if(_copies, [&](const Copy& kept) {
    return !kept.original.owner_before(texture.uploaded) && !texture.uploaded.owner_before(kept.original);
  });
  if (copy == _copies.end()) {
    copy = _copies.emplace(_copies.end());
    copy->original = texture.uploaded;
    gl::BindClamped(copy->name);
  }
  glBindTexture(GL_TEXTURE_2D, copy->name);
  // A new copy has no version, which differs from any number, so its first use always uploads.
  if (const auto had = std::exchange(copy->version, texture.version); had != texture.version) {
    texture.patches.empty() ? Upload(texture) : UploadPatches(texture, had);
  }
  return *copy;
}

const gl::Surface& ListPainter::SurfaceOf(const Texture& texture) {
  Copy& copy = Bind(texture);
  // Unbound, so that it is not sampled by accident while it is drawn into.
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!copy.surface) copy.surface.emplace(glm::ivec2(texture.width, texture.height), copy.name);
  return *copy.surface;
}

bool ListPainter::Tidy() {
  // Removing a copy deletes its OpenGL objects, so the context must be current.
  return _copies.remove_if([](const Copy& copy) { return copy.original.expired(); }) > 0;
}

}  // namespace engine
